// What one stage changes while it runs, held by that stage alone: the main view's and the
// small view's stages each get their own, so one never moves the other's people or floor.
import { freshLayout, type LayoutState } from '../layout/layoutState';
import { Claims } from '../people/claims';

export interface StageState {
  /** The spots and seats its people hold, its seat finder and their chance. */
  readonly claims: Claims;
  /** Its floor layout, with the caches and build lists made from it. */
  readonly layout: LayoutState;
}

export function freshStageState(random: () => number = Math.random): StageState {
  return { claims: new Claims(random), layout: freshLayout() };
}
