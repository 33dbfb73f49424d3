import { describe, expect, it } from 'vitest';
import { statTexts } from '../../../../web/features/stats/stat-texts';

describe('the numbers’ texts', () => {
  it('groups counts and shows revenue as money, the same in the top bar and the small view', () => {
    expect(statTexts(1234, { carts: 5, orders: 1002, revenue: 12345.6 })).toEqual({
      's-visitors': '1,234', 's-carts': '5', 's-orders': '1,002', 's-revenue': '$12,346',
      'm-visitors': '1,234', 'm-orders': '1,002', 'm-revenue': '$12,346',
    });
  });
});
