import { describe, expect, it } from 'vitest';
import type { StampLogEntry } from '../../../../web/economy/stamp-ledger';
import { countAt } from '../../../../web/features/purchases/stamp-display';
import { toastHeadline, toastTotal } from '../../../../web/features/purchases/stamp-toast-text';

const entry = (kind: StampLogEntry['kind'], stamps: number, detail?: string): StampLogEntry => ({ t: 0, kind, stamps, ...(detail ? { detail } : {}) });

describe('the stamp toast', () => {
  it.each([
    ['one job', [entry('job_done', 3, 'Fix the cart')], '+3 stamps', 'Job done'],
    ['a trophy names itself', [entry('trophy', 5, 'First order')], '+5 stamps', 'New trophy: First order'],
    ['a season piece names itself', [entry('season_piece', 1, 'Scarecrow')], '+1 stamp', 'New for the season: Scarecrow'],
    ['a trophy without a name reads as its rule', [entry('trophy', 5)], '+5 stamps', 'New trophy'],
    ['three earnings: the sum, the first and 2 more',
      [entry('first_order', 1), entry('record_day', 10), entry('trophy', 5, 'Record day')], '+16 stamps', 'First order of the day and 2 more'],
  ])('%s', (_name, entries, total, headline) => {
    expect(toastTotal(entries)).toBe(total);
    expect(toastHeadline(entries)).toBe(headline);
  });
});

describe('the stamp count', () => {
  it.each([
    [0, 10],
    [0.5, 28],
    [1, 30],
    [2, 30],
  ])('at %s of the way from 10 to 30 it shows %s (cubic ease-out)', (p, shown) => {
    expect(countAt(10, 30, p)).toBe(shown);
  });
});
