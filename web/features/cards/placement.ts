// Where the floating cards go: pure rules over sizes and the window, so they can be
// checked without a browser.

export interface Point { x: number; y: number }
export interface Size { width: number; height: number }
export interface Box { left: number; top: number; right: number; bottom: number }

const clamp = (v: number, lo: number, hi: number) => Math.max(lo, Math.min(hi, v));

/** The hover tag: centred above the point, 8px inside the window, never above 8px. */
export function placeHoverTag(point: Point, size: Size, viewport: Size): { left: number; top: number } {
  const left = clamp(point.x - size.width / 2, 8, Math.max(8, viewport.width - 8 - size.width));
  const top = Math.max(8, point.y - 18 - size.height);
  return { left, top };
}

/** The station or thing card beside a box (or a point), 12px inside the window. */
export function placeStationCard(point: Point, box: Box | null, size: Size, viewport: Size): { left: number; top: number } {
  let centre = point.x;
  if (box) {
    const l = clamp(box.left, 0, viewport.width);
    const r = clamp(box.right, 0, viewport.width);
    if (r > l) centre = (l + r) / 2;
  }
  const left = clamp(centre - size.width / 2, 12, Math.max(12, viewport.width - 12 - size.width));
  const lowest = viewport.height - 12 - size.height;
  let top: number;
  if (box && box.top - 12 - size.height >= 84) top = box.top - 12 - size.height;
  else if (box && box.bottom + 12 + size.height <= viewport.height - 12) top = box.bottom + 12;
  else if (point.y - 16 - size.height >= 84) top = point.y - 16 - size.height;
  else top = Math.min(point.y + 20, lowest);
  return { left, top };
}

/** The thing tip: right of and below the pointer, flipping near the edges and away from the bar it keeps clear of. */
export function placeThingTip(point: Point, size: Size, viewport: Size, avoid: Box | null): { left: number; top: number } {
  let left = point.x + 16;
  let top = point.y + 20;
  if (left + size.width > viewport.width - 8) left = point.x - 12 - size.width;
  if (top + size.height > viewport.height - 8) top = point.y - 12 - size.height;
  if (avoid) {
    const covers = left < avoid.right + 6 && left + size.width > avoid.left - 6 && top < avoid.bottom + 6 && top + size.height > avoid.top - 6;
    if (covers) top = Math.min(top, avoid.top - 6 - size.height, point.y - 12 - size.height);
  }
  return { left: Math.max(8, left), top: Math.max(8, top) };
}
