import { describe, expect, it } from 'vitest';
import type { Balance } from '../../../web/service/account';
import { balanceFromUsage, emptyBalance, usageMetaOf, utcMidnightOf } from '../../../web/service/usage-balance';

const meta = (usage: unknown) => ({ 'pellax/usage': usage });
const previous: Balance = {
  allowance: 500, used: 100, extra: 40, resetsOn: Date.UTC(2026, 2, 1), freeResets: 3, freeResetsExpire: Date.UTC(2026, 11, 31), known: true,
};

describe('a balance from the usage', () => {
  it.each([
    ['every member', {
      limit: 1000, used: 250, extra_left: 75, resets_on: '2026-04-01T00:00:00Z', free_resets: 2, free_resets_expire: '2026-12-31',
    }, null, {
      allowance: 1000, used: 250, extra: 75, resetsOn: Date.UTC(2026, 3, 1), freeResets: 2, freeResetsExpire: Date.UTC(2026, 11, 31), known: true,
    }],
    ['only limit and used, nothing before', { limit: 1000, used: 250 }, null, {
      allowance: 1000, used: 250, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true,
    }],
    ['only limit and used, the rest kept from before', { limit: 1000, used: 250 }, previous, {
      ...previous, allowance: 1000, used: 250,
    }],
    ['dates that are not dates, kept from before', {
      limit: 10, used: 1, resets_on: 'soon', free_resets_expire: '2026-02-30', extra_left: 'many', free_resets: null,
    }, previous, { ...previous, allowance: 10, used: 1 }],
    ['a time of day inside the date counts from midnight UTC', { limit: 10, used: 1, resets_on: '2026-04-01T23:59:00+09:00' }, null, {
      allowance: 10, used: 1, extra: 0, resetsOn: Date.UTC(2026, 3, 1), freeResets: -1, freeResetsExpire: null, known: true,
    }],
    ['a free reset count of 0 is kept', { limit: 10, used: 10, free_resets: 0 }, previous, { ...previous, allowance: 10, used: 10, freeResets: 0 }],
  ])('%s', (_label, usage, before, expected) => {
    expect(balanceFromUsage(meta(usage), before)).toEqual(expected);
  });

  it.each([
    ['no usage', {}],
    ['usage that is not an object', meta('lots')],
    ['a usage list', meta([1, 2])],
    ['a limit that is not a number', meta({ limit: '1000', used: 2 })],
    ['no used count', meta({ limit: 1000 })],
    ['an endless limit', meta({ limit: Infinity, used: 2 })],
    ['no metadata', null],
  ])('is none for %s', (_label, given) => {
    expect(balanceFromUsage(given, previous)).toBeNull();
  });

  it('reads the usage member only from an object', () => {
    expect(usageMetaOf(meta({ limit: 1 }))).toEqual({ limit: 1 });
    expect(usageMetaOf([meta({ limit: 1 })])).toBeNull();
    expect(usageMetaOf('x')).toBeNull();
  });

  it.each([
    ['2026-01-31', Date.UTC(2026, 0, 31)],
    ['2024-02-29', Date.UTC(2024, 1, 29)],
    ['2026-02-29', null],
    ['2026-13-01', null],
    ['26-01-01', null],
    [20260101, null],
  ])('midnight UTC of %j', (value, expected) => {
    expect(utcMidnightOf(value)).toBe(expected);
  });

  it('starts empty and unknown', () => {
    expect(emptyBalance()).toEqual({ allowance: 0, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: false });
  });
});
