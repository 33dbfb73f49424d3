// Which bulbs of the garland are lit: one per shopper in the shop, from the middle outward,
// the two middle bulbs first and the left one of each pair before the right.
export const garlandBulbs = 14;
/** Lit outside a display pass, where no live count is known. */
export const garlandSampleLit = 6;

/** Bulb indices (0-based, left to right) in the order they light. */
export function garlandOrder(total = garlandBulbs): number[] {
  const order: number[] = [];
  const leftMiddle = Math.floor((total - 1) / 2);
  for (let step = 0; order.length < total; step++) {
    const left = leftMiddle - step;
    const right = total - 1 - leftMiddle + step;
    if (left >= 0) order.push(left);
    if (right < total && right !== left) order.push(right);
  }
  return order;
}

export function garlandLit(present: number, total = garlandBulbs): boolean[] {
  const n = Math.min(total, Math.max(0, Math.floor(Number.isFinite(present) ? present : 0)));
  const lit = new Array<boolean>(total).fill(false);
  for (const i of garlandOrder(total).slice(0, n)) lit[i] = true;
  return lit;
}
