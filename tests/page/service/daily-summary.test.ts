import { describe, expect, it } from 'vitest';
import { parseDailySummary } from '../../../web/service/daily-summary';
import { DailySummaryCache, dayBefore } from '../../../web/service/daily-summary-cache';
import { memoryStorage } from '../../../web/settings/storage';

const base = { date: '2026-07-01' };

describe('parseDailySummary', () => {
  it.each([
    ['a date without leading zeros', { date: '2026-7-1' }],
    ['no date', { store: 'x' }],
    ['a date with a time', { date: '2026-07-01T00:00' }],
    ['a numeric date', { date: 20260701 }],
    ['a list', [base]],
    ['nothing', null],
  ])('refuses %s', (_why, answer) => {
    expect(parseDailySummary(answer)).toBeNull();
  });

  it('fills the missing parts with their empty forms', () => {
    expect(parseDailySummary(base)).toEqual({
      store: '', date: '2026-07-01', generated_at: '', yesterday: null, today_so_far: null, totals: null,
      most_wanted: [], findings: [], new_products: [], stock: [], reviews: null, connected_since: null, promotion: null,
    });
  });

  it.each([
    ['a best day above the all-time orders is dropped', { orders_all_time: 10, best_day: { date: '2026-06-01', orders: 12 } }, null],
    ['a best day at the all-time orders stays', { orders_all_time: 12, best_day: { date: '2026-06-01', orders: 12 } }, { date: '2026-06-01', orders: 12 }],
    ['a best day stays when the all-time orders are unknown', { best_day: { date: '2026-06-01', orders: 12 } }, { date: '2026-06-01', orders: 12 }],
  ])('%s', (_why, totals, best) => {
    const s = parseDailySummary({ ...base, totals });
    expect(s?.totals).not.toBeNull();
    expect(s?.totals?.best_day).toEqual(best);
  });

  it('reads the day figures, numbers only', () => {
    const s = parseDailySummary({ ...base, yesterday: { visitors: 5, carts: '2', orders: Infinity, revenue: 12.5 }, today_so_far: 'x' });
    expect(s?.yesterday).toEqual({ visitors: 5, carts: 0, orders: 0, revenue: 12.5 });
    expect(s?.today_so_far).toBeNull();
  });

  it.each([
    ['most_wanted', 9, (i: number) => ({ handle: `h${i}`, title: `T${i}` }), { handle: '', title: 'x' }],
    ['findings', 10, (i: number) => ({ kind: 'sold_out', key: `k${i}`, visitors: i }), { kind: 'cart_stall', key: 'k', visitors: 3 }],
    ['new_products', 3, (i: number) => ({ handle: `h${i}`, title: `T${i}` }), { handle: 'h', title: '  ' }],
    ['stock', 10, (i: number) => ({ handle: `h${i}`, level: 'thin' }), { handle: 'h', level: 'low' }],
  ] as const)('%s keeps the first %i good elements, skipping bad ones first', (field, limit, good, bad) => {
    const list = [bad, 'text', null, ...Array.from({ length: limit + 3 }, (_, i) => good(i))];
    const s = parseDailySummary({ ...base, [field]: list }) as unknown as Record<string, Array<Record<string, unknown>>>;
    expect(s[field]).toHaveLength(limit);
    expect(Object.values(s[field]?.[0] ?? {})).toContain(Object.values(good(0))[1]);
  });

  it('gives stock without a title the handle as title', () => {
    expect(parseDailySummary({ ...base, stock: [{ handle: 'boot', level: 'empty' }] })?.stock).toEqual([{ handle: 'boot', title: 'boot', level: 'empty' }]);
  });

  it.each([
    [280, 280],
    [300, 280],
    [12, 12],
  ])('a five-star review of %i characters keeps %i', (length, kept) => {
    const text = 'a'.repeat(length - 1) + 'z';
    const s = parseDailySummary({ ...base, reviews: { average: 4.5, count: 3, newest_five_star: { text } } });
    expect(s?.reviews?.newest_five_star?.text).toHaveLength(kept);
    expect(s?.reviews?.newest_five_star?.product_title).toBe('');
  });

  it.each([
    [{ average: 4.5, count: 'many' }, null],
    [{ average: 4.5, count: 2, newest_five_star: { text: ' ' } }, { average: 4.5, count: 2, newest_five_star: null }],
  ])('reviews %j read as %j', (reviews, want) => {
    expect(parseDailySummary({ ...base, reviews })?.reviews).toEqual(want);
  });

  it('reads the promotion only with a name', () => {
    expect(parseDailySummary({ ...base, promotion: { ends_at: '2026-07-02' } })?.promotion).toBeNull();
    expect(parseDailySummary({ ...base, promotion: { name: 'Summer', ends_at: 4 } })?.promotion).toEqual({ name: 'Summer', ends_at: null });
  });
});

describe('the kept summary', () => {
  const day = 86_400_000;
  const now = Date.UTC(2026, 6, 3, 12);
  function cache(storage = memoryStorage(), clock = { now }) {
    return new DailySummaryCache({ storage, now: () => clock.now });
  }

  it('is saved with its time and loaded again checked', () => {
    const storage = memoryStorage();
    expect(cache(storage).save('shop', { date: '2026-07-02', store: 'shop' })?.date).toBe('2026-07-02');
    const again = cache(storage);
    expect(again.load('shop')?.store).toBe('shop');
    expect(again.keptAt()).toBe(now);
    expect(cache(storage).load('other')).toBeNull();
  });

  it('keeps nothing of a refused answer and keeps the summary it had', () => {
    const c = cache();
    c.save('shop', { date: '2026-07-02' });
    expect(c.save('shop', { date: 'yesterday' })).toBeNull();
    expect(c.get()?.date).toBe('2026-07-02');
  });

  it.each([
    ['a cache without a time', { summary: { date: '2026-07-02' } }],
    ['a cache whose summary no longer passes', { at: 5, summary: { date: '2026-7-2' } }],
  ])('refuses %s', (_why, stored) => {
    const storage = memoryStorage();
    storage.setItem('vantor.daily.v1.shop', JSON.stringify(stored));
    expect(cache(storage).load('shop')).toBeNull();
  });

  it.each([
    ['nothing kept', null, null, 0, true],
    ['kept from the day before yesterday', '2026-07-01', null, 0, true],
    ['kept from yesterday, an allowance of 200', '2026-07-02', { allowance: 200, used: 0 }, 5 * 3_600_000, false],
    ['kept from yesterday, no balance', '2026-07-02', null, 5 * 3_600_000, false],
    ['plentiful credits, 4 h old', '2026-07-02', { allowance: 300, used: 149 }, 4 * 3_600_000, true],
    ['plentiful credits, just under 4 h old', '2026-07-02', { allowance: 300, used: 149 }, 4 * 3_600_000 - 1, false],
    ['half the allowance used', '2026-07-02', { allowance: 300, used: 150 }, 5 * 3_600_000, false],
  ])('dailySummaryDue with %s: %s', (_why, date, balance, age, due) => {
    const c = cache();
    if (date) c.save('shop', { date });
    expect(c.due('2026-07-03', balance, now + age)).toBe(due);
  });

  it('dayBefore crosses months and years', () => {
    expect(dayBefore('2026-03-01')).toBe('2026-02-28');
    expect(dayBefore('2027-01-01')).toBe('2026-12-31');
  });

  it('reads new products with pictures, stock and reviews', () => {
    const c = cache();
    c.save('shop', {
      date: '2026-07-02',
      new_products: [{ handle: 'a', title: 'A', image: 'http://x/a.png' }, { handle: 'b', title: 'B', image: 'https://x/b.png' }],
      stock: [{ handle: 'boot', level: 'thin' }],
      reviews: { average: 4.8, count: 10, newest_five_star: { text: 'Lovely', product_title: 'Boot' } },
    });
    expect(c.newProducts()).toEqual([{ key: 'b', title: 'B', image: 'https://x/b.png' }]);
    expect(c.stockLevelOf('boot', new Set())).toBe('thin');
    expect(c.stockLevelOf('boot', new Set(['boot']))).toBe('empty');
    expect(c.stockLevelOf('hat', new Set())).toBeNull();
    expect(c.reviews()).toEqual({ average: 4.8, count: 10, newest: { text: 'Lovely', product: 'Boot' } });
  });

  it('takes the connection date at local noon, else remembers the first time it saw the store', () => {
    const storage = memoryStorage();
    const clock = { now };
    const c = cache(storage, clock);
    c.save('shop', { date: '2026-07-02', connected_since: '2025-02-03T08:00:00Z' });
    expect(c.connectedSince('shop')).toBe(new Date(2025, 1, 3, 12).getTime());
    const fresh = cache(storage, clock);
    expect(fresh.connectedSince('shop')).toBe(now);
    clock.now = now + day;
    expect(fresh.connectedSince('shop')).toBe(now);
    expect(fresh.connectedSince(null)).toBeNull();
  });

  it('reads the promotion: today’s, else the summary’s until it ends', () => {
    const clock = { now };
    const c = cache(memoryStorage(), clock);
    c.save('shop', { date: '2026-07-02', promotion: { name: 'Summer', ends_at: new Date(now + day).toISOString() } });
    expect(c.currentPromotion({ promo: 'Flash' })).toBe('Flash');
    expect(c.currentPromotion({ promo: null })).toBe('Summer');
    clock.now = now + 2 * day;
    expect(c.currentPromotion({ promo: null })).toBeNull();
  });
});
