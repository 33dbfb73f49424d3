// One line on a single visit for the visitor profile: why the shopper left, or what stands
// out while they are still in the shop.
import type { ShopperEvent } from './events';

export interface VisitSummary {
  label: string;
  text: string;
}

const quoted = (value: unknown, otherwise: string) => (typeof value === 'string' && value.trim() ? `“${value}”` : otherwise);

function lastOf(events: readonly ShopperEvent[], kind: string): ShopperEvent | undefined {
  for (let i = events.length - 1; i >= 0; i--) if (events[i]?.activity === kind) return events[i];
  return undefined;
}

function cartCount(events: readonly ShopperEvent[]): number {
  let n = 0;
  for (const e of events) {
    if (e.activity === 'add_to_cart') n++;
    else if (e.activity === 'remove_from_cart') n = Math.max(0, n - 1);
    else if (e.activity === 'order') n = 0;
  }
  return n;
}

/** The visit's summary, or null when there is nothing to say. */
export function visitSummary(events: readonly ShopperEvent[], left: boolean): VisitSummary | null {
  if (events.length === 0) return null;
  const label = left ? 'Why they left' : 'What stands out';
  const has = (kind: string) => events.some((e) => e.activity === kind);
  const say = (leftText: string, stayText: string | null = leftText) => {
    const text = left ? leftText : stayText;
    return text === null ? null : { label, text };
  };

  if (has('order')) return say('They bought, and left with their order.', 'They have placed an order.');
  const soldOut = lastOf(events, 'sold_out');
  if (soldOut && !has('back_in_stock')) {
    const product = quoted(soldOut.product, 'a product');
    return say(`They wanted ${product}, and it is sold out.`, `They want ${product}, and it is sold out.`);
  }
  const empty = lastOf(events, 'no_results');
  if (empty) return say(`They searched ${quoted(empty.query, 'for something')} and found nothing.`);
  const broken = lastOf(events, 'not_found');
  if (broken) {
    const path = typeof broken.path === 'string' && broken.path ? ` (${broken.path})` : '';
    return say(`They landed on a broken link${path}.`);
  }
  if (has('rage_click')) return say('They clicked something several times and it did not respond.');
  if (has('checkout')) return say('They reached checkout and left without paying.', 'They are at checkout and have not paid yet.');
  const inCart = cartCount(events);
  if (inCart > 0) {
    const n = inCart === 1 ? 'a product' : `${inCart} products`;
    return say(`They left with ${n} still in the cart.`, `They have ${n} in the cart and have not checked out.`);
  }
  if (has('remove_from_cart')) return say('They put something in the cart, then took it out again.');
  // Different products seen; a view that names none counts on its own.
  const views = new Set(events.filter((e) => e.activity === 'product_view').map((e, i) => e.handle || e.product || `#${i}`)).size;
  if (views === 0) return say(events.length <= 3 ? 'They looked at the first page and left.' : 'They browsed without opening a product.', null);
  return say(`They looked at ${views === 1 ? 'one product' : `${views} products`} and left without adding any to the cart.`, null);
}
