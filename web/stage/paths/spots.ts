// Places to stand beyond the station spots: the till queue, the shop window, the places beside
// displays that a shop assistant tidies, and a free place for an assistant whose home was built over.
import { doorZ, staffHomes, stationPiece, stationSpots, tileKey, type Point } from '../layout/layoutTables';
import { isBlocked, type LayoutState, stairwellTiles, staffPose, stationEntry, stationPlace } from '../layout/layoutState';
import { findPath } from './findPath';
import { stairLanding } from './stairs';

const inFrontOfDoor = (x: number, z: number) => x < 1.4 && Math.abs(z - doorZ) <= 1;

/** Whether a person may stand at (x, z) on a floor. */
export function freeFloorPoint(layout: LayoutState, x: number, z: number, floor = 0): boolean {
  if (x < 0.55 || x > layout.shopWidth - 0.35 || z < 0.55 || z > layout.shopDepth - 0.35) return false;
  if (floor === 0 && inFrontOfDoor(x, z)) return false;
  if (isBlocked(layout, Math.floor(x), Math.floor(z), floor)) return false;
  if (layout.upstairs) {
    const [lx, lz] = stairLanding(layout, floor);
    if (Math.hypot(x - lx, z - lz) < 1.8) return false;
  }
  return true;
}

export const windowSpots: readonly Point[] = [
  [-1.25, 6.2], [-1.25, 5.45], [-1.25, 6.95], [-2, 5.85], [-2, 6.6], [-2, 5.1], [-2, 7.35],
];

/** The till queue: the counter's first spot and up to four places behind or beside it. */
export function queueSpots(layout: LayoutState): Point[] {
  const cached = layout.queueCache;
  if (cached && cached.version === layout.layoutVersion) return cached.queue;
  const place = stationPlace(layout, 'counter');
  const first = place.spots[0];
  let queue: Point[] = [];
  if (first) {
    const ax = first[0] - place.look[0];
    const az = first[1] - place.look[1];
    const away: Point = Math.abs(ax) > Math.abs(az) ? [Math.sign(ax), 0] : [0, az === 0 ? 1 : Math.sign(az)];
    const directions: Point[] = [away, [-away[1], away[0]], [away[1], -away[0]]];
    let bestPoints: Point[] = [];
    for (const [dx, dz] of directions) {
      const points: Point[] = [];
      for (let k = 1; k <= 4; k++) {
        const p: Point = [first[0] + dx * 0.75 * k, first[1] + dz * 0.75 * k];
        if (!freeFloorPoint(layout, p[0], p[1], place.floor)) break;
        points.push(p);
      }
      if (points.length > bestPoints.length) bestPoints = points;
    }
    queue = bestPoints.length ? [first, ...bestPoints] : [];
  }
  layout.queueCache = { version: layout.layoutVersion, queue };
  return queue;
}

const tileOf = ([x, z]: Point) => tileKey(Math.floor(x), Math.floor(z));

/** Tiles where shoppers stand to act: the doormat, ground-floor station spots and the queue. */
export function spotTiles(layout: LayoutState): Set<string> {
  const tiles = new Set<string>();
  for (const spot of stationSpots.doormat!.spots) tiles.add(tileOf(spot));
  for (const station of Object.keys(stationPiece)) {
    if (!stationEntry(layout, station)) continue;
    const place = stationPlace(layout, station);
    if (place.floor !== 0) continue;
    for (const spot of place.spots) tiles.add(tileOf(spot));
  }
  for (const spot of queueSpots(layout)) tiles.add(tileOf(spot));
  return tiles;
}

export interface BrowseSpot {
  at: Point;
  face: Point;
  path: Point[];
}

function pathLength(from: Point, path: Point[]): number {
  let length = 0;
  let [x, z] = from;
  for (const [px, pz] of path) {
    length += Math.hypot(px - x, pz - z);
    [x, z] = [px, pz];
  }
  return length;
}

/** Places beside displays near a point, for a shop assistant's tidying chore. */
export function browseSpots(layout: LayoutState, point: Point, longest = 3.4): BrowseSpot[] {
  const px = Math.floor(point[0]);
  const pz = Math.floor(point[1]);
  const avoid = spotTiles(layout);
  const staffTiles = new Set(staffHomes.map((_h, i) => {
    const [x, z] = staffPose(layout, i);
    return tileOf([x, z]);
  }));
  const stairs = new Set(stairwellTiles(layout));
  const isDisplay = (x: number, z: number) => {
    const key = tileKey(x, z);
    return isBlocked(layout, x, z, 0) && !staffTiles.has(key) && !stairs.has(key);
  };
  const found: BrowseSpot[] = [];
  for (let tx = px - 2; tx <= px + 2; tx++) {
    for (let tz = pz - 2; tz <= pz + 2; tz++) {
      if (tx === px && tz === pz) continue;
      if (avoid.has(tileKey(tx, tz))) continue;
      const at: Point = [tx + 0.5, tz + 0.5];
      if (!freeFloorPoint(layout, at[0], at[1], 0)) continue;
      for (const [dx, dz] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
        if (!isDisplay(tx + dx, tz + dz)) continue;
        const path = findPath(layout, point, at, 0);
        if (pathLength(point, path) <= longest) found.push({ at, face: [tx + dx + 0.5, tz + dz + 0.5], path });
        break;
      }
    }
  }
  return found;
}

/**
 * Null when the assistant's home is a good place to stand; else the nearest good point within 4
 * on a quarter-tile grid, or null. `blockedAt` is the caller's test against pieces and things.
 */
export function freeStaffSpot(layout: LayoutState, index: number, blockedAt: (x: number, z: number) => boolean): Point | null {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const avoid = spotTiles(layout);
  const others = staffHomes.map((_h, i) => staffPose(layout, i)).filter((_p, i) => i !== index);
  const landing = stairLanding(layout, 0);
  const good = (x: number, z: number): boolean => {
    if (x < 0.5 || x > w - 0.4 || z < 0.5 || z > d - 0.4) return false;
    if (inFrontOfDoor(x, z)) return false;
    if (layout.upstairs) {
      if (Math.hypot(x - landing[0], z - landing[1]) < 1.8) return false;
      if (Math.floor(x) === w - 1 && z >= 1 && z < 5) return false;
    }
    if (avoid.has(tileKey(Math.floor(x), Math.floor(z)))) return false;
    if (others.some(([ox, oz]) => Math.hypot(x - ox, z - oz) < 0.7)) return false;
    return !blockedAt(x, z);
  };
  const [hx, hz] = staffPose(layout, index);
  if (good(hx, hz)) return null;
  const candidates: Array<[number, number, number]> = [];
  for (let x = 0.5; x <= w - 0.4 + 1e-9; x += 0.25) {
    for (let z = 0.5; z <= d - 0.4 + 1e-9; z += 0.25) {
      const distance = Math.hypot(x - hx, z - hz);
      if (distance <= 4) candidates.push([x, z, distance]);
    }
  }
  candidates.sort((a, b) => a[2] - b[2]);
  for (const [x, z] of candidates) if (good(x, z)) return [x, z];
  return null;
}
