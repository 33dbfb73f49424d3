import { beforeEach, describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../web/settings/storage';
import {
  addUpstairs, applyStationLook, freshLayout, loadLayout, markThingTiles, movePiece, turnPiece, useLayoutStorage,
  type Point,
} from '../../../web/stage/layout';
import type { LayoutState } from '../../../web/stage/layout/layoutState';
import { findPath, walkable } from '../../../web/stage/paths/findPath';
import { routeBetweenFloors, stairHeight, stairLanding, stairRoute } from '../../../web/stage/paths/stairs';
import { browseSpots, freeFloorPoint, freeStaffSpot, queueSpots, spotTiles, windowSpots } from '../../../web/stage/paths/spots';

let layout: LayoutState;

beforeEach(() => {
  layout = freshLayout();
  useLayoutStorage(layout, memoryStorage());
  loadLayout(layout, 'demo');
  applyStationLook(layout, 'soft-clay');
});

/** An empty floor of the default size with only the given tiles blocked. */
function floorWith(...blocked: string[]): void {
  layout.blocked = [new Set(blocked), new Set()];
}

describe('findPath golden paths', () => {
  it.each<[string, string[], Point, Point, Point[]]>([
    ['same tile', [], [2.2, 2.3], [2.8, 2.9], [[2.8, 2.9]]],
    ['straight', [], [2.5, 2.5], [5.5, 2.5], [[3.5, 2.5], [4.5, 2.5], [5.5, 2.5]]],
    ['diagonal', [], [2.5, 2.5], [4.5, 4.5], [[3.5, 3.5], [4.5, 4.5]]],
    // Equal f: the straight step was added before the diagonal, so it wins the tie.
    ['tie rule', [], [2.5, 2.5], [4.5, 3.5], [[3.5, 2.5], [4.5, 3.5]]],
    ['no corner cutting', ['3,2'], [2.5, 2.5], [3.5, 3.5], [[2.5, 3.5], [3.5, 3.5]]],
    ['blocked goal reached', ['5,2'], [2.5, 2.5], [5.2, 2.7], [[3.5, 2.5], [4.5, 2.5], [5.2, 2.7]]],
    ['enclosed goal', ['4,4', '5,4', '6,4', '4,5', '6,5', '4,6', '5,6', '6,6'], [1.5, 1.5], [5.5, 5.5], [[5.5, 5.5]]],
    ['street row', [], [-3.5, 9.5], [1.5, 9.5], [[-2.5, 9.5], [-1.5, 9.5], [-0.5, 9.5], [0.5, 9.5], [1.5, 9.5]]],
    // Both ways round cost the same; the way towards +z was opened first, so it is taken.
    ['round a wall', ['3,1', '3,2', '3,3'], [2.5, 2.5], [4.5, 2.5], [[2.5, 3.5], [2.5, 4.5], [3.5, 4.5], [4.5, 4.5], [4.5, 3.5], [4.5, 2.5]]],
  ])('%s', (_name, blocked, from, to, expected) => {
    floorWith(...blocked);
    expect(findPath(layout, from, to)).toEqual(expected);
  });

  it('never steps beside a blocked tile diagonally', () => {
    floorWith('5,5');
    const path = findPath(layout, [4.5, 4.5], [6.5, 6.5]);
    let [x, z] = [4, 4];
    for (const [px, pz] of path) {
      const [nx, nz] = [Math.floor(px), Math.floor(pz)];
      if (nx !== x && nz !== z) {
        expect(layout.blocked[0].has(`${nx},${z}`)).toBe(false);
        expect(layout.blocked[0].has(`${x},${nz}`)).toBe(false);
      }
      [x, z] = [nx, nz];
    }
    expect(path.at(-1)).toEqual([6.5, 6.5]);
  });

  it('enters the shop from the street only through the door row', () => {
    const path = findPath(layout, [-3.6, 9.5], [7.5, 2.5]);
    expect(path.at(-1)).toEqual([7.5, 2.5]);
    for (const [x, z] of path) if (x < 0) expect(Math.floor(z)).toBe(9);
    for (const [x, z] of path) expect(walkable(layout, Math.floor(x), Math.floor(z)) || (x === 7.5 && z === 2.5)).toBe(true);
  });

  it('walks round the default pieces', () => {
    const path = findPath(layout, [1.5, 9.5], [12.5, 4.5]);
    for (const [x, z] of path.slice(0, -1)) expect(layout.blocked[0].has(`${Math.floor(x)},${Math.floor(z)}`)).toBe(false);
    expect(path.at(-1)).toEqual([12.5, 4.5]);
  });

  it.each<[number, number, number, boolean]>([
    [-4, 9, 0, true], [-5, 9, 0, false], [-1, 8, 0, false], [-1, 9, 1, false], [0, 11, 0, false], [14, 5, 0, false],
    [13, 10, 0, true], [3, 3, 0, false],
  ])('walkable(layout, %s, %s, floor %s) is %s', (x, z, floor, expected) => {
    expect(walkable(layout, x, z, floor)).toBe(expected);
  });
});

describe('stairs', () => {
  it('keeps to one floor without an upper floor', () => {
    const route = routeBetweenFloors(layout, [2.5, 2.5], 0, [5.5, 2.5], 1);
    expect(route.every(([, , f]) => f === 0)).toBe(true);
    expect(route.at(-1)).toEqual([5.5, 2.5, 0]);
  });

  it('climbs the stairs on one lane and comes down the other', () => {
    addUpstairs(layout);
    const w = layout.shopWidth;
    const up = routeBetweenFloors(layout, [2.5, 2.5], 0, [4.5, 2.5], 1);
    const climb = stairRoute(layout, true);
    expect(up).toContainEqual([climb.reach[0], climb.reach[1], 0]);
    expect(up).toContainEqual([w - 0.79, 0.86, 1]);
    expect(up.at(-1)).toEqual([4.5, 2.5, 1]);
    const down = routeBetweenFloors(layout, [4.5, 2.5], 1, [2.5, 2.5], 0);
    expect(down).toContainEqual([w - 0.37, 5.75, 0]);
    expect(down.at(-1)).toEqual([2.5, 2.5, 0]);
  });

  it.each([[5, 0], [6, 0], [1, 3.5], [0, 3.5], [3, 1.75]])('stair height at z %s is %s', (z, h) => {
    expect(stairHeight(z)).toBeCloseTo(h);
  });

  it('keeps the landings at the top and foot', () => {
    expect(stairLanding(layout, 1)).toEqual([13.5, 0.5]);
    expect(stairLanding(layout, 0)).toEqual([13.5, 5.5]);
  });
});

describe('standing points', () => {
  it.each<[number, number, boolean]>([
    [0.5, 5, false], [0.55, 5, true], [1, 9.5, false], [1.5, 9.5, true], [3.5, 4, false], [13.65, 5, true],
    [13.7, 5, false], [5, 10.7, false], [5, 10.65, true], [12.5, 1.5, false],
  ])('(%s, %s) free: %s', (x, z, expected) => {
    expect(freeFloorPoint(layout, x, z, 0)).toBe(expected);
  });

  it('keeps people off the stair landing while there is an upper floor', () => {
    expect(freeFloorPoint(layout, 13, 5.5, 0)).toBe(true);
    addUpstairs(layout);
    expect(freeFloorPoint(layout, 13, 5.5, 0)).toBe(false);
    expect(freeFloorPoint(layout, 13, 1.2, 1)).toBe(false);
  });

  it('lists the seven window spots in order', () => {
    expect(windowSpots).toHaveLength(7);
    expect(windowSpots[0]).toEqual([-1.25, 6.2]);
  });
});

describe('till queue', () => {
  it('runs away from the till by default', () => {
    expect(queueSpots(layout)).toEqual([[11.75, 3.8], [11.75, 4.55], [11.75, 5.3], [11.75, 6.05], [11.75, 6.8]]);
  });

  it('runs sideways when the way behind is blocked', () => {
    markThingTiles(layout, 'crate', 0, 11, 4, 12, 5);
    expect(queueSpots(layout)).toEqual([[11.75, 3.8], [11, 3.8], [10.25, 3.8], [9.5, 3.8], [8.75, 3.8]]);
  });

  it('is empty when all three ways are blocked', () => {
    markThingTiles(layout, 'a', 0, 11, 4, 12, 5);
    markThingTiles(layout, 'b', 0, 11, 3, 12, 4);
    markThingTiles(layout, 'c', 0, 12, 3, 13, 4);
    expect(queueSpots(layout)).toEqual([]);
  });

  it('is recomputed when the layout changes', () => {
    const first = queueSpots(layout);
    expect(queueSpots(layout)).toBe(first);
    movePiece(layout, 12, 6, 9);
    expect(queueSpots(layout)).not.toBe(first);
  });

  it('is recomputed for a layout loaded after it', () => {
    const storage = memoryStorage();
    storage.setItem('vantor.layout.v3.other', JSON.stringify({ pieces: [[12, -4, 3, 0]] }));
    useLayoutStorage(layout, storage);
    loadLayout(layout, 'demo');
    expect(queueSpots(layout)[0]).toEqual([11.75, 3.8]);
    // A reload rebuilds as often as the last one did; the queue must still be the new one's.
    loadLayout(layout, 'other');
    const [x, z] = queueSpots(layout)[0]!;
    expect(x).toBeCloseTo(7.75);
    expect(z).toBeCloseTo(6.8);
  });

  it('turns with the counter', () => {
    turnPiece(layout, 12);
    const queue = queueSpots(layout);
    const [first, second] = queue;
    expect(first).toBeDefined();
    if (second) expect(Math.hypot(second[0] - first![0], second[1] - first![1])).toBeCloseTo(0.75);
  });
});

describe('tidying and staff places', () => {
  it('offers places beside displays, facing them, within the path limit', () => {
    const spots = browseSpots(layout, [5.5, 7.5]);
    expect(spots.length).toBeGreaterThan(0);
    const avoid = spotTiles(layout);
    for (const { at, face, path } of spots) {
      expect(freeFloorPoint(layout, at[0], at[1], 0)).toBe(true);
      expect(avoid.has(`${Math.floor(at[0])},${Math.floor(at[1])}`)).toBe(false);
      expect(layout.blocked[0].has(`${Math.floor(face[0])},${Math.floor(face[1])}`)).toBe(true);
      expect(Math.abs(face[0] - at[0]) + Math.abs(face[1] - at[1])).toBeCloseTo(1);
      expect(path.at(-1)).toEqual(at);
    }
    expect(browseSpots(layout, [5.5, 7.5], 0)).toEqual([]);
  });

  it('leaves an assistant at a free home and finds the nearest good point otherwise', () => {
    expect(freeStaffSpot(layout, 0, () => false)).toBeNull();
    const spot = freeStaffSpot(layout, 0, (x, z) => Math.hypot(x - 12.2, z - 1.55) < 0.5);
    expect(spot).not.toBeNull();
    expect(Math.hypot(spot![0] - 12.2, spot![1] - 1.55)).toBeGreaterThanOrEqual(0.5);
    expect(Math.hypot(spot![0] - 12.2, spot![1] - 1.55)).toBeLessThanOrEqual(1);
    expect(freeStaffSpot(layout, 0, () => true)).toBeNull();
  });
});
