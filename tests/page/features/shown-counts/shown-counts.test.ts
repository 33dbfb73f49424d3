import { describe, expect, it } from 'vitest';
import { countShown, newShownCounts } from '../../../../web/features/shown-counts/shown-counts';
import type { ShopperEvent, Visitor } from '../../../../web/service/events';

const visitor = (extra: Partial<Visitor> = {}): Visitor => ({
  id: 'v1', name: null, email: null, returning: true, device: 'mobile', source: 'direct', vip: false, lifetimeSpend: 0,
  orders: 0, look: { skin: '#f3d2b4', hair: '#2d2a30', hairStyle: 0, top: '#5b7fbf', bottom: '#3d4a5c' },
  signedIn: true, factsKnown: false, ...extra,
});

describe('shown counts', () => {
  it('counts carts, orders, revenue and kinds', () => {
    const counts = newShownCounts();
    const kinds = new Map<string, number>();
    const ev = (activity: ShopperEvent['activity'], amount?: number): ShopperEvent =>
      ({ t: 0, visitor: visitor(), activity, ...(amount === undefined ? {} : { amount }) });
    for (const e of [ev('add_to_cart'), ev('add_to_cart'), ev('order', 120.98), ev('order'), ev('enter')]) countShown(counts, kinds, e);
    expect(counts).toEqual({ carts: 2, orders: 2, revenue: 120.98 });
    expect(Object.fromEntries(kinds)).toEqual({ add_to_cart: 2, order: 2, enter: 1 });
  });
});
