// Where a season's floor piece goes when its own place is taken: the catalogue's candidate
// places in order, the second piece of a pair first beside its partner, each checked against
// the floor's edges, the stairwell, the door, the other things and the shop's standing spots.

export type Point = [number, number];

/** An axis-aligned box on the floor: x from the door wall, z from the back wall. */
export interface FloorBox {
  x0: number;
  z0: number;
  x1: number;
  z1: number;
}

/** The first and second floor pieces of each season's set. */
export const seasonPairs: ReadonlyArray<readonly [string, string]> = [
  ['xmas-tree', 'gift-stack'], ['sale-bin', 'bag-pile'], ['rose-cart', 'heart-boxes'],
  ['flower-stand', 'tulip-pots'], ['globe', 'book-pile'], ['scarecrow', 'pumpkins'],
];

export function firstPlaces(w: number, d: number): Point[] {
  return [[1, 0.72], [0.9, 6.2], [w - 0.75, 7.3], [5.6, d - 0.75], [3.4, d - 0.75], [w - 0.75, d - 0.9], [9.2, d - 0.75], [w - 0.75, 5.9]];
}

export function secondPlaces(w: number, d: number): Point[] {
  return [[1.82, 1.68], [1.6, 6.9], [w - 0.6, 8.6], [6.9, d - 0.6], [4.4, d - 0.6], [w - 0.6, 6], [10.4, d - 0.6]];
}

/** The piece's role in its pair and its partner, or null for a piece with no floor place of its own. */
export function pairOf(id: string): { second: boolean; partner: string } | null {
  for (const [first, second] of seasonPairs) {
    if (id === first) return { second: false, partner: second };
    if (id === second) return { second: true, partner: first };
  }
  return null;
}

export interface PlacementFloor {
  width: number;
  depth: number;
  upstairs: boolean;
  /** Boxes of the other things low enough to be in the way. */
  obstacles: readonly FloorBox[];
  /** Where shoppers and the counter queue stand. */
  spots: readonly Point[];
}

export interface PieceFootprint {
  /** Half width and half depth. */
  u: number;
  d: number;
  height: number;
}

export function centreIsGood(floor: PlacementFloor, piece: PieceFootprint, [x, z]: Point): boolean {
  const { u, d } = piece;
  const spare = 0.05;
  if (x - u < spare || x + u > floor.width - spare || z - d < spare || z + d > floor.depth - spare) return false;
  if (floor.upstairs && x + u > floor.width - 1.7 && z - d < 7.3) return false;
  if (x - u < 2.4 && Math.abs(z - 9.5) < 1.6) return false;
  const g = piece.height > 1.2 ? 0.3 : 0.15;
  for (const b of floor.obstacles) if (!clearOf(b, piece, [x, z], g)) return false;
  const reach = Math.max(u, d) + 0.3;
  return floor.spots.every(([sx, sz]) => Math.hypot(sx - x, sz - z) > reach);
}

/** How close a second piece may stand to its partner: just under the 0.12 its beside places keep. */
const partnerGap = 0.1;

function clearOf(box: FloorBox, piece: PieceFootprint, [x, z]: Point, gap: number): boolean {
  return x + piece.u + gap <= box.x0 || x - piece.u - gap >= box.x1 || z + piece.d + gap <= box.z0 || z - piece.d - gap >= box.z1;
}

/**
 * The centre a season piece should move to, or null when it stays where it is: its current
 * centre is good or off the floor, or no candidate is good. For a second piece the partner is
 * not among the floor's obstacles: it may stand beside it, 0.12 away, but never on it.
 */
export function seasonSpot(
  id: string,
  floor: PlacementFloor,
  piece: PieceFootprint,
  current: Point,
  partnerBox: FloorBox | null,
): Point | null {
  const pair = pairOf(id);
  if (!pair) return null;
  const [cx, cz] = current;
  if (cx < 0 || cz < 0 || cx > floor.width || cz > floor.depth) return null;
  const good = (at: Point) => centreIsGood(floor, piece, at) && (!pair.second || !partnerBox || clearOf(partnerBox, piece, at, partnerGap));
  if (good(current)) return null;
  const list = pair.second ? secondPlaces(floor.width, floor.depth) : firstPlaces(floor.width, floor.depth);
  const candidates: Point[] = [list[0]!];
  if (pair.second && partnerBox) {
    const px = (partnerBox.x0 + partnerBox.x1) / 2;
    const pz = (partnerBox.z0 + partnerBox.z1) / 2;
    const sx = (partnerBox.x1 - partnerBox.x0) / 2 + piece.u + 0.12;
    const sz = (partnerBox.z1 - partnerBox.z0) / 2 + piece.d + 0.12;
    candidates.push([px - sx, pz], [px, pz + sz], [px, pz - sz], [px - sx, pz + sz], [px - sx, pz - sz], [px + sx, pz]);
  }
  candidates.push(...list.slice(1));
  const clamp = (v: number, half: number, size: number) => Math.min(size - half - 0.08, Math.max(half + 0.08, v));
  for (const [x, z] of candidates) {
    const at: Point = [clamp(x, piece.u, floor.width), clamp(z, piece.d, floor.depth)];
    if (good(at)) return at;
  }
  return null;
}
