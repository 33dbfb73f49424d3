// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { drawnStage, finish, leaveDrawingWorld, settle, useDrawingWorld } from '../fixtures/drawnStage';

const rendered = vi.hoisted(() => ({ count: 0 }));
vi.mock('../../../../web/stage/view/pieceThumbnail', () => ({
  renderThumbnail: () => `data:image/png;base64,${++rendered.count}`,
}));

beforeEach(() => {
  useDrawingWorld();
  rendered.count = 0;
});
afterEach(leaveDrawingWorld);

describe('thumbnails', () => {
  it('are drawn once per item and kept through rebuilds of the shop', async () => {
    const stage = await drawnStage();
    const plant = stage.thumbnail('plant');
    const upstairs = stage.thumbnail('upstairs');
    expect(plant).toMatch(/^data:image\/png/);
    expect(stage.thumbnail('no-such-item')).toBe('');
    stage.setStoreType('food');
    await settle();
    expect(await finish(stage.build_('tiles-deep'))).toBe(true);
    expect(stage.thumbnail('plant')).toBe(plant);
    expect(stage.thumbnail('upstairs')).toBe(upstairs);
    expect(rendered.count).toBe(2);
    stage.stop();
  });
});

describe('trophies', () => {
  it('a trophy new on the shelf pops in over 480 ms; one already there stays as it is', async () => {
    const stage = await drawnStage([], false);
    const shelf = stage.shop!.own.front!.shelf;
    stage.setTrophies([{ id: 'first_order' }]);
    const cup = shelf.mesh('first_order')!;
    expect(cup.scale.x).toBeLessThan(0.01);
    await vi.advanceTimersByTimeAsync(240);
    expect(cup.scale.x).toBeGreaterThan(1.3);
    await vi.advanceTimersByTimeAsync(400);
    expect(cup.scale.x).toBeCloseTo(1.3);
    stage.setTrophies([{ id: 'first_order' }, { id: 'record_day' }]);
    expect(cup.scale.x).toBeCloseTo(1.3);
    expect(shelf.mesh('record_day')!.scale.x).toBeLessThan(0.01);
    stage.stop();
  });

  it('with reduced motion a new trophy simply stands there', async () => {
    const stage = await drawnStage();
    stage.setTrophies([{ id: 'orders_100' }]);
    expect(stage.shop!.own.front!.shelf.mesh('orders_100')!.scale.x).toBeCloseTo(1.3);
    stage.stop();
  });
});
