// What one stage changes while it runs, held by that stage alone: the main view's and the
// small view's stages each get their own, so one never moves the other's people or floor,
// darkens the other's materials or frees what the other draws with.
import { freshLayout, type LayoutState } from '../layout/layoutState';
import { Night } from '../kit/night';
import { StageCache } from '../kit/stageCache';
import { Claims } from '../people/claims';

export interface StageState {
  /** The spots and seats its people hold, its seat finder and their chance. */
  readonly claims: Claims;
  /** Its floor layout, with the caches and build lists made from it. */
  readonly layout: LayoutState;
  /** How dark it is, with the materials that follow the dark. */
  readonly night: Night;
  /** The materials, textures, geometries and models its builders share; its night is `night`. */
  readonly cache: StageCache;
}

export function freshStageState(random: () => number = Math.random): StageState {
  const night = new Night();
  return { claims: new Claims(random), layout: freshLayout(), night, cache: new StageCache(night) };
}
