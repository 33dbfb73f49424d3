import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ShopperEvent } from '../../../web/service/events';
import { setStoreTimeZone } from '../../../web/service/store-clock';
import { TodayMemory, keptDays } from '../../../web/service/today-memory';
import { memoryStorage } from '../../../web/settings/storage';
import { event, visitor } from '../ui/fixtures';

const day = 86_400_000;
const t0 = Date.UTC(2026, 6, 1, 10); // 2026-07-01 10:00 UTC

beforeEach(() => setStoreTimeZone('UTC'));
afterEach(() => setStoreTimeZone(null));

function memory(storage = memoryStorage()) {
  const clock = { now: t0, mono: 0 };
  const timers: Array<() => void> = [];
  const m = new TodayMemory({
    storage,
    now: () => clock.now,
    monotonic: () => clock.mono,
    setTimer: (fn) => timers.push(fn),
    clearTimer: () => void timers.splice(0),
  });
  m.setStore('shop');
  return { m, clock, timers, storage };
}

const at = (v: string, activity: string, t: number, extra: Partial<ShopperEvent> = {}) => event(visitor(v), activity, extra, t);

describe('today’s memory', () => {
  it('records nothing without a store', () => {
    const { m } = memory();
    m.setStore('');
    expect(m.note(at('a', 'order', t0))).toBe(false);
    expect(m.data().orders).toBe(0);
  });

  it.each([
    ['add then leave', ['add_to_cart', 'leave'], 1],
    ['add, order, leave', ['add_to_cart', 'order', 'leave'], 0],
    ['leave without a cart', ['enter', 'leave'], 0],
  ])('%s makes %i abandoned carts', (_why, kinds, abandoned) => {
    const { m } = memory();
    kinds.forEach((kind, i) => m.note(at('v1', kind, t0 + i * 1000)));
    expect(m.data().abandoned).toBe(abandoned);
  });

  it('answers whether the event was an order and counts orders', () => {
    const { m } = memory();
    expect(m.note(at('v1', 'order', t0))).toBe(true);
    expect(m.note(at('v1', 'enter', t0))).toBe(false);
    expect(m.data()).toMatchObject({ orders: 1, lastOrder: t0 });
  });

  it.each([
    [180_000, 2],
    [181_000, 1],
  ])('a visitor silent for %i ms leaves the present set at the next sweep: %i stay', (silent, stay) => {
    const { m } = memory();
    m.note(at('quiet', 'enter', t0));
    m.note(at('busy', 'enter', t0 + 60_000));
    m.note(at('busy', 'product_view', t0 + silent));
    expect(m.data().present).toBe(stay);
    expect(m.present.has('busy')).toBe(true);
  });

  it('sweeps at most once per 10 s of event time', () => {
    const { m } = memory();
    m.note(at('quiet', 'enter', t0));
    m.note(at('busy', 'enter', t0 + 175_000));
    m.note(at('busy', 'product_view', t0 + 181_000));
    expect(m.data().present).toBe(2);
    m.note(at('busy', 'product_view', t0 + 185_001));
    expect([...m.present.keys()]).toEqual(['busy']);
  });

  it('places present visitors and counts visits by their time zone', () => {
    const { m } = memory();
    m.note(event(visitor('a', { location: { city: ' Paris ', country: 'France' } }), 'enter', {}, t0));
    m.note(event(visitor('b', { location: { city: 'Nowhere', country: 'UK' } }), 'enter', {}, t0));
    m.note(event(visitor('c', { location: { city: 'Nowhere', country: 'Atlantis' } }), 'enter', {}, t0));
    const d = m.data();
    expect(d.here).toEqual([[48.9, 2.35], [53.5, -2]]);
    expect(d.zones).toEqual([{ zone: 'Europe/Paris', n: 1 }, { zone: 'Europe/London', n: 1 }]);
    m.note(event(visitor('a'), 'leave', {}, t0 + 1000));
    expect(m.data().here).toEqual([[53.5, -2]]);
  });

  it('keeps 42 days: the 43rd drops the oldest and strips the others’ day maps', () => {
    const { m } = memory();
    for (let i = 0; i < keptDays; i++) m.note(at(`v${i}`, 'enter', t0 + i * day));
    m.note(at('s', 'search', t0 + (keptDays - 1) * day, { query: 'hat' }));
    expect(Object.keys(m.saved.days)).toHaveLength(keptDays);
    m.note(at('new', 'enter', t0 + keptDays * day));
    const keys = Object.keys(m.saved.days).sort();
    expect(keys).toHaveLength(keptDays);
    expect(keys[0]).toBe('2026-07-02');
    expect(m.saved.days[keys[keptDays - 2] as string]?.q).toBeUndefined();
    expect(m.saved.days[keys[keptDays - 2] as string]?.v).toBe(1);
    expect(m.saved.days[keys[keptDays - 1] as string]?.v).toBe(1);
  });

  it('counts the same shopper’s search words once, under the lower-cased words, showing the last typed', () => {
    const { m } = memory();
    m.note(at('a', 'search', t0, { query: 'Wool  Coat' }));
    m.note(at('a', 'search', t0 + 1000, { query: 'wool coat' }));
    m.note(at('b', 'no_results', t0 + 2000, { query: ' wool   coat' }));
    expect(m.data().asked).toEqual([{ words: 'wool coat', n: 2, none: true }]);
  });

  it('lists the most asked words by shoppers, then by text', () => {
    const { m } = memory();
    for (const [v, q] of [['a', 'zip'], ['b', 'zip'], ['a', 'boot'], ['a', 'apron'], ['a', 'cap']]) m.note(at(v as string, 'search', t0, { query: q }));
    expect(m.data().asked.map((x) => x.words)).toEqual(['zip', 'apron', 'boot']);
  });

  it('counts each shopper once per product asked for while sold out, and again on a new day', () => {
    const { m } = memory();
    m.note(at('a', 'sold_out', t0, { handle: 'boot', product: 'Boot' }));
    m.note(at('a', 'sold_out', t0 + 1000, { handle: 'boot', product: 'Boot' }));
    m.note(at('b', 'back_in_stock', t0 + 2000, { handle: 'boot', product: 'Boot' }));
    expect(m.data().soldOut).toEqual([{ key: 'boot', title: 'Boot', image: null, n: 2 }]);
    m.note(at('a', 'sold_out', t0 + day, { handle: 'boot', product: 'Boot' }));
    m.note(at('a', 'sold_out', t0 + day + 1, { handle: 'boot', product: 'Boot' }));
    expect(m.data().soldOut[0]?.n).toBe(1);
  });

  it('clears the per-shopper sets on the day change, so they never stop counting', () => {
    const { m } = memory();
    for (let d = 0; d < 30; d++) {
      for (let i = 0; i < 800; i++) m.note(at(`v${i}`, 'sold_out', t0 + d * day + i, { handle: 'boot' }));
      expect(m.asked.size).toBe(800);
    }
    expect(m.data().soldOut[0]?.n).toBe(800);
  });

  it('scores products by interest and drops the lowest past 90', () => {
    const { m } = memory();
    m.note(at('a', 'product_view', t0, { handle: 'hat', product: 'Hat' }));
    m.note(at('a', 'add_to_cart', t0, { handle: 'hat' }));
    m.note(at('a', 'order', t0, { product: 'Scarf', image: 'https://x/s.png' }));
    expect(m.data().top.slice(0, 2)).toEqual([
      { key: 'Scarf', title: 'Scarf', image: 'https://x/s.png', score: 5 },
      { key: 'hat', title: 'Hat', image: null, score: 4 },
    ]);
    for (let i = 0; i < 89; i++) m.note(at('a', 'product_view', t0, { handle: `p${i}` }));
    expect(Object.keys(m.saved.days['2026-07-01']?.p ?? {})).toHaveLength(80);
    expect(m.saved.days['2026-07-01']?.p?.hat).toBeDefined();
  });

  it('keeps the best day fresh for 90 s only when it beat an earlier day', () => {
    const { m, clock } = memory();
    m.note(at('a', 'enter', t0 - day));
    clock.mono = 1000;
    m.note(at('b', 'enter', t0));
    expect(m.data().fresh.day).toBe(false);
    m.note(at('c', 'enter', t0 + 1));
    expect(m.data().best.day).toEqual(['2026-07-01', 2]);
    expect(m.data().fresh.day).toBe(true);
    clock.mono = 1000 + 89_999;
    expect(m.data().fresh.day).toBe(true);
    m.note(at('d', 'enter', t0 + 2));
    clock.mono = 1000 + 90_000;
    expect(m.data().fresh.day).toBe(false);
  });

  it('reads the promotion within 3 hours', () => {
    const { m, clock } = memory();
    m.note(at('a', 'promotion', t0, { detail: 'Summer sale' }));
    expect(m.data().promo).toBe('Summer sale');
    clock.now = t0 + 10_800_001;
    expect(m.data().promo).toBeNull();
  });

  it('compares with last week up to this hour, and finds a record day', () => {
    const { m } = memory();
    m.note(at('a', 'enter', t0 - 7 * day - 3_600_000));
    m.note(at('b', 'enter', t0 - 7 * day + 3_600_000));
    m.note(at('b', 'order', t0 - day));
    m.note(at('c', 'order', t0));
    m.note(at('d', 'order', t0));
    const d = m.data();
    expect(d.lastWeek).toEqual({ n: 1, day: 'Wed' });
    expect(d.recordDay).toBe(true);
    expect(d.monthOrders).toBe(2);
    expect(d.busiestToday).toBeNull();
  });

  it('flushes once per pending timer and reads its record back', () => {
    const { m, timers, storage } = memory();
    m.note(at('a', 'enter', t0));
    m.note(at('b', 'enter', t0));
    expect(timers).toHaveLength(1);
    timers[0]?.();
    const again = new TodayMemory({ storage });
    again.setStore('shop');
    expect(again.saved.days['2026-07-01']?.v).toBe(2);
  });

  it('raises no version for an add to cart alone', () => {
    const { m } = memory();
    m.note(at('a', 'enter', t0));
    const v = m.version;
    m.note(at('a', 'add_to_cart', t0 + 1));
    expect(m.version).toBe(v);
  });
});

describe('today’s memory keyed by outside words', () => {
  const words = ['__proto__', 'constructor', 'toString'];

  it('counts searches and products named like an object’s own members, also after a reload', () => {
    const { m, storage } = memory();
    words.forEach((w, i) => {
      for (let v = 0; v < 3 - i; v++) {
        m.note(at(`v${v}`, 'search', t0 + i * 1000 + v, { query: w }));
        m.note(at(`v${v}`, 'sold_out', t0 + i * 1000 + v, { handle: w, product: `The ${w}` }));
        m.note(at(`v${v}`, 'product_view', t0 + i * 1000 + v, { handle: w, product: `The ${w}` }));
      }
    });
    const counted = (data: ReturnType<TodayMemory['data']>) => ({
      asked: data.asked.map((a) => [a.words, a.n]),
      soldOut: data.soldOut.map((s) => [s.key, s.n]),
      top: data.top.map((p) => [p.key, p.score]),
    });
    const want = {
      asked: [['__proto__', 3], ['constructor', 2], ['toString', 1]],
      soldOut: [['__proto__', 3], ['constructor', 2], ['toString', 1]],
      top: [['__proto__', 3], ['constructor', 2], ['toString', 1]],
    };
    expect(counted(m.data())).toEqual(want);
    m.flush();

    // The page is reloaded: the same counts come back, and go on counting.
    const again = new TodayMemory({ storage, now: () => t0 + 10_000, monotonic: () => 0, setTimer: () => 0, clearTimer: () => {} });
    again.setStore('shop');
    expect(counted(again.data())).toEqual(want);
    again.note(at('v9', 'search', t0 + 20_000, { query: 'constructor' }));
    expect(again.data().asked.find((a) => a.words === 'constructor')?.n).toBe(3);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it('a kind named like an object’s member weighs nothing', () => {
    const { m } = memory();
    m.note(at('v1', 'constructor', t0, { handle: 'hat', product: 'Hat' }));
    expect(m.data().top).toEqual([]);
  });
});

describe('an event of an earlier store day arriving late', () => {
  const midnight = Date.UTC(2026, 6, 2);

  it('counts where it belongs and leaves the current day’s memory as it was', () => {
    const { m, clock } = memory();
    clock.now = midnight + 5_000;
    m.note(at('v1', 'search', midnight + 1_000, { query: 'boots' }));
    m.note(at('v1', 'sold_out', midnight + 2_000, { handle: 'hat', product: 'Hat' }));
    m.note(at('v1', 'product_view', midnight + 2_000, { handle: 'hat', product: 'Hat' }));
    // Stamped just before midnight, it arrives after the new day's first events.
    m.note(at('v2', 'enter', midnight - 100));
    m.note(at('v2', 'search', midnight - 100, { query: 'boots' }));
    m.note(at('v2', 'sold_out', midnight - 100, { handle: 'hat', product: 'Hat' }));
    m.note(at('v3', 'search', midnight + 6_000, { query: 'boots' }));
    // The same shopper's same words again count once.
    m.note(at('v1', 'search', midnight + 7_000, { query: 'boots' }));
    m.note(at('v1', 'sold_out', midnight + 7_000, { handle: 'hat', product: 'Hat' }));
    const data = m.data();
    expect(data.today).toBe('2026-07-02');
    expect(data.asked).toEqual([{ words: 'boots', n: 2, none: false }]);
    expect(data.soldOut.map((s) => [s.key, s.n])).toEqual([['hat', 1]]);
    expect(data.top.map((p) => [p.key, p.score])).toEqual([['hat', 1]]);
    expect(data.days.map((d) => [d.day, d.v])).toEqual([['2026-07-01', 1], ['2026-07-02', 0]]);
  });

  it('a day kept from a run whose clock was ahead does not hold back today’s counting after a reload', () => {
    const { m, storage } = memory();
    m.note(at('v1', 'search', t0 + 3 * day, { query: 'ahead' }));
    m.flush();
    const again = new TodayMemory({ storage, now: () => t0, monotonic: () => 0, setTimer: () => 0, clearTimer: () => {} });
    again.setStore('shop');
    again.note(at('v1', 'search', t0 + 1_000, { query: 'boots' }));
    again.note(at('v2', 'search', t0 + 2_000, { query: 'boots' }));
    expect(again.data().asked).toEqual([{ words: 'boots', n: 2, none: false }]);
  });
});
