import { beforeEach, describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../web/settings/storage';
import {
  addThing, addUpstairs, applyStationLook, canGrow, canShrink, clearLayout, defaultPieces, disownThing, doorTiles,
  findPieceSpot, findThingSpot, grow, groundHeight, freshLayout, loadLayout, markThingTiles, moveStaff, movePiece,
  moveThing, ownThing, paidAhead, payAhead, pieceCounts, pieceFloor, piecePose, pieceTiles, refundWork, removeThing,
  removeUpstairs, saveLayout, settleLayout, shrink, staffPose, stationPlace, turnPiece, turnStaff, useLayoutStorage,
  avoidStairs, setOutdoorBox, findOutdoorSpot, outdoorStrips,
} from '../../../web/stage/layout';
import type { LayoutState } from '../../../web/stage/layout/layoutState';
import { parseLayoutRecord } from '../../../web/stage/layout/layoutRecord';
import { activityKinds } from '../../../web/service/activity-kinds';

let store: ReturnType<typeof memoryStorage>;
const key = 'vantor.layout.v3.demo';

function load(record: unknown): void {
  store.setItem(key, typeof record === 'string' ? record : JSON.stringify(record));
  loadLayout(layout, 'demo');
}

let layout: LayoutState;

beforeEach(() => {
  layout = freshLayout();
  store = memoryStorage();
  useLayoutStorage(layout, store);
  loadLayout(layout, 'demo');
  applyStationLook(layout, 'soft-clay');
});

describe('loading a saved layout', () => {
  it.each([
    [{ size: [30, 3], bay: true }, 19, 11, true],
    [{ size: [30, 3] }, 18, 11, false],
    [{ size: [16, 12], upstairs: true }, 17, 12, true],
    [{ size: [19, 14], upstairs: true }, 19, 14, true],
    [{}, 14, 11, false],
  ])('%j loads as the right floor', (record, w, d, bay) => {
    load(record);
    expect([layout.shopWidth, layout.shopDepth, layout.bay]).toEqual([w, d, bay]);
  });

  it('counts the floor in use as paid', () => {
    load({ size: [16, 12], paid: { w: 14, d: 11 } });
    expect(layout.paid).toEqual({ w: 16, d: 12, up: false });
    load({ size: [15, 11], paid: { w: 17, d: 13, up: true } });
    expect(layout.paid).toEqual({ w: 17, d: 13, up: true });
  });

  it('reads offsets, floors and accessories back as saved', () => {
    load({
      pieces: [[2, 1.5, -0.5, 1], [13, 0, 1]], staff: [[1, 0.25, 0.5, 3]], loose: [['sign', 0.5, 0, 2]],
      added: [[1, 'lamp'], [3, 'rug']], owned: ['lamp'], removed: ['piece-4'], up: ['acc-1'], upPieces: [2],
      size: [15, 12], upstairs: true, bay: true, paid: { w: 14, d: 12, up: true },
    });
    expect(layout.pieces.get(2)).toEqual([1.5, -0.5, 1]);
    expect(layout.pieces.get(13)).toEqual([0, 1, 0]);
    expect(layout.staff.get(1)).toEqual([0.25, 0.5, 3]);
    expect(layout.loose.get('sign')).toEqual([0.5, 0, 2]);
    expect(layout.added).toEqual([[1, 'lamp'], [3, 'rug']]);
    expect(pieceCounts(layout, 4)).toBe(false);
    expect(pieceFloor(layout, 2)).toBe(1);
    expect(layout.paid).toEqual({ w: 14, d: 12, up: true });
  });

  it('survives a round trip through saving', () => {
    movePiece(layout, 2, 5.123, 6.456);
    turnPiece(layout, 2);
    addThing(layout, 'lamp');
    ownThing(layout, 'lamp');
    const saved = store.getItem(key);
    loadLayout(layout, 'demo');
    expect(store.getItem(key)).toBe(saved);
    expect(layout.pieces.get(2)).toEqual([5.12 - 3.5, 6.46 - 4, 1].map((v, i) => (i < 2 ? expect.closeTo(v, 2) : v)));
  });

  it.each([
    ['not JSON', '{oops'],
    ['an array', '[1,2]'],
    ['null', 'null'],
    ['a number', '7'],
  ])('falls back to the defaults for %s', (_what, text) => {
    load(text);
    expect([layout.shopWidth, layout.shopDepth, layout.pieces.size, layout.added.length]).toEqual([14, 11, 0, 0]);
  });

  it('drops garbage in every field and keeps the sound entries', () => {
    load(`{
      "pieces": [[99, 1, 1, 0], [-1, 0, 0], ["2", 1, 1], [1, "a", 1, 0], [3, 1e999, 0, 0], [5, 0, 0, 1.5],
                 [6, 0.5, 0.5, 5], [7, 0.5, 0.5], [8, 1], "x", null, [9, 100, 0, 0], [10, 1, 1, 2]],
      "staff": [[3, 0, 0, 0], [0, 1, 1, "1"], [2, 0.5, 0, -1]],
      "loose": [[5, 1, 1, 0], ["", 0, 0, 0], ["a b", 0, 0], ["sign", 1, 1, 0]],
      "added": [[1, "lamp"], [1, "rug"], [0, "x"], [-2, "y"], [2.5, "z"], [4], [5, 7], [6, "ok"]],
      "owned": ["lamp", 3, null, {"a": 1}, ""],
      "removed": ["piece-1", [], 2],
      "size": "big",
      "upstairs": "yes",
      "bay": 1,
      "up": [1, "acc-1"],
      "upPieces": [2, 23, -1, "3", 4.5],
      "paid": {"w": 1e999, "d": "x", "up": "true"}
    }`);
    expect([...layout.pieces]).toEqual([[6, [0.5, 0.5, 1]], [7, [0.5, 0.5, 0]], [10, [1, 1, 2]]]);
    expect([...layout.staff]).toEqual([[2, [0.5, 0, 3]]]);
    expect([...layout.loose]).toEqual([['sign', [1, 1, 0]]]);
    expect(layout.added).toEqual([[1, 'lamp'], [6, 'ok']]);
    expect([...layout.owned]).toEqual(['lamp']);
    expect([...layout.removed]).toEqual(['piece-1']);
    expect([layout.shopWidth, layout.shopDepth, layout.upstairs, layout.bay]).toEqual([14, 11, false, false]);
    expect([...layout.up]).toEqual(['acc-1']);
    expect([...layout.upPieces]).toEqual([2]);
    expect(layout.paid).toEqual({ w: 14, d: 11, up: false });
  });

  it('parses without throwing for every kind of top-level value', () => {
    for (const text of ['', '""', 'true', '{"size": [null, null]}', '{"size": {"0": 19}}', '{"paid": null}']) {
      expect(() => parseLayoutRecord(text)).not.toThrow();
    }
  });

  it('saves nothing before a store is loaded', () => {
    const other = memoryStorage();
    useLayoutStorage(layout, other);
    layout.storageKey = null;
    saveLayout(layout);
    expect(other.map.size).toBe(0);
  });
});

describe('pieces, staff and stations', () => {
  it('turns a piece four times back to its default yaw, with its tiles and spots turning', () => {
    const [, , yaw] = piecePose(layout, 2);
    expect(pieceTiles(layout, 2)).toEqual([[3, 3], [3, 4]]);
    turnPiece(layout, 2);
    expect(pieceTiles(layout, 2)).toEqual([[3, 4], [4, 4]]);
    const turned = stationPlace(layout, 'rack');
    expect(turned.spots[0]![0]).toBeCloseTo(2.95);
    expect(turned.spots[0]![1]).toBeCloseTo(3);
    expect(turned.look).toEqual([3.5, 4]);
    turnPiece(layout, 2);
    turnPiece(layout, 2);
    const back = turnPiece(layout, 2);
    expect(back).toBeCloseTo(yaw);
    expect(pieceTiles(layout, 2)).toEqual([[3, 3], [3, 4]]);
    expect(stationPlace(layout, 'rack').spots).toEqual([[4.5, 3.45], [4.5, 4.55]]);
  });

  it('keeps dragged pieces inside the walls and moves their blocked tiles', () => {
    expect(movePiece(layout, 13, 20, -3)).toEqual([13.4, 0.6]);
    expect(layout.blocked[0].has('7,4')).toBe(false);
    expect(layout.blocked[0].has('13,0')).toBe(true);
  });

  it('moves a station with its piece and clamps its spots to the floor', () => {
    movePiece(layout, 16, 13.4, 2.75);
    const cart = stationPlace(layout, 'cart');
    expect(cart.spots[0]![0]).toBeLessThanOrEqual(13.6);
    expect(cart.look[0]).toBeCloseTo(13.4 - 0.0, 1);
  });

  it('turns and moves shop assistants', () => {
    expect(staffPose(layout, 0)).toEqual([12.2, 1.55, [12.2, 5]]);
    const turned = turnStaff(layout, 0);
    expect(turned[2][0]).toBeCloseTo(12.2 + 3.45);
    expect(turned[2][1]).toBeCloseTo(1.55);
    expect(moveStaff(layout, 1, 30, -2).slice(0, 2)).toEqual([13.6, 0.5]);
    expect(layout.blocked[0].has('13,0')).toBe(true);
  });

  it('blocks the staff homes, and never a door tile', () => {
    expect(layout.blocked[0].has('12,1')).toBe(true);
    expect(layout.blocked[0].has('7,3')).toBe(true);
    moveStaff(layout, 2, 1.5, 9.5);
    expect(layout.blocked[0].has('1,9')).toBe(false);
  });

  it('re-points the kinds in the village look and restores them', () => {
    applyStationLook(layout, 'village', 'home');
    expect([
      activityKinds.homepage.station, activityKinds.sold_out.station, activityKinds.back_in_stock.station,
      activityKinds.variant_preview.station, activityKinds.product_click.station, activityKinds.option.station,
    ]).toEqual(['feature', 'soldout', 'soldout', 'sample', 'shelves', 'sample']);
    expect(pieceCounts(layout, 20)).toBe(true);
    expect(layout.blocked[0].has('2,10')).toBe(true);
    expect(stationPlace(layout, 'feature').spots[0]).toEqual([2.3, 10.35]);
    applyStationLook(layout, 'village', 'fashion');
    expect(activityKinds.option.station).toBe('mirror');
    applyStationLook(layout, 'soft-clay');
    expect([activityKinds.homepage.station, activityKinds.option.station, activityKinds.sold_out.station]).toEqual(['doormat', 'mirror', 'shelves']);
    expect(pieceCounts(layout, 20)).toBe(false);
    expect(layout.blocked[0].has('2,10')).toBe(false);
  });
});

describe('building work', () => {
  it('refuses to grow past 18 without the bay, and past 19 with it', () => {
    load({ size: [18, 11] });
    expect(canGrow(layout, 'wide')).toBe(0);
    addUpstairs(layout);
    expect(layout.shopWidth).toBe(19);
    expect(canGrow(layout, 'wide')).toBe(0);
    expect(canGrow(layout, 'deep')).toBe(19);
  });

  it('offers a shrunk strip again as already paid', () => {
    load({ size: [16, 11] });
    expect(canShrink(layout, 'wide')).toBe(11);
    expect(shrink(layout, 'wide')).toBe(true);
    expect(layout.shopWidth).toBe(15);
    expect(paidAhead(layout, 'wide')).toBe(true);
    expect(grow(layout, 'wide')).toBe(true);
    expect(paidAhead(layout, 'wide')).toBe(false);
    expect(layout.paid.w).toBe(16);
  });

  it('pays work ahead up to the largest floor, and the paid step is then built free after a reload', () => {
    load({ size: [16, 11] });
    expect(payAhead(layout, 'wide')).toBe(true);
    expect([layout.shopWidth, layout.paid.w]).toEqual([16, 17]);
    expect(payAhead(layout, 'wide')).toBe(true);
    expect(payAhead(layout, 'wide')).toBe(false);
    expect(layout.paid.w).toBe(18);
    expect(payAhead(layout, 'upstairs')).toBe(true);
    expect(payAhead(layout, 'upstairs')).toBe(false);
    expect(layout.upstairs).toBe(false);
    loadLayout(layout, 'demo');
    expect([layout.shopWidth, layout.paid.w, layout.paid.up]).toEqual([16, 18, true]);
    expect(paidAhead(layout, 'wide')).toBe(true);
    expect(paidAhead(layout, 'upstairs')).toBe(true);
    load({ size: [14, 14] });
    expect(payAhead(layout, 'deep')).toBe(false);
  });

  it('refunds one column and asks for one to be taken out', () => {
    load({ size: [17, 11], paid: { w: 17, d: 11 } });
    expect(refundWork(layout, 'wide')).toBe(1);
    expect(layout.paid.w).toBe(16);
    load({ size: [14, 12] });
    expect(refundWork(layout, 'deep')).toBe(1);
    expect(refundWork(layout, 'deep')).toBe(1);
    expect(layout.paid.d).toBe(11);
  });

  it('narrows the floor on removing the upper floor only when the bay was added for it', () => {
    load({ size: [15, 11] });
    addUpstairs(layout);
    expect([layout.shopWidth, layout.bay, layout.paid.up]).toEqual([16, true, true]);
    layout.upPieces.add(5);
    layout.up.add('acc-1');
    expect(removeUpstairs(layout)).toEqual({ pieces: [5], things: ['acc-1'] });
    expect([layout.shopWidth, layout.bay, layout.upstairs]).toEqual([15, false, false]);
    expect(removeUpstairs(layout)).toEqual({ pieces: [], things: [] });
    expect(layout.shopWidth).toBe(15);
    expect(refundWork(layout, 'upstairs')).toBe(0);
    expect(layout.paid.up).toBe(false);
  });

  it('keeps clear of the stairs only while there is an upper floor', () => {
    expect(avoidStairs(layout, 13.5, 2, 0)).toBe(13.5);
    addUpstairs(layout);
    const w = layout.shopWidth;
    expect(avoidStairs(layout, w - 1, 2, 0)).toBeCloseTo(w - 1.7);
    expect(avoidStairs(layout, w - 2, 5, 0)).toBeCloseTo(w - 2.7);
    expect(avoidStairs(layout, w - 2, 1, 1)).toBeCloseTo(w - 2.7);
    expect(avoidStairs(layout, w - 2, 8, 0)).toBe(w - 2);
    expect(layout.blocked[0].has(`${w - 1},1`)).toBe(true);
    expect(layout.blocked[1].has(`${w - 1},4`)).toBe(true);
  });
});

function overlapsAndDoors(): string[] {
  const faults: string[] = [];
  const seen = new Map<string, number>();
  defaultPieces.forEach((_d, i) => {
    if (!pieceCounts(layout, i) || pieceFloor(layout, i) !== 0) return;
    for (const [x, z] of pieceTiles(layout, i)) {
      const k = `${x},${z}`;
      if (x < 0 || z < 0 || x >= layout.shopWidth || z >= layout.shopDepth) faults.push(`${i} outside at ${k}`);
      if (doorTiles.includes(k)) faults.push(`${i} on the door ${k}`);
      if (seen.has(k)) faults.push(`${i} overlaps ${seen.get(k)} at ${k}`);
      seen.set(k, i);
    }
  });
  return faults;
}

describe('settling', () => {
  it('moves pieces off a strip that was taken out, never onto the door', () => {
    load({ size: [17, 14] });
    movePiece(layout, 17, 16.4, 13.4);
    movePiece(layout, 12, 15.5, 12.6);
    shrink(layout, 'wide');
    shrink(layout, 'wide');
    shrink(layout, 'wide');
    shrink(layout, 'deep');
    shrink(layout, 'deep');
    shrink(layout, 'deep');
    const moved = settleLayout(layout);
    expect(moved).toEqual(expect.arrayContaining([12, 17]));
    expect(overlapsAndDoors()).toEqual([]);
  });

  it('finds a free spot for a piece dropped onto another', () => {
    movePiece(layout, 17, 7.5, 5.2);
    const spot = findPieceSpot(layout, 17);
    expect(spot).not.toBeNull();
    expect(overlapsAndDoors()).toEqual([]);
    expect(findPieceSpot(layout, 17)).toBeNull();
  });

  it('keeps a piece dropped on the door off it', () => {
    movePiece(layout, 15, 0.6, 9.5);
    expect(findPieceSpot(layout, 15)).not.toBeNull();
    expect(overlapsAndDoors()).toEqual([]);
  });

  it('brings staff homes back inside a smaller floor', () => {
    load({ size: [16, 11] });
    moveStaff(layout, 0, 15.5, 5);
    shrink(layout, 'wide');
    shrink(layout, 'wide');
    settleLayout(layout);
    expect(staffPose(layout, 0)[0]).toBeLessThanOrEqual(13.6);
  });
});

describe('solid and loose things', () => {
  it('never records the door zone as blocked by a thing', () => {
    markThingTiles(layout, 'crate', 0, 0, 7.5, 2.6, 11);
    for (const k of ['0,9', '1,9', '0,10', '1,10', '1,8']) expect(layout.blocked[0].has(k)).toBe(false);
    expect(layout.blocked[0].has('2,8')).toBe(true);
  });

  it('counts tiles only under a real overlap', () => {
    markThingTiles(layout, 'crate', 0, 5.9, 6.1, 7.15, 7.15);
    expect(layout.blocked[0].has('5,6')).toBe(false);
    expect(layout.blocked[0].has('6,6')).toBe(true);
    expect(layout.blocked[0].has('7,6')).toBe(false);
  });

  it('finds room for a solid thing off the station spots and door', () => {
    markThingTiles(layout, 'crate', 0, 10, 5, 11, 6);
    const spot = findThingSpot(layout, 'crate', 10.5, 5.5, 0.9, 0.9);
    expect(spot).toEqual([10.5, 5.5]);
    expect(layout.thingTiles.get('crate')!.tiles).toEqual(['10,5']);
    expect(findThingSpot(layout, 'crate', 1, 9.5, 0.9, 0.9)).not.toEqual([1, 9.5]);
  });

  it('slides the van only along its kerb line', () => {
    const [dx, dz] = moveThing(layout, 'van', 'street', 4, 13, 9, 2, { kerb: true });
    expect(dz).toBe(0);
    expect(dx).toBe(5);
    const [far] = moveThing(layout, 'van', 'street', 4, 13, 100, 2, { kerb: true });
    expect(4 + far).toBe(layout.shopWidth + 2.5);
  });

  it('keeps wall things on their wall and outdoor things on the strips', () => {
    expect(moveThing(layout, 'clock', 'back', 5, 0.1, 8, 6)).toEqual([3, 0]);
    expect(moveThing(layout, 'poster', 'left', 0.1, 5, 6, 30)).toEqual([0, 5.5]);
    const [dx, dz] = moveThing(layout, 'bench', 'floor', 5, 5, 16, 5);
    const [x, z] = [5 + dx, 5 + dz];
    const side = outdoorStrips(layout)[0]!;
    expect(x).toBeGreaterThanOrEqual(side.x0);
    expect(z).toBe(5);
    expect(groundHeight(layout, x, z)).toBe(0.012);
  });

  it('answers the ground height of every band', () => {
    expect(groundHeight(layout, 5, 5)).toBe(0);
    expect(groundHeight(layout, -1, 5)).toBe(0.012);
    expect(groundHeight(layout, -4, 5)).toBe(-0.065);
    expect(groundHeight(layout, 5, 12)).toBe(-0.36);
    expect(groundHeight(layout, 5, 20)).toBe(-0.62);
  });

  it('moves an outdoor thing off another one and off the birds', () => {
    setOutdoorBox(layout, 'tub', { x0: 15, x1: 16, z0: 4, z1: 5 });
    expect(findOutdoorSpot(layout, 'bench', 16, 9, 0.8, 0.8)).toBeNull();
    const moved = findOutdoorSpot(layout, 'bench', 15.5, 4.5, 0.8, 0.8);
    expect(moved).not.toBeNull();
    expect(findOutdoorSpot(layout, 'bin', 7.3, layout.shopDepth + 1, 0.4, 0.4)).not.toBeNull();
  });

  it('numbers accessory instances and drops them with the item', () => {
    expect(addThing(layout, 'lamp')).toBe(1);
    expect(addThing(layout, 'rug')).toBe(2);
    removeThing(layout, 'acc-1');
    expect(addThing(layout, 'lamp')).toBe(3);
    ownThing(layout, 'lamp');
    expect(disownThing(layout, 'lamp')).toBe(true);
    expect(layout.added).toEqual([[2, 'rug']]);
    expect(disownThing(layout, 'lamp')).toBe(false);
    removeThing(layout, 'sign');
    expect(layout.removed.has('sign')).toBe(true);
    clearLayout(layout);
    expect(layout.removed.size).toBe(0);
    expect(layout.added).toEqual([[2, 'rug']]);
  });
});
