// The texts of the numbers in the top bar and in the small view.
import { formatCount, formatMoney } from '../../ui/format';

/** What the shoppers acted out since the page loaded. */
export interface ShownTotals {
  carts: number;
  orders: number;
  revenue: number;
}

export type StatId = 's-visitors' | 's-carts' | 's-orders' | 's-revenue' | 'm-visitors' | 'm-orders' | 'm-revenue';

/** Every number by its element id: shoppers in the shop now, and what was shown since the page loaded. */
export function statTexts(visitors: number, shown: Readonly<ShownTotals>): Record<StatId, string> {
  const people = formatCount(visitors);
  const orders = formatCount(shown.orders);
  const revenue = formatMoney(shown.revenue);
  return {
    's-visitors': people,
    's-carts': formatCount(shown.carts),
    's-orders': orders,
    's-revenue': revenue,
    'm-visitors': people,
    'm-orders': orders,
    'm-revenue': revenue,
  };
}
