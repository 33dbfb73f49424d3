// The measured cases of the stage benchmark, bundled and run by bench/stage-bench.mjs.
import { memoryStorage } from '../../web/settings/storage';
import { applyStationLook, freshLayout, loadLayout, type LayoutState } from '../../web/stage/layout';
import { findPath } from '../../web/stage/paths/findPath';
import { ModelFigure } from '../../web/stage/figures/modelFigure';
import { BlockFigure } from '../../web/stage/figures/blockFigure';
import { poseNames } from '../../web/stage/figures/poseAngles';
import { freshStageState } from '../../web/stage/core/stageState';
import { fitCharacter } from '../../web/stage/models/modelSet';
import { visitorLookFor, type Visitor } from '../../web/service/events';
import { installCanvas } from '../../tests/page/stage/fixtures/canvasShim';
import { rig } from '../../tests/page/stage/fixtures/rig';

export interface Case {
  name: string;
  /** One call of the measured work. */
  run: () => void;
}

/** The largest floor (19 × 14, upper floor with its bay) with the village pieces on it. */
export function largestFloor(): LayoutState {
  const storage = memoryStorage();
  storage.setItem('vantor.layout.v3.bench', JSON.stringify({ size: [19, 14], upstairs: true, bay: true }));
  const layout = freshLayout(storage);
  loadLayout(layout, 'bench');
  applyStationLook(layout, 'village', 'home');
  return layout;
}

function visitor(i: number): Visitor {
  const id = `bench-${i}`;
  return {
    id, name: null, email: null, returning: i % 3 === 0, device: i % 2 ? 'mobile' : 'desktop', source: 'direct',
    vip: i % 7 === 0, lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
  };
}

export function cases(): Case[] {
  installCanvas();
  const layout = largestFloor();
  const far: [number, number] = [layout.shopWidth - 2.5, 0.5];
  const { cache } = freshStageState();
  const character = fitCharacter(cache, rig(), 'soft-clay', 'shopper');
  const models = Array.from({ length: 60 }, (_v, i) => new ModelFigure(cache, character, visitor(i), false, null));
  const blocks = Array.from({ length: 60 }, (_v, i) => new BlockFigure(cache, visitor(i), false));
  let clock = 0;
  let sink = 0;
  return [
    { name: 'baseline: one trivial call', run: () => { sink += Math.hypot(sink & 7, 3); } },
    { name: 'findPath from the street to the far corner of the largest floor', run: () => { sink += findPath(layout, [-3.6, 9.5], far).length; } },
    {
      name: 'posing 60 model figures for one frame',
      run: () => {
        clock += 1 / 30;
        models.forEach((f, i) => f.pose(poseNames[i % poseNames.length]!, clock, 1 / 30));
      },
    },
    {
      name: 'posing 60 block figures for one frame',
      run: () => {
        clock += 1 / 30;
        blocks.forEach((f, i) => f.pose(poseNames[i % poseNames.length]!, clock, 1 / 30));
      },
    },
  ];
}
