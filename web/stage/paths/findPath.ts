// Tile search for walking on one floor. The neighbour order and the tie rule (lowest f, the
// earliest added first) are fixed, so every window walks its people along the same paths.
import { type LayoutState, isBlocked } from '../layout/layoutState';
import type { Point } from '../layout/layoutTables';

/** Whether the search may enter tile (x, z) on a floor. Outside, only the door row is open. */
export function walkable(layout: LayoutState, x: number, z: number, floor = 0): boolean {
  if (z < 0 || z >= layout.shopDepth || x >= layout.shopWidth) return false;
  if (floor === 1) {
    if (x < 0) return false;
  } else if (x < 0) {
    if (x < -4 || z !== 9) return false;
  }
  return !isBlocked(layout, x, z, floor);
}

const columns = 32;
const tileCount = columns * 16;
const tileNumber = (x: number, z: number) => x + 4 + columns * z;
const neighbours: ReadonlyArray<readonly [number, number]> = [
  [1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1],
];

// Reused between searches: the search runs for every walk, and the floor is small.
const best = new Float64Array(tileCount);
const parent = new Int32Array(tileCount);
const closed = new Uint8Array(tileCount);
/** Whether a tile is walkable, as far as this search has asked: 0 not yet, 1 yes, 2 no. */
const passable = new Uint8Array(tileCount);

function estimate(x: number, z: number, gx: number, gz: number): number {
  const dx = Math.abs(gx - x);
  const dz = Math.abs(gz - z);
  return Math.max(dx, dz) + 0.414 * Math.min(dx, dz);
}

interface Open {
  x: number;
  z: number;
  cost: number;
  f: number;
}

/** A path of points from `from` (left out) to `to`; straight to `to` when no way is found. */
export function findPath(layout: LayoutState, from: Point, to: Point, floor = 0): Point[] {
  const sx = Math.floor(from[0]);
  const sz = Math.floor(from[1]);
  const gx = Math.floor(to[0]);
  const gz = Math.floor(to[1]);
  if (sx === gx && sz === gz) return [[to[0], to[1]]];
  const inGrid = (x: number, z: number) => x >= -4 && x < columns - 4 && z >= 0 && z < 16;
  if (!inGrid(sx, sz) || !inGrid(gx, gz)) return [[to[0], to[1]]];
  best.fill(Infinity);
  closed.fill(0);
  parent.fill(-1);
  passable.fill(0);
  // Each tile is looked at from up to eight sides; the layout is asked once per tile.
  const canWalk = (x: number, z: number) => {
    const tile = tileNumber(x, z);
    let known = passable[tile]!;
    if (known === 0) {
      known = walkable(layout, x, z, floor) ? 1 : 2;
      passable[tile] = known;
    }
    return known === 1;
  };
  const open: Open[] = [{ x: sx, z: sz, cost: 0, f: estimate(sx, sz, gx, gz) }];
  best[tileNumber(sx, sz)] = 0;
  while (open.length) {
    let pick = 0;
    for (let i = 1; i < open.length; i++) if (open[i]!.f < open[pick]!.f) pick = i;
    const current = open.splice(pick, 1)[0]!;
    const here = tileNumber(current.x, current.z);
    if (closed[here]) continue;
    closed[here] = 1;
    if (current.x === gx && current.z === gz) return tracePath(here, tileNumber(sx, sz), to);
    for (const [dx, dz] of neighbours) {
      const nx = current.x + dx;
      const nz = current.z + dz;
      if (!inGrid(nx, nz)) continue;
      const isGoal = nx === gx && nz === gz;
      if (!isGoal && !canWalk(nx, nz)) continue;
      if (dx !== 0 && dz !== 0 && (!canWalk(current.x + dx, current.z) || !canWalk(current.x, current.z + dz))) continue;
      const next = tileNumber(nx, nz);
      if (closed[next]) continue;
      const cost = current.cost + (dx !== 0 && dz !== 0 ? 1.414 : 1);
      if (cost < best[next]!) {
        best[next] = cost;
        parent[next] = here;
        open.push({ x: nx, z: nz, cost, f: cost + estimate(nx, nz, gx, gz) });
      }
    }
  }
  return [[to[0], to[1]]];
}

function tracePath(goal: number, start: number, to: Point): Point[] {
  const path: Point[] = [];
  for (let at = goal; at !== start && at >= 0; at = parent[at]!) {
    const z = Math.floor(at / columns);
    const x = at - columns * z - 4;
    path.push([x + 0.5, z + 0.5]);
  }
  path.reverse();
  path[path.length - 1] = [to[0], to[1]];
  return path;
}
