// The ground outside the shop: the two strips where outdoor things stand, their heights, and
// the footprints of the things already standing there.
import { type LayoutState, type OutdoorBox } from './layoutState';
import type { Point } from './layoutTables';

export const streetLevel = -0.62;

export interface OutdoorStrip {
  x0: number;
  x1: number;
  z0: number;
  z1: number;
  y: number;
  side: boolean;
}

export function outdoorStrips(layout: LayoutState): OutdoorStrip[] {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  return [
    { x0: w + 0.22, x1: w + 3.88, z0: 0.02, z1: d + 0.02, y: 0.012, side: true },
    { x0: -4, x1: w + 4, z0: d + 0.47, z1: d + 1.33, y: -0.36, side: false },
  ];
}

export function isOutdoors(layout: LayoutState, x: number, z: number): boolean {
  return x < 0 || z < 0 || x > layout.shopWidth || z > layout.shopDepth;
}

const inside = (v: number, low: number, high: number) => v >= low && v <= high;

export function groundHeight(layout: LayoutState, x: number, z: number): number {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  if (inside(x, 0, w) && inside(z, 0, d)) return 0;
  if ((inside(x, -3.9, -0.2) || inside(x, w + 0.2, w + 3.9)) && inside(z, -0.05, d + 0.05)) return 0.012;
  if (inside(x, -4.15, w + 4.15) && inside(z, -0.45, d + 0.45)) return -0.065;
  if (inside(x, -5.1, w + 5.1) && inside(z, -1.25, d + 1.35)) return -0.36;
  return streetLevel;
}

export interface Range {
  x: [number, number];
  z: [number, number];
}

/** Where on each strip the centre of a thing of size w × d (footprint fw × fd) may stand. */
export function allowedRanges(layout: LayoutState, w: number, d: number, foot?: Point): Range[] {
  const [fw, fd] = foot ?? [0.8 * w, 0.8 * d];
  const hx = Math.min(w, fw) / 2;
  const hz = Math.min(d, fd) / 2;
  const ranges: Range[] = [];
  for (const strip of outdoorStrips(layout)) {
    let x0 = strip.x0 + hx;
    const x1 = strip.x1 - hx;
    let z0 = strip.z0 + hz;
    const z1 = strip.z1 - hz;
    if (strip.side) x0 = Math.max(x0, layout.shopWidth + w / 2 - 0.12);
    else z0 = Math.max(z0, layout.shopDepth + d / 2 - 0.12);
    if (x0 <= x1 && z0 <= z1) ranges.push({ x: [x0, x1], z: [z0, z1] });
  }
  return ranges;
}

const clamp = (v: number, [low, high]: [number, number]) => Math.min(high, Math.max(low, v));

/** The nearest place on the strips for a thing of that size. */
export function nearestOutdoorPoint(layout: LayoutState, x: number, z: number, w: number, d: number, foot?: Point): Point {
  let best: Point | null = null;
  let bestDistance = Infinity;
  for (const range of allowedRanges(layout, w, d, foot)) {
    const p: Point = [clamp(x, range.x), clamp(z, range.z)];
    const distance = Math.hypot(p[0] - x, p[1] - z);
    if (distance < bestDistance) {
      best = p;
      bestDistance = distance;
    }
  }
  if (best) return best;
  const side = outdoorStrips(layout)[0]!;
  return [Math.max((side.x0 + side.x1) / 2, layout.shopWidth + w / 2 - 0.12), clamp(z, [side.z0, side.z1])];
}

export function setOutdoorBox(layout: LayoutState, id: string, box: OutdoorBox | null): void {
  if (box) layout.outdoorBoxes.set(id, box);
  else layout.outdoorBoxes.delete(id);
}

export function clearOutdoorBoxes(layout: LayoutState): void {
  layout.outdoorBoxes.clear();
}

// The street's two birds perch here; nothing may stand on them.
function perches(layout: LayoutState): Point[] {
  return [[7.3, layout.shopDepth + 1], [7.85, layout.shopDepth + 0.8]];
}

function distanceToBox([px, pz]: Point, b: OutdoorBox): number {
  const dx = Math.max(b.x0 - px, 0, px - b.x1);
  const dz = Math.max(b.z0 - pz, 0, pz - b.z1);
  return Math.hypot(dx, dz);
}

/** A footprint overlaps no other thing's (widened by the gap) and keeps off the perches. */
export function outdoorBoxFree(layout: LayoutState, id: string, box: OutdoorBox, gap = 0.08): boolean {
  for (const [other, b] of layout.outdoorBoxes) {
    if (other === id) continue;
    if (box.x0 < b.x1 + gap && box.x1 > b.x0 - gap && box.z0 < b.z1 + gap && box.z1 > b.z0 - gap) return false;
  }
  return perches(layout).every((p) => distanceToBox(p, box) > 0.15);
}

const boxAt = (x: number, z: number, w: number, d: number): OutdoorBox => ({ x0: x - w / 2, x1: x + w / 2, z0: z - d / 2, z1: z + d / 2 });

/** Null when the thing's footprint is free where it is, else the nearest free place or null. */
export function findOutdoorSpot(layout: LayoutState, id: string, x: number, z: number, w: number, d: number, foot?: Point): Point | null {
  const [fw, fd] = foot ?? [0.8 * w, 0.8 * d];
  if (outdoorBoxFree(layout, id, boxAt(x, z, fw, fd))) return null;
  let best: Point | null = null;
  let bestDistance = Infinity;
  for (const range of allowedRanges(layout, w, d, foot)) {
    for (let gx = Math.ceil(range.x[0] / 0.125) * 0.125; gx <= range.x[1] + 1e-9; gx += 0.125) {
      for (let gz = Math.ceil(range.z[0] / 0.125) * 0.125; gz <= range.z[1] + 1e-9; gz += 0.125) {
        const distance = Math.hypot(gx - x, gz - z);
        if (distance >= bestDistance) continue;
        if (!outdoorBoxFree(layout, id, boxAt(gx, gz, fw, fd))) continue;
        best = [gx, gz];
        bestDistance = distance;
      }
    }
  }
  return best;
}
