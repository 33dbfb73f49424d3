// Finding room for pieces and solid things when the floor changed size or a piece was
// dropped where it does not fit.
import { defaultPieces, doorTiles, staffHomes, stationOfPiece, tileKey, type Point } from './layoutTables';
import {
  avoidStairs, changed, insideFloor, type LayoutState, rebuildBlocked, pieceCounts, pieceFloor, pieceOffset, pieceTiles, pieceTilesAt,
  staffPose, stairwellTiles, stationSpotsAt,
} from './layoutState';
import { moveStaff } from './arrange';
import { tilesUnderBox } from './looseThings';

const keyOf = ([x, z]: Point) => tileKey(x, z);
const tileOf = ([x, z]: Point): Point => [Math.floor(x), Math.floor(z)];

/** The half-tile points of the floor, nearest to (x, z) first (ties: smaller x, then z). */
export function halfTilePoints(layout: LayoutState, x: number, z: number): Point[] {
  const points: Array<[number, number, number]> = [];
  for (let px = 0.5; px <= layout.shopWidth - 0.5 + 1e-9; px += 0.5) {
    for (let pz = 0.5; pz <= layout.shopDepth - 0.5 + 1e-9; pz += 0.5) {
      points.push([px, pz, (px - x) ** 2 + (pz - z) ** 2]);
    }
  }
  points.sort((a, b) => a[2] - b[2] || a[0] - b[0] || a[1] - b[1]);
  return points.map(([px, pz]) => [px, pz]);
}

/** A piece's station spots with the piece centred at (x, z), unclamped; none for the plants. */
function spotsAt(layout: LayoutState, index: number, x: number, z: number): Point[] {
  const station = stationOfPiece(index);
  if (!station) return [];
  return stationSpotsAt(layout, station, x, z, pieceOffset(layout, index)[2])?.spots ?? [];
}

function thingTilesOn(layout: LayoutState, floor: number, except?: string): string[] {
  const tiles: string[] = [];
  for (const [id, t] of layout.thingTiles) if (t.floor === floor && id !== except) tiles.push(...t.tiles);
  return tiles;
}

function placePiece(layout: LayoutState, index: number, x: number, z: number): void {
  const def = defaultPieces[index]!;
  layout.pieces.set(index, [x - def.x, z - def.z, pieceOffset(layout, index)[2]]);
}

/**
 * Moves what no longer fits after the floor changed. `keepOff`: pieces that must also keep off
 * the station spots and door tiles (those that came down from upstairs). Answers the moved.
 */
export function settleLayout(layout: LayoutState, keepOff: number[] = []): number[] {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const taken = new Set<string>([...stairwellTiles(layout), ...thingTilesOn(layout, 0)]);
  const kept = new Set<string>(doorTiles);
  const mustMove: number[] = [];
  defaultPieces.forEach((_def, index) => {
    if (!pieceCounts(layout, index) || pieceFloor(layout, index) === 1) return;
    const tiles = pieceTiles(layout, index);
    const [cx, cz] = [defaultPieces[index]!.x + pieceOffset(layout, index)[0], defaultPieces[index]!.z + pieceOffset(layout, index)[1]];
    const move =
      tiles.some((t) => !insideFloor(layout, t[0], t[1]) || taken.has(keyOf(t))) ||
      (keepOff.includes(index) && tiles.some((t) => kept.has(keyOf(t)))) ||
      cx > w - 0.5 || cz > d - 0.5;
    if (move) {
      mustMove.push(index);
      return;
    }
    for (const t of tiles) taken.add(keyOf(t));
    for (const s of spotsAt(layout, index, cx, cz)) kept.add(keyOf(tileOf(s)));
  });
  for (const index of mustMove) {
    const def = defaultPieces[index]!;
    const cx = Math.min(def.x + pieceOffset(layout, index)[0], w - 0.6);
    const cz = Math.min(def.z + pieceOffset(layout, index)[1], d - 0.6);
    let placed = false;
    for (const [px, pz] of halfTilePoints(layout, cx, cz)) {
      if (avoidStairs(layout, px, pz, 0) !== px) continue;
      const tiles = pieceTilesAt(layout, index, px, pz);
      if (tiles.some((t) => !insideFloor(layout, t[0], t[1]) || taken.has(keyOf(t)) || kept.has(keyOf(t)) || doorTiles.includes(keyOf(t)))) continue;
      const spots = spotsAt(layout, index, px, pz);
      if (spots.some((s) => !insideFloor(layout, s[0], s[1]) || taken.has(keyOf(tileOf(s))))) continue;
      placePiece(layout, index, px, pz);
      for (const t of tiles) taken.add(keyOf(t));
      for (const s of spots) kept.add(keyOf(tileOf(s)));
      placed = true;
      break;
    }
    if (!placed) placePiece(layout, index, cx, cz);
  }
  for (let i = 0; i < staffHomes.length; i++) {
    const [x, z] = staffPose(layout, i);
    if (x > w - 0.4 || z > d - 0.4) moveStaff(layout, i, x, z);
  }
  changed(layout);
  return mustMove;
}

/** Null when the dropped piece fits where it is; else moves it to the nearest place that fits. */
export function findPieceSpot(layout: LayoutState, index: number): Point | null {
  const floor = pieceFloor(layout, index);
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const taken = new Set<string>([...stairwellTiles(layout), ...thingTilesOn(layout, floor)]);
  const kept = new Set<string>(floor === 0 ? doorTiles : []);
  defaultPieces.forEach((def, other) => {
    if (other === index || !pieceCounts(layout, other) || pieceFloor(layout, other) !== floor) return;
    for (const t of pieceTiles(layout, other)) taken.add(keyOf(t));
    const [ox, oz] = [def.x + pieceOffset(layout, other)[0], def.z + pieceOffset(layout, other)[1]];
    for (const s of spotsAt(layout, other, ox, oz)) kept.add(keyOf(tileOf(s)));
  });
  const fits = (x: number, z: number): boolean => {
    if (avoidStairs(layout, x, z, floor) !== x) return false;
    const tiles = pieceTilesAt(layout, index, x, z);
    if (tiles.some((t) => !insideFloor(layout, t[0], t[1]) || taken.has(keyOf(t)) || kept.has(keyOf(t)))) return false;
    return spotsAt(layout, index, x, z).every(
      (s) => s[0] > 0.3 && s[0] < w - 0.3 && s[1] > 0.3 && s[1] < d - 0.3 && !taken.has(keyOf(tileOf(s))),
    );
  };
  const def = defaultPieces[index]!;
  const [dx, dz] = pieceOffset(layout, index);
  if (fits(def.x + dx, def.z + dz)) return null;
  for (const [px, pz] of halfTilePoints(layout, def.x + dx, def.z + dz)) {
    if (!fits(px, pz)) continue;
    placePiece(layout, index, px, pz);
    changed(layout);
    return [px, pz];
  }
  return null;
}

/** Station spot tiles of the counting pieces on the ground floor. */
export function pieceSpotTiles(layout: LayoutState): Set<string> {
  const tiles = new Set<string>();
  defaultPieces.forEach((def, index) => {
    if (!pieceCounts(layout, index) || pieceFloor(layout, index) !== 0) return;
    for (const s of spotsAt(layout, index, def.x + pieceOffset(layout, index)[0], def.z + pieceOffset(layout, index)[1])) tiles.add(keyOf(tileOf(s)));
  });
  return tiles;
}

/** The nearest place for a solid floor thing of size w × d, or null when nothing fits. */
export function findThingSpot(layout: LayoutState, id: string, x: number, z: number, width: number, depth: number): Point | null {
  // Set the thing's own tiles aside while searching, and put them back afterwards.
  const own = layout.thingTiles.get(id);
  layout.thingTiles.delete(id);
  rebuildBlocked(layout);
  const blocked = layout.blocked[0];
  const spotTiles = pieceSpotTiles(layout);
  try {
    return nearestThingPlace(layout, x, z, width, depth, blocked, spotTiles);
  } finally {
    if (own) layout.thingTiles.set(id, own);
    rebuildBlocked(layout);
  }
}

function nearestThingPlace(layout: LayoutState, x: number, z: number, width: number, depth: number, blocked: Set<string>, spotTiles: Set<string>): Point | null {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  for (const [px, pz] of halfTilePoints(layout, Math.min(x, w - 0.6), Math.min(z, d - 0.6))) {
    const x0 = px - width / 2;
    const x1 = px + width / 2;
    const z0 = pz - depth / 2;
    const z1 = pz + depth / 2;
    if (x0 < 0.1 || z0 < 0.1 || x1 > w - 0.1 || z1 > d - 0.1) continue;
    if (avoidStairs(layout, px, pz, 0) !== px) continue;
    const tiles = tilesUnderBoxAll(layout, x0, z0, x1, z1);
    if (tiles.some((t) => blocked.has(t) || spotTiles.has(t) || doorTiles.includes(t))) continue;
    return [px, pz];
  }
  return null;
}

// Like the thing's own tiles, but without skipping the door zone: the door must stay free.
function tilesUnderBoxAll(layout: LayoutState, x0: number, z0: number, x1: number, z1: number): string[] {
  return tilesUnderBox(layout, 1, x0, z0, x1, z1);
}
