// Building work: the floor grows and shrinks in strips, and the upper floor is one step.
// What was paid for stays paid, so laying a strip again is free.
import { maxDepth, maxWidth, minDepth, minWidth } from './layoutTables';
import { changed, layout } from './layoutState';

export type StripKind = 'wide' | 'deep';

const bayColumn = () => (layout.bay ? 1 : 0);

/** Tiles the next strip would add, or 0 when the floor cannot grow that way. */
export function canGrow(kind: StripKind): number {
  if (kind === 'wide') return layout.shopWidth < (layout.bay ? maxWidth : maxWidth - 1) ? layout.shopDepth : 0;
  return layout.shopDepth < maxDepth ? layout.shopWidth : 0;
}

export function grow(kind: StripKind): boolean {
  if (!canGrow(kind)) return false;
  if (kind === 'wide') layout.shopWidth += 1;
  else layout.shopDepth += 1;
  layout.paid.w = Math.max(layout.paid.w, layout.shopWidth - bayColumn());
  layout.paid.d = Math.max(layout.paid.d, layout.shopDepth);
  changed();
  return true;
}

export function paidAhead(kind: StripKind | 'upstairs'): boolean {
  if (kind === 'upstairs') return layout.paid.up;
  if (kind === 'wide') return layout.shopWidth - bayColumn() < layout.paid.w;
  return layout.shopDepth < layout.paid.d;
}

/** Tiles the strip to take out holds, or 0. */
export function canShrink(kind: StripKind): number {
  if (kind === 'wide') return layout.shopWidth - bayColumn() > minWidth ? layout.shopDepth : 0;
  return layout.shopDepth > minDepth ? layout.shopWidth : 0;
}

export function shrink(kind: StripKind): boolean {
  if (!canShrink(kind)) return false;
  if (kind === 'wide') layout.shopWidth -= 1;
  else layout.shopDepth -= 1;
  changed();
  return true;
}

export function hasUpstairs(): boolean {
  return layout.upstairs;
}

export function addUpstairs(): void {
  layout.upstairs = true;
  layout.paid.up = true;
  if (!layout.bay) {
    layout.shopWidth = Math.min(maxWidth, layout.shopWidth + 1);
    layout.bay = true;
  }
  changed();
}

/** Takes the upper floor away; answers what stood on it. */
export function removeUpstairs(): { pieces: number[]; things: string[] } {
  const stood = layout.upstairs ? { pieces: [...layout.upPieces], things: [...layout.up] } : { pieces: [], things: [] };
  layout.upstairs = false;
  layout.up.clear();
  layout.upPieces.clear();
  if (layout.bay) {
    layout.shopWidth -= 1;
    layout.bay = false;
  }
  changed();
  return stood;
}

/** Undoes a refunded payment; answers how many steps must now be taken out. */
export function refundWork(kind: StripKind | 'upstairs'): number {
  let steps: number;
  if (kind === 'upstairs') {
    layout.paid.up = false;
    steps = layout.upstairs ? 1 : 0;
  } else if (kind === 'wide') {
    layout.paid.w = Math.max(minWidth, layout.paid.w - 1);
    steps = Math.max(0, layout.shopWidth - bayColumn() - layout.paid.w);
  } else {
    layout.paid.d = Math.max(minDepth, layout.paid.d - 1);
    steps = Math.max(0, layout.shopDepth - layout.paid.d);
  }
  changed();
  return steps;
}
