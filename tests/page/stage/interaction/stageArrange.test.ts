// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { vi } from 'vitest';
import { defaultPieces, isOutdoors, loosePose, pieceCounts, pieceFloor, pieceOffset, piecePose, pieceTiles, tileKey } from '../../../../web/stage/layout';
import { hintOwner, hintStrength } from '../../../../web/stage/interaction/arrangeHints';
import { looseMiddle } from '../../../../web/stage/interaction/looseArrange';
import type { Stage } from '../../../../web/stage/core/stage';
import { drawnStage, finish, leaveDrawingWorld, settle, useDrawingWorld, type EventLog } from '../fixtures/drawnStage';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

const thing = (stage: Stage, id: string) => stage.layout.looseThings.find((t) => t.id === id)!;
const middle = (stage: Stage, id: string) => looseMiddle(stage.layout, thing(stage, id));
const copies = (stage: Stage, item: string) => stage.layout.added.filter(([, i]) => i === item);
/** The copies of an item standing in the shop as built. */
const built = (stage: Stage, item: string) => copies(stage, item).filter(([n]) => stage.layout.looseThings.some((t) => t.id === `acc-${n}`));

function press(stage: Stage, type: string, x: number, y: number): void {
  const init = { clientX: x, clientY: y, buttons: type === 'pointerup' ? 0 : 1, bubbles: true };
  stage.renderer!.domElement.dispatchEvent(new PointerEvent(type, init));
}

describe('adding an accessory', () => {
  it('places a copy, picks it and answers its middle on the page', async () => {
    const log: EventLog = [];
    const stage = await drawnStage(log);
    const at = await finish(stage.addAccessory('stool'));
    expect(at).not.toBeNull();
    expect(at!.x).toBeGreaterThan(0);
    expect(at!.x).toBeLessThan(800);
    expect(stage.picked).toEqual({ kind: 'loose', id: 'acc-1' });
    const picked = log.filter(([name]) => name === 'onPicked').at(-1)![1][0];
    expect(picked).toMatchObject({ name: 'Stool', removable: true, turnable: true, carry: null });
    stage.stop();
  });

  it('holds a hidden copy back until it lands', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('stool', true));
    expect(thing(stage, 'acc-1').holder.visible).toBe(false);
    stage.land();
    expect(thing(stage, 'acc-1').holder.visible).toBe(true);
    stage.stop();
  });

  it('a street piece keeps its one copy, also after it was removed and added again', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('anniversary-tree'));
    await finish(stage.addAccessory('anniversary-tree'));
    expect(built(stage, 'anniversary-tree')).toHaveLength(1);
    expect(copies(stage, 'anniversary-tree')).toHaveLength(1);
    stage.arrange(true);
    expect(stage.removePicked()).toBe(true);
    await settle();
    expect(copies(stage, 'anniversary-tree')).toEqual([]);
    await finish(stage.addAccessory('anniversary-tree'));
    expect(copies(stage, 'anniversary-tree')).toHaveLength(1);
    expect(built(stage, 'anniversary-tree')).toHaveLength(1);
    stage.stop();
  });

  it('a piece given back leaves with every placed copy', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('world-map'));
    await finish(stage.addAccessory('world-map'));
    expect(built(stage, 'world-map')).toHaveLength(2);
    const ids = copies(stage, 'world-map').map(([n]) => `acc-${n}`);
    expect(await finish(stage.revoke('world-map'))).toBe(true);
    expect(copies(stage, 'world-map')).toEqual([]);
    expect(stage.layout.looseThings.some((t) => ids.includes(t.id))).toBe(false);
    stage.stop();
  });
});

describe('arranging loose things', () => {
  it('a press picks the copy under the pointer and a drag moves it on the quarter grid', async () => {
    const stage = await drawnStage();
    const at = (await finish(stage.addAccessory('stool')))!;
    stage.arrange(true);
    const before = middle(stage, 'acc-1');
    press(stage, 'pointerdown', at.x, at.y);
    expect(stage.picked).toEqual({ kind: 'loose', id: 'acc-1' });
    press(stage, 'pointermove', at.x + 37, at.y + 23);
    press(stage, 'pointerup', at.x + 37, at.y + 23);
    const after = middle(stage, 'acc-1');
    expect(after).not.toEqual(before);
    for (const v of after) expect(v * 4).toBeCloseTo(Math.round(v * 4), 9);
    stage.stop();
  });

  it('turns, carries and removes the picked loose thing', async () => {
    const log: EventLog = [];
    const stage = await drawnStage(log);
    await finish(stage.build_('upstairs'));
    await finish(stage.addAccessory('stool'));
    stage.arrange(true);
    stage.turnPicked();
    expect(loosePose(stage.layout, 'acc-1')[2]).toBe(1);
    expect(stage.describe({ kind: 'loose', id: 'acc-1' })?.carry).toBe('up');
    stage.carryPicked();
    await settle();
    expect(stage.level).toBe(1);
    expect(thing(stage, 'acc-1').floor).toBe(1);
    expect(stage.picked).toEqual({ kind: 'loose', id: 'acc-1' });
    expect(stage.describe({ kind: 'loose', id: 'acc-1' })?.carry).toBe('down');
    expect(stage.removePicked()).toBe(true);
    await settle();
    expect(copies(stage, 'stool')).toEqual([]);
    expect(stage.picked).toBeNull();
    stage.stop();
  });

  it('the store sign moves along its wall and is never removed', async () => {
    const stage = await drawnStage();
    stage.arrange(true);
    const sign = thing(stage, 'sign');
    const [, z] = middle(stage, 'sign');
    stage.dragTo({ kind: 'loose', id: 'sign' }, 3, z);
    expect(middle(stage, 'sign')[0]).toBeCloseTo(3);
    expect(middle(stage, 'sign')[1]).toBeCloseTo(z);
    expect(stage.describe({ kind: 'loose', id: 'sign' })).toMatchObject({ removable: false, turnable: false });
    expect(sign.removable).toBe(false);
    stage.stop();
  });

  it('the store sign rises with the upper floor, also after it was moved there', async () => {
    const stage = await drawnStage();
    await finish(stage.build_('upstairs'));
    const sign = thing(stage, 'sign');
    const low = sign.holder.position.y;
    stage.setLevel(1);
    expect(sign.holder.position.y).toBeCloseTo(low + 3.5);
    stage.arrange(true);
    stage.dragTo({ kind: 'loose', id: 'sign' }, 4, middle(stage, 'sign')[1]);
    expect(sign.holder.position.y).toBeCloseTo(low + 3.5);
    stage.setLevel(0);
    expect(sign.holder.position.y).toBeCloseTo(low);
    stage.stop();
  });

  it('a floor thing dropped outside stands on the paving', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('stool'));
    stage.arrange(true);
    const [w, d] = stage.size;
    stage.dragTo({ kind: 'loose', id: 'acc-1' }, w + 1.5, d / 2);
    stage.dropped({ kind: 'loose', id: 'acc-1' });
    const [x, z] = middle(stage, 'acc-1');
    expect(isOutdoors(stage.layout, x, z)).toBe(true);
    expect(x).toBeGreaterThan(w + 0.2);
    expect(stage.layout.outdoorBoxes.has('acc-1')).toBe(true);
    stage.stop();
  });
});

describe('building work moves things to clear floor', () => {
  it('taking out the upper floor brings its things down inside the ground floor', async () => {
    const stage = await drawnStage();
    await finish(stage.build_('upstairs'));
    stage.setLevel(1);
    await finish(stage.addAccessory('gifts'));
    await finish(stage.addAccessory('stool'));
    expect(thing(stage, 'acc-1').floor).toBe(1);
    // The parcel pile stands upstairs right over the till counter.
    const [cx, cz] = piecePose(stage.layout, 12);
    stage.dragTo({ kind: 'loose', id: 'acc-1' }, cx, cz);
    expect(await finish(stage.unbuild_('upstairs'))).toBe(true);
    const [w, d] = stage.size;
    const pieceTileKeys = new Set(defaultPieces.flatMap((_p, i) =>
      pieceCounts(stage.layout, i) && pieceFloor(stage.layout, i) === 0 ? pieceTiles(stage.layout, i).map(([x, z]) => tileKey(x, z)) : []));
    const pile = stage.layout.thingTiles.get('acc-1');
    expect(pile?.floor).toBe(0);
    expect(pile!.tiles.filter((t) => pieceTileKeys.has(t))).toEqual([]);
    for (const id of ['acc-1', 'acc-2']) {
      expect(thing(stage, id).floor).toBe(0);
      const [x, z] = middle(stage, id);
      expect(x).toBeLessThanOrEqual(w - 0.5 + 1e-9);
      expect(z).toBeLessThanOrEqual(d - 0.5 + 1e-9);
    }
    stage.stop();
  });

  it('a thing on a strip taken out comes back inside the floor', async () => {
    const stage = await drawnStage();
    await finish(stage.build_('tiles-wide'));
    await finish(stage.addAccessory('stool'));
    const [w] = stage.size;
    stage.dragTo({ kind: 'loose', id: 'acc-1' }, w - 0.5, 4);
    expect(await finish(stage.unbuild_('tiles-wide'))).toBe(true);
    expect(stage.size[0]).toBe(w - 1);
    expect(middle(stage, 'acc-1')[0]).toBeLessThanOrEqual(w - 1.5 + 1e-9);
    stage.stop();
  });

  it('a wider shop puts a thing that stood on the side paving back onto the paving', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('stool'));
    const [w, d] = stage.size;
    stage.dragTo({ kind: 'loose', id: 'acc-1' }, w + 1, d / 2);
    stage.dropped({ kind: 'loose', id: 'acc-1' });
    expect(isOutdoors(stage.layout, ...middle(stage, 'acc-1'))).toBe(true);
    expect(await finish(stage.build_('tiles-wide'))).toBe(true);
    const [x] = middle(stage, 'acc-1');
    expect(x).toBeGreaterThan(stage.size[0] + 0.2);
    stage.stop();
  });
});

describe('what stands on the floor', () => {
  it('lists the placed things with their owners, and a thing’s height', async () => {
    const stage = await drawnStage();
    await finish(stage.addAccessory('stool'));
    const taken = stage.floorTaken();
    const stool = taken.filter((t) => t[4] === 'acc-1');
    expect(stool.length).toBeGreaterThan(0);
    expect(taken.some((t) => t[4].startsWith('piece-'))).toBe(true);
    for (const [x0, z0, x1, z1, , y0] of taken) {
      expect(x1 - x0).toBeLessThanOrEqual(3);
      expect(z1 - z0).toBeLessThanOrEqual(3);
      expect(y0).toBeLessThanOrEqual(2.6);
    }
    const top = stage.heightOf('acc-1');
    expect(top).toBeGreaterThan(0.1);
    expect(stage.heightOf('no-such-thing')).toBe(0);
    stage.stop();
  });
});

describe('arrange hints', () => {
  const pieceOf = (node: THREE.Object3D) => node.userData.piece as number | undefined;
  const hintsOf = (stage: Stage, index: number) => stage.shop!.hints.filter((h) => {
    const owner = hintOwner(h, pieceOf);
    return owner?.kind === 'piece' && owner.index === index;
  });

  it('show only while arranging; the picked thing’s come up to full strength, the others stay faint', async () => {
    const stage = await drawnStage();
    const all = stage.shop!.hints;
    expect(all.length).toBeGreaterThan(0);
    expect(all.some((h) => h.visible)).toBe(false);
    stage.arrange(true);
    (stage as unknown as { setPicked(p: unknown): void }).setPicked({ kind: 'piece', index: 12 });
    await vi.advanceTimersByTimeAsync(500);
    const [counter] = hintsOf(stage, 12);
    expect(counter!.visible).toBe(true);
    expect(hintStrength(counter!)).toBe(1);
    const other = all.find((h) => h !== counter && h.visible)!;
    expect(hintStrength(other)).toBeCloseTo(0.1);
    stage.arrange(false);
    expect(all.some((h) => h.visible)).toBe(false);
    stage.stop();
  });

  it('a press on a piece’s turn handle picks the piece and turns it', async () => {
    const stage = await drawnStage();
    stage.arrange(true);
    const [hint] = hintsOf(stage, 12);
    let handle: THREE.Object3D | null = null;
    hint!.traverse((n) => { if (n.userData.turnHandle) handle = n; });
    const camera = (stage as unknown as { camera: THREE.Camera }).camera;
    const at = handle!.getWorldPosition(new THREE.Vector3()).project(camera);
    const turns = pieceOffset(stage.layout, 12)[2];
    press(stage, 'pointerdown', ((at.x + 1) / 2) * 800, ((1 - at.y) / 2) * 600);
    expect(stage.picked).toEqual({ kind: 'piece', index: 12 });
    expect(pieceOffset(stage.layout, 12)[2]).toBe((turns + 1) % 4);
    stage.stop();
  });
});
