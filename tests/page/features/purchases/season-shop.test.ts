// @vitest-environment happy-dom
// The drawn shop's side of season pieces: a drawing stage (on stand-in graphics) whose pieces
// are their built shapes, where a newly added piece whose place is in the way is moved, and the
// move outlives a rebuild.
import { createCanvas } from '@napi-rs/canvas';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as THREE from 'three';
import type { StageEvents } from '../../../../web/app/stage-events';
import { memoryStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { seasonShopOf } from '../../../../web/features/purchases/season-shop';
import { moveThing } from '../../../../web/stage/layout';
import { seeded } from '../../service/seeded';
import { fakeGraphics } from '../../stage/fixtures/fakeGraphics';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const noEvents = new Proxy({}, { get: () => () => {} }) as unknown as StageEvents<Person>;

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  document.body.replaceChildren();
});

/** Runs the stage's builds to their end: each warm-up waits on frames and at most two seconds. */
async function finished<T>(work: Promise<T>): Promise<T> {
  let done = false;
  work.then(() => { done = true; }, () => { done = true; });
  while (!done) await vi.advanceTimersByTimeAsync(500);
  return work;
}

async function drawnShop(): Promise<Stage> {
  const host = document.createElement('div');
  document.body.append(host);
  const stage = new Stage(host, noEvents, {
    graphics: fakeGraphics().graphics, state: freshStageState(seeded(5)),
    loadModels: async () => emptySet, storage: memoryStorage(), reducedMotion: () => true,
  });
  await finished(stage.build('soft-clay'));
  expect(stage.shop).not.toBeNull();
  return stage;
}

/** The floor box of the placed copy of a piece on the ground floor. */
function boxOf(stage: Stage, item: string): THREE.Box3 {
  const thing = stage.shop!.loose.find((t) => t.item === item && t.floor === 0);
  expect(thing, item).toBeDefined();
  return stage.boundsOf(thing!.holder)!;
}

const centre = (box: THREE.Box3): [number, number] => [(box.min.x + box.max.x) / 2, (box.min.z + box.max.z) / 2];
const floorGap = (a: THREE.Box3, b: THREE.Box3) =>
  Math.max(a.min.x - b.max.x, b.min.x - a.max.x, a.min.z - b.max.z, b.min.z - a.max.z);

describe('season pieces in the drawn shop', () => {
  it('adds copies, knows them and takes every copy out', async () => {
    const stage = await drawnShop();
    const shop = seasonShopOf(stage)!;
    expect(shop.inShop('snowman')).toBe(false);
    shop.add('snowman');
    shop.add('snowman');
    expect(shop.inShop('snowman')).toBe(true);
    expect(shop.takeOut('snowman')).toBe(true);
    expect(shop.inShop('snowman')).toBe(false);
    expect(shop.takeOut('snowman')).toBe(false);
    expect(seasonShopOf(null)).toBeNull();
  });

  it('a piece whose catalogue place is in the way moves to the next good place, and stays there when placed again', async () => {
    const stage = await drawnShop();
    const shop = seasonShopOf(stage)!;
    // the back corner at (1, 0.72) has the shoe boxes and the first shelf beside it
    shop.add('scarecrow');
    await finished(shop.rebuild());
    const [x0, z0] = centre(boxOf(stage, 'scarecrow'));
    expect(x0).toBeCloseTo(1, 5);
    expect(z0).toBeCloseTo(0.72, 5);
    await finished(shop.place(['scarecrow']));
    const [x, z] = centre(boxOf(stage, 'scarecrow'));
    expect(x).toBeCloseTo(0.9, 5);
    expect(z).toBeCloseTo(6.2, 5);
    const built = stage.shop;
    await finished(shop.place(['scarecrow']));
    expect(stage.shop).toBe(built);
  });

  it('a piece dropped on another season’s piece moves clear of it, and stays moved after a rebuild', async () => {
    const stage = await drawnShop();
    const shop = seasonShopOf(stage)!;
    // last season's first piece kept its place at (1, 0.72); this season's first piece has the same place
    shop.add('scarecrow');
    shop.add('xmas-tree');
    await finished(shop.rebuild());
    expect(floorGap(boxOf(stage, 'xmas-tree'), boxOf(stage, 'scarecrow'))).toBeLessThan(0);
    await finished(shop.place(['xmas-tree']));
    const tree = boxOf(stage, 'xmas-tree');
    const tall = tree.max.y - tree.min.y > 1.2;
    expect(floorGap(tree, boxOf(stage, 'scarecrow'))).toBeGreaterThanOrEqual(tall ? 0.3 - 1e-6 : 0.15 - 1e-6);
    // inside the floor with room to spare
    expect(tree.min.x).toBeGreaterThan(0.05);
    expect(tree.min.z).toBeGreaterThan(0.05);
    expect(tree.max.x).toBeLessThan(stage.layout.shopWidth - 0.05);
    expect(tree.max.z).toBeLessThan(stage.layout.shopDepth - 0.05);
    const moved = centre(tree);
    await finished(shop.rebuild());
    const again = centre(boxOf(stage, 'xmas-tree'));
    expect(again[0]).toBeCloseTo(moved[0], 5);
    expect(again[1]).toBeCloseTo(moved[1], 5);
  });

  it('the second piece of a pair whose place is taken goes beside its partner', async () => {
    const stage = await drawnShop();
    const shop = seasonShopOf(stage)!;
    // another season's second piece holds (1.82, 1.68); the holiday tree stands in the open, with room on its left
    shop.add('pumpkins');
    shop.add('xmas-tree');
    await finished(shop.rebuild());
    const tree = stage.shop!.loose.find((t) => t.item === 'xmas-tree')!;
    moveThing(stage.layout, tree.id, 'floor', tree.cx, tree.cz, 4.6, 5.4);
    shop.add('gift-stack');
    await finished(shop.rebuild());
    await finished(shop.place(['gift-stack']));
    const gifts = boxOf(stage, 'gift-stack');
    const treeBox = boxOf(stage, 'xmas-tree');
    expect(floorGap(gifts, boxOf(stage, 'pumpkins'))).toBeGreaterThan(0);
    // 0.12 from the tree along one axis, side by side along the other
    expect(floorGap(gifts, treeBox)).toBeCloseTo(0.12, 5);
  });

  it('leaves alone a piece that is not a season floor piece', async () => {
    const stage = await drawnShop();
    const shop = seasonShopOf(stage)!;
    shop.add('wreath');
    shop.add('scarecrow');
    await finished(shop.rebuild());
    const built = stage.shop;
    await finished(shop.place(['wreath']));
    // nothing moved, so no rebuild
    expect(stage.shop).toBe(built);
  });
});
