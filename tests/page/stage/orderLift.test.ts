import { describe, expect, it } from 'vitest';
import { orderLift } from '../../../web/stage/core/orderMoment';

describe('the order flash', () => {
  it.each([
    ['before the order', -0.01, 0],
    ['at the order', 0, 0],
    ['halfway up', 0.06, 0.25],
    ['at its peak', 0.12, 1],
    ['halfway down', 0.82, 0.25],
    ['once it has faded', 1.52, 0],
    ['with no order yet', Infinity, 0],
    ['for a time that is not one', Number.NaN, 0],
  ])('is %s: orderLift(%s) = %s', (_when, since, lift) => {
    expect(orderLift(since)).toBeCloseTo(lift, 9);
  });
});
