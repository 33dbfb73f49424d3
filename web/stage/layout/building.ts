// Building work: the floor grows and shrinks in strips, and the upper floor is one step.
// What was paid for stays paid, so laying a strip again is free.
import { maxDepth, maxWidth, minDepth, minWidth } from './layoutTables';
import { changed, type LayoutState } from './layoutState';

export type StripKind = 'wide' | 'deep';

function bayColumn(layout: LayoutState): number {
  return layout.bay ? 1 : 0;
}

/** Tiles the next strip would add, or 0 when the floor cannot grow that way. */
export function canGrow(layout: LayoutState, kind: StripKind): number {
  if (kind === 'wide') return layout.shopWidth < (layout.bay ? maxWidth : maxWidth - 1) ? layout.shopDepth : 0;
  return layout.shopDepth < maxDepth ? layout.shopWidth : 0;
}

export function grow(layout: LayoutState, kind: StripKind): boolean {
  if (!canGrow(layout, kind)) return false;
  if (kind === 'wide') layout.shopWidth += 1;
  else layout.shopDepth += 1;
  layout.paid.w = Math.max(layout.paid.w, layout.shopWidth - bayColumn(layout));
  layout.paid.d = Math.max(layout.paid.d, layout.shopDepth);
  changed(layout);
  return true;
}

export function paidAhead(layout: LayoutState, kind: StripKind | 'upstairs'): boolean {
  if (kind === 'upstairs') return layout.paid.up;
  if (kind === 'wide') return layout.shopWidth - bayColumn(layout) < layout.paid.w;
  return layout.shopDepth < layout.paid.d;
}

/**
 * Records one more step of the work as paid without building it (a purchase confirmed once the
 * floor could no longer take it), so building it later is free; answers false when everything
 * that can ever be built of it is paid already.
 */
export function payAhead(layout: LayoutState, kind: StripKind | 'upstairs'): boolean {
  if (kind === 'upstairs') {
    if (layout.paid.up) return false;
    layout.paid.up = true;
  } else if (kind === 'wide') {
    if (layout.paid.w >= maxWidth - 1) return false;
    layout.paid.w += 1;
  } else {
    if (layout.paid.d >= maxDepth) return false;
    layout.paid.d += 1;
  }
  changed(layout);
  return true;
}

/** Tiles the strip to take out holds, or 0. */
export function canShrink(layout: LayoutState, kind: StripKind): number {
  if (kind === 'wide') return layout.shopWidth - bayColumn(layout) > minWidth ? layout.shopDepth : 0;
  return layout.shopDepth > minDepth ? layout.shopWidth : 0;
}

export function shrink(layout: LayoutState, kind: StripKind): boolean {
  if (!canShrink(layout, kind)) return false;
  if (kind === 'wide') layout.shopWidth -= 1;
  else layout.shopDepth -= 1;
  changed(layout);
  return true;
}

export function hasUpstairs(layout: LayoutState): boolean {
  return layout.upstairs;
}

export function addUpstairs(layout: LayoutState): void {
  layout.upstairs = true;
  layout.paid.up = true;
  if (!layout.bay) {
    layout.shopWidth = Math.min(maxWidth, layout.shopWidth + 1);
    layout.bay = true;
  }
  changed(layout);
}

/** Takes the upper floor away; answers what stood on it. */
export function removeUpstairs(layout: LayoutState): { pieces: number[]; things: string[] } {
  const stood = layout.upstairs ? { pieces: [...layout.upPieces], things: [...layout.up] } : { pieces: [], things: [] };
  layout.upstairs = false;
  layout.up.clear();
  layout.upPieces.clear();
  if (layout.bay) {
    layout.shopWidth -= 1;
    layout.bay = false;
  }
  changed(layout);
  return stood;
}

/** Undoes a refunded payment; answers how many steps must now be taken out. */
export function refundWork(layout: LayoutState, kind: StripKind | 'upstairs'): number {
  let steps: number;
  if (kind === 'upstairs') {
    layout.paid.up = false;
    steps = layout.upstairs ? 1 : 0;
  } else if (kind === 'wide') {
    layout.paid.w = Math.max(minWidth, layout.paid.w - 1);
    steps = Math.max(0, layout.shopWidth - bayColumn(layout) - layout.paid.w);
  } else {
    layout.paid.d = Math.max(minDepth, layout.paid.d - 1);
    steps = Math.max(0, layout.shopDepth - layout.paid.d);
  }
  changed(layout);
  return steps;
}
