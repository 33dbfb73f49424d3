// Building work as the Shop drawer lists it (two strips of floor and the upper floor), and
// where people land when the floor they stood on is taken out.
import { canGrow, canShrink, paidAhead, type StripKind } from '../layout/building';
import type { LayoutState } from '../layout/layoutState';
import type { Point } from '../layout/layoutTables';
import { freeFloorPoint } from '../paths/spots';

export type WorkId = 'tiles-wide' | 'tiles-deep' | 'upstairs';
export const workIds: readonly WorkId[] = ['tiles-wide', 'tiles-deep', 'upstairs'];

export interface WorkEntry {
  id: WorkId;
  name: string;
  group: 'Building';
  price: number;
  owned: false;
  building: true;
  note: string;
  done?: string;
  removal?: { label: string; ask: string; note: string };
}

const names: Record<WorkId, string> = { 'tiles-wide': 'Floor tiles: wider shop', 'tiles-deep': 'Floor tiles: deeper shop', upstairs: 'Upper floor' };
const size = (w: number, d: number) => `${w} × ${d}`;
export const stripOf = (id: WorkId): StripKind => (id === 'tiles-wide' ? 'wide' : 'deep');

export function workEntry(layout: LayoutState, id: WorkId): WorkEntry {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const base = { id, name: names[id], group: 'Building' as const, price: 150, owned: false as const, building: true as const };
  if (id === 'upstairs') {
    if (layout.upstairs) {
      return {
        ...base, done: 'Built', note: 'Carry accessories up and down while arranging.',
        removal: { label: 'Remove', ask: 'Take out the upper floor?', note: 'Its stairs go too. Everything upstairs moves down to clear floor. Building it again is free.' },
      };
    }
    if (layout.paid.up) return { ...base, price: 0, note: 'Already paid for. Builds the second storey and its stairs again.' };
    return { ...base, note: 'A second storey with stairs, for your accessories.' };
  }
  const kind = stripOf(id);
  const t = canGrow(layout, kind);
  const r = canShrink(layout, kind);
  const bigger = kind === 'wide' ? size(w + 1, d) : size(w, d + 1);
  const smaller = kind === 'wide' ? size(w - 1, d) : size(w, d - 1);
  const removal = r > 0 ? { removal: { label: 'Remove a strip', ask: `Take out ${r} tiles?`, note: `The shop becomes ${smaller}. Anything on them moves to clear floor. Laying them again is free.` } } : {};
  if (t > 0 && paidAhead(layout, kind)) return { ...base, price: 0, note: `${t} tiles, already paid for. Makes the shop ${bigger} again.`, ...removal };
  if (t > 0) return { ...base, price: 4 * t, note: `${t} tiles, 4 credits each. Makes the shop ${bigger}.`, ...removal };
  return { ...base, price: 0, done: 'Largest size', note: `The shop is ${size(w, d)} tiles.`, ...removal };
}

export const workEntries = (layout: LayoutState): WorkEntry[] => workIds.map((id) => workEntry(layout, id));

/** Where someone whose floor went lands: its place kept inside, or the nearest free point round it. */
export function landingPoint(layout: LayoutState, x: number, z: number): Point {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const inside = (px: number, pz: number): Point => [Math.min(w - 0.6, Math.max(0.6, px)), Math.min(d - 0.6, Math.max(0.6, pz))];
  let at = inside(x, z);
  if (freeFloorPoint(layout, at[0], at[1], 0)) return at;
  const cx = x - 0.6;
  const cz = z - 0.6;
  for (let k = 0; k < 12; k++) {
    at = inside(cx + 0.5 * k * Math.cos(1.2 * k), cz + 0.5 * k * Math.sin(1.2 * k));
    if (freeFloorPoint(layout, at[0], at[1], 0)) return at;
  }
  return at;
}
