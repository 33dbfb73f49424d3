// What the page has shown since it loaded: carts, orders, revenue and events per kind.
// Never saved; a reload starts from zero.
import type { ShopperEvent } from '../../service/events';

export interface ShownCounts {
  carts: number;
  orders: number;
  revenue: number;
}

export const newShownCounts = (): ShownCounts => ({ carts: 0, orders: 0, revenue: 0 });

export function countShown(counts: ShownCounts, kindCounts: Map<string, number>, event: ShopperEvent): void {
  if (event.activity === 'add_to_cart') counts.carts += 1;
  if (event.activity === 'order') {
    counts.orders += 1;
    const amount = typeof event.amount === 'number' && Number.isFinite(event.amount) ? event.amount : 0;
    counts.revenue += amount;
  }
  kindCounts.set(event.activity, (kindCounts.get(event.activity) ?? 0) + 1);
}
