// Where the n-th shopper at a station stands: the station's own spots first, then rings
// further out from the look point, every other ring shifted sideways so heads do not line up.
import type { Point } from '../layout/layoutTables';

export const ringStep = 0.8;
export const ringShift = 0.4;

export function ringTarget(spots: readonly Point[], look: Point, a: number, width: number, depth: number): Point {
  const clampX = (x: number) => Math.min(width - 0.45, Math.max(0.55, x));
  const clampZ = (z: number) => Math.min(depth - 0.45, Math.max(0.55, z));
  const o = spots.length;
  if (o === 0) return [clampX(look[0]), clampZ(look[1])];
  const base = spots[a % o]!;
  const u = Math.floor(a / o);
  let fx = base[0] - look[0];
  let fz = base[1] - look[1];
  const length = Math.hypot(fx, fz) || 1;
  fx /= length;
  fz /= length;
  const m = u % 2 === 1 ? ringShift : 0;
  return [clampX(base[0] + ringStep * u * fx - m * fz), clampZ(base[1] + ringStep * u * fz + m * fx)];
}
