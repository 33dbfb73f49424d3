import { beforeEach, describe, expect, it } from 'vitest';
import { Milestones, trophiesOf, type Trophy } from '../../../web/service/milestones';
import { setStoreTimeZone } from '../../../web/service/store-clock';
import { memoryStorage } from '../../../web/settings/storage';

const at = (day: string) => Date.parse(`${day}T12:00:00Z`);

function milestones(storage = memoryStorage(), start = '2026-12-01') {
  const clock = { t: at(start) };
  const changes: Trophy[][] = [];
  const made = new Milestones('alpha', (list) => changes.push(list), { storage, now: () => clock.t });
  return { made, changes, storage, go: (day: string) => void (clock.t = at(day)) };
}

beforeEach(() => setStoreTimeZone('UTC'));

describe('trophiesOf', () => {
  it.each([
    [{ total: 0, days: {}, record: null }, []],
    [{ total: 1, days: {}, record: null }, ['First order']],
    [{ total: 5, days: {}, record: { day: '2026-12-01', orders: 4 } }, ['First order', 'Record: 4 in a day']],
    [{ total: 5, days: {}, record: { day: '2026-12-01', orders: 4, window: 0 } }, ['First order', 'Best day: 4']],
    [{ total: 100, days: {}, record: { day: '2026-12-01', orders: 9, window: 90 } }, ['First order', 'Best in 90 days: 9', '100 orders']],
  ])('%j earns %j', (record, labels) => {
    expect(trophiesOf(record).map((t) => t.label)).toEqual(labels);
  });
});

describe('Milestones.order', () => {
  it('the first day the page counts is never a record day', () => {
    const { made } = milestones();
    expect(made.order()).toEqual({ day: '2026-12-01', firstToday: true, record: false });
    expect(made.order()).toEqual({ day: '2026-12-01', firstToday: false, record: false });
    expect(made.record.record).toBeNull();
  });

  it('a day that beats every other kept day makes a record once it passes it', () => {
    const { made, go, changes } = milestones();
    made.order();
    made.order();
    go('2026-12-02');
    expect(made.order().record).toBe(false);
    expect(made.order().record).toBe(false);
    expect(made.order()).toEqual({ day: '2026-12-02', firstToday: false, record: true });
    expect(made.order().record).toBe(true);
    expect(made.record.record).toEqual({ day: '2026-12-02', orders: 4 });
    expect(changes.map((list) => list.map((t) => t.label))).toEqual([
      ['First order'], ['First order', 'Record: 3 in a day'], ['First order', 'Record: 4 in a day'],
    ]);
  });

  it('does not beat a record the service gave that is higher', () => {
    const { made, go } = milestones();
    made.fromPellax({ best_day: { date: '2026-11-01', orders: 10 }, best_day_window_days: 90 });
    made.order();
    go('2026-12-02');
    made.order();
    expect(made.order().record).toBe(false);
    expect(made.record.record).toEqual({ day: '2026-11-01', orders: 10, window: 90 });
  });

  it('keeps the 60 newest days', () => {
    const storage = memoryStorage();
    const days = Object.fromEntries(Array.from({ length: 65 }, (_, i) => [`2026-0${1 + Math.floor(i / 28)}-${String(1 + (i % 28)).padStart(2, '0')}`, 1]));
    storage.setItem('vantor.milestones.v1.alpha', JSON.stringify({ total: 65, days, record: null }));
    const { made } = milestones(storage);
    made.order();
    const saved = JSON.parse(storage.map.get('vantor.milestones.v1.alpha')!) as { total: number; days: Record<string, number> };
    expect(Object.keys(saved.days)).toHaveLength(60);
    expect(saved.days['2026-12-01']).toBe(1);
    expect(saved.days['2026-01-01']).toBeUndefined();
    expect(saved.total).toBe(66);
  });

  it('earns 100 orders on the hundredth', () => {
    const storage = memoryStorage();
    storage.setItem('vantor.milestones.v1.alpha', JSON.stringify({ total: 99, days: {}, record: null }));
    const { made, changes } = milestones(storage);
    made.order();
    expect(changes.at(-1)?.map((t) => t.id)).toEqual(['first_order', 'orders_100']);
  });
});

describe('Milestones.fromPellax', () => {
  it('raises the total to the service’s count, never lowers it', () => {
    const { made } = milestones();
    made.fromPellax({ orders_all_time: 120 });
    expect(made.record.total).toBe(120);
    made.fromPellax({ orders_all_time: 3 });
    expect(made.record.total).toBe(120);
  });

  it('a tie replaces the page’s own record; a lower best day does not', () => {
    const storage = memoryStorage();
    storage.setItem('vantor.milestones.v1.alpha', JSON.stringify({ total: 9, days: {}, record: { day: '2026-11-30', orders: 6 } }));
    const { made, changes } = milestones(storage);
    made.fromPellax({ best_day: { date: '2026-10-01', orders: 5 }, best_day_window_days: 30 });
    expect(made.record.record).toEqual({ day: '2026-11-30', orders: 6 });
    expect(changes).toEqual([]);
    made.fromPellax({ best_day: { date: '2026-10-02', orders: 6 } });
    expect(made.record.record).toEqual({ day: '2026-10-02', orders: 6, window: 0 });
    expect(changes.at(-1)?.map((t) => t.label)).toEqual(['First order', 'Best day: 6']);
  });

  it.each([[null], [undefined], [{ best_day: { date: '2026-10-02', orders: 0 } }], [{ orders_all_time: 'many' }]])('%j changes nothing', (totals) => {
    const { made, changes } = milestones();
    made.fromPellax(totals as never);
    expect(made.earned()).toEqual([]);
    expect(changes).toEqual([]);
  });

  it('tells no change when the list stays the same', () => {
    const { made, changes } = milestones();
    made.fromPellax({ orders_all_time: 5 });
    made.fromPellax({ orders_all_time: 6 });
    expect(changes).toHaveLength(1);
  });

  it('reads an unreadable record as empty', () => {
    const storage = memoryStorage();
    storage.setItem('vantor.milestones.v1.alpha', '{"total":"x","days":[1],"record":{"day":3}}');
    const { made } = milestones(storage);
    expect(made.record).toEqual({ total: 0, days: {}, record: null });
  });
});
