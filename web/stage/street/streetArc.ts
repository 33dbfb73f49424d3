// The street's geometry: places along its arc, the house states and the built fronts' colours.
// Units are tiles; s runs along the street, t across it (from the house fronts to the road).

export const arcRadius = 40;
export const streetElevation = 0.56;
export const hoverLift = 0.07;
export const walkerSpeed = 0.85;
export const walkerLanes = [2.5, 3.05] as const;
export const laneTurn = 0.275;
export const pavement = { from: -2.1, to: 4.3, thick: 0.2, endRadius: 1 } as const;
export const road = { from: -2.35, to: 6.6, thick: 0.46, top: -0.14, endRadius: 1.25 } as const;
export const builtFront = { w: 2.8, h: 3.4, d: 2.4 } as const;

export interface StreetShape {
  pitch: number;
  end: number;
  cellHeight: number;
}

export function streetShape(models: boolean): StreetShape {
  return models ? { pitch: 4.6, end: 4.6, cellHeight: 125 } : { pitch: 3.7, end: 3.9, cellHeight: 80 };
}

/** A point of the street built around (cx, cz), with the yaw there. */
export function at(s: number, t: number, cx: number, cz: number): { x: number; z: number; yaw: number } {
  const a = s / arcRadius;
  const r = arcRadius - t;
  return { x: cx + arcRadius - r * Math.cos(a), z: cz + r * Math.sin(a), yaw: Math.PI / 2 + a };
}

/** Half the row of houses, and how far the sun's shadows must reach. */
export function streetSpan(n: number, shape: StreetShape): { half: number; reach: number } {
  const half = (n / 2) * shape.pitch;
  return { half, reach: Math.min(26, half + shape.end + 1.5) };
}

/** Slot i (the last, i = n, is the add plot) stands at s = half − i × pitch. */
export function slotS(i: number, half: number, pitch: number): number {
  return half - i * pitch;
}

export interface HouseState { grey: number; shade: number; glow: number }

/** 0 not seen yet, 1 nobody now, 2 visitors now. */
export const houseStates: Record<0 | 1 | 2, HouseState> = {
  2: { grey: 0, shade: 1, glow: 1 },
  1: { grey: 0.34, shade: 0.88, glow: 0.05 },
  0: { grey: 0.62, shade: 0.8, glow: 0 },
};

export function stateOf(visitors: number | null | undefined): 0 | 1 | 2 {
  if (visitors === null || visitors === undefined || !Number.isFinite(visitors)) return 0;
  return visitors > 0 ? 2 : 1;
}

/** What a house's label counts: "999+" above 999, "–" when never seen. */
export function countText(visitors: number | null | undefined): string {
  if (stateOf(visitors) === 0) return '–';
  const v = visitors as number;
  return v > 999 ? '999+' : String(Math.max(0, Math.round(v)));
}

export const fallbackFrontColours: ReadonlyArray<readonly [string, string]> = [
  ['#eeaa8a', '#86ad84'], ['#5c9a98', '#ead6b2'], ['#b59ad2', '#efd679'], ['#e5806a', '#9cc8e8'],
  ['#abcbaa', '#c47a5c'], ['#ecc77c', '#5c9a98'], ['#93b6dc', '#e88f78'], ['#dba0b4', '#8c6a9e'],
];

/** The walkers' loop: out along the first lane, a half turn, back along the second. */
export function walkerLoopLength(half: number): number {
  return 4 * (half + 2.9) + 0.55 * Math.PI;
}

/** Where on the loop (s, t) a walker is after d tiles, and which way it faces along s (+1 or -1). */
export function walkerAt(d: number, half: number): { s: number; t: number; dir: number; turn: number } {
  const L = 2 * (half + 2.9);
  const arc = Math.PI * laneTurn;
  const total = 2 * L + 2 * arc;
  let p = ((d % total) + total) % total;
  const mid = (walkerLanes[0] + walkerLanes[1]) / 2;
  if (p < L) return { s: -L / 2 + p, t: walkerLanes[0], dir: 1, turn: 0 };
  p -= L;
  if (p < arc) {
    const a = p / laneTurn;
    return { s: L / 2 + laneTurn * Math.sin(a), t: mid - laneTurn * Math.cos(a), dir: 1, turn: a };
  }
  p -= arc;
  if (p < L) return { s: L / 2 - p, t: walkerLanes[1], dir: -1, turn: 0 };
  p -= L;
  const a = p / laneTurn;
  return { s: -L / 2 - laneTurn * Math.sin(a), t: mid + laneTurn * Math.cos(a), dir: -1, turn: a };
}

/** The street's camera framing: target, view (half the up range) and wide. */
export function streetFraming(n: number, shape: StreetShape, tallestLabel: number, cx: number, cz: number): { target: [number, number, number]; view: number; wide: number } {
  const { half } = streetSpan(n, shape);
  const from = half + shape.end + 0.25;
  const to = n > 8 ? half - 7.5 * shape.pitch : -half - shape.end - 0.25;
  const e = streetElevation;
  let zMin = Infinity, zMax = -Infinity, upMin = Infinity, upMax = -Infinity;
  for (let k = 0; k < 9; k++) {
    const s = from + ((to - from) * k) / 8;
    for (const [t, h] of [[road.to, -0.7], [-2.35, tallestLabel + 3.1]] as const) {
      const p = at(s, t, cx, cz);
      zMin = Math.min(zMin, p.z);
      zMax = Math.max(zMax, p.z);
      const up = -p.x * Math.sin(e) + h * Math.cos(e);
      upMin = Math.min(upMin, up);
      upMax = Math.max(upMax, up);
    }
  }
  const upMid = (upMin + upMax) / 2;
  return { target: [(1.5 * Math.cos(e) - upMid) / Math.sin(e), 1.5, (zMin + zMax) / 2], view: (upMax - upMin) / 2, wide: (zMax - zMin) / 2 + 0.9 };
}
