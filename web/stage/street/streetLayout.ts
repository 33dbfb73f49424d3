// Where the street's pieces stand: the lots in their row, the road and pavement under them, the
// lamps, trees, benches and postbox along them, the walkers' starts on their loop and the mark
// before the active store. Pure numbers in the street's (s, t) terms; the drawing builds on them.
import { at, slotS, streetSpan, type StreetShape } from './streetArc';

export interface GroundPlace { x: number; z: number; yaw: number }

export interface LotPlace extends GroundPlace {
  s: number;
  /** The index of the house standing here, or null for the add plot. */
  house: number | null;
}

/** The n houses in their order from s = +half down the row, then the add plot at the far end. */
export function lotPlaces(n: number, shape: StreetShape, cx: number, cz: number): LotPlace[] {
  const { half } = streetSpan(n, shape);
  const places: LotPlace[] = [];
  for (let i = 0; i <= n; i++) {
    const s = slotS(i, half, shape.pitch);
    places.push({ ...at(s, 0, cx, cz), s, house: i < n ? i : null });
  }
  return places;
}

/** Where along s the road and the pavement run: a little past the row's ends, the road furthest. */
export function groundSpan(half: number, end: number): { road: [number, number]; pavement: [number, number] } {
  return { road: [-half - end - 0.25, half + end + 0.25], pavement: [-half - end, half + end] };
}

/** The joints across the paving (at t = pavingJointT), every 1.2 along the pavement. */
export const pavingJointT = 1.1;
export function pavingJoints(half: number, end: number): number[] {
  const out: number[] = [];
  for (let s = -half - end + 0.6; s < half + end; s += 1.2) out.push(s);
  return out;
}

/** The dashes down the road's middle (at t = roadDashT), one every 2.3. */
export const roadDashT = 5.55;
export function roadDashes(half: number, end: number): number[] {
  const out: number[] = [];
  for (let s = -half - end; s < half + end; s += 2.3) out.push(s);
  return out;
}

export type FurnitureKind = 'lamp' | 'tree' | 'bench' | 'postbox';

export interface FurniturePlace {
  kind: FurnitureKind;
  s: number;
  t: number;
  /** Turned this much beyond facing along the street. */
  turn: number;
  /** The piece's size against its usual one (trees differ). */
  scale: number;
}

/**
 * The street's furniture in the order it is put up. Up to four lamps and four trees stand in
 * the gaps between houses, alternating; benches by the first and the last of those trees; a
 * pair of trees beyond each end of the row (further out for the wider model houses); and a
 * lamp and the postbox past the add plot.
 */
export function streetFurniture(n: number, half: number, pitch: number, models: boolean): FurniturePlace[] {
  const out: FurniturePlace[] = [];
  const put = (kind: FurnitureKind, s: number, t: number, turn = 0, scale = 1) => out.push({ kind, s, t, turn, scale });
  const lamp = (s: number) => put('lamp', s, 3.85);
  const bench = (s: number) => put('bench', s, 3.8, Math.PI);
  let lamps = 0;
  const treePlaces: number[] = [];
  for (let k = 0; k < n; k++) {
    const s = half - (k + 0.5) * pitch;
    if (k % 2 === 0 && lamps < 4) { lamp(s); lamps += 1; }
    if (k % 2 === 1 && treePlaces.length < 4) { put('tree', s, -0.55, 0, 1.05); treePlaces.push(s); }
  }
  if (treePlaces.length) {
    bench(treePlaces[0]!);
    if (treePlaces.length > 1) bench(treePlaces[treePlaces.length - 1]!);
  } else bench(half + 2.1);
  const extra = models ? 0.75 : 0;
  for (const sign of [-1, 1]) {
    put('tree', sign * (half + 2.25 + extra), -0.35, 0, 1.12);
    put('tree', sign * (half + 2.95 + extra), 1.2, 0, 0.84);
  }
  if (!lamps) lamp(-half - 2);
  put('postbox', -half - 1.9, 3.7);
  return out;
}

/** How many walk the street: two more than its houses, at most six. */
export function walkerCount(n: number): number {
  return Math.min(6, n + 2);
}

/** How far along its loop walker e starts: evenly spread, each a little off its even place. */
export function walkerStart(e: number, count: number, loop: number): number {
  return ((e + 0.035 * ((37 * e) % 10)) / count) * loop;
}

/** Which of the shoppers' characters walker e is drawn as. */
export function walkerCharacter(e: number, characters: number): number {
  return (5 * e + 2) % characters;
}

/** The mark before the active store's lot, on the pavement in front of its door. */
export function markPlace(index: number, half: number, pitch: number, cx: number, cz: number): GroundPlace {
  return at(slotS(index, half, pitch), 0.38, cx, cz);
}
