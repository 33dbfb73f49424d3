import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { firstStoreMarkerKey, StampLedger, type StampLogEntry } from '../../../web/economy/stamp-ledger';
import { setStoreTimeZone } from '../../../web/service/store-clock';
import { memoryStorage, type KeyValueStorage } from '../../../web/settings/storage';

const noonOf = (day: string) => Date.parse(`${day}T12:00:00Z`);
const key = 'vantor.stamps.v1.alpha';

function ledger(storage: KeyValueStorage | null = memoryStorage(), store = 'alpha', now = () => noonOf('2026-12-14')) {
  return new StampLedger(store, storage, now);
}

function stored(storage: { map: Map<string, string> }, k = key): Record<string, unknown> {
  return JSON.parse(storage.map.get(k) ?? 'null') as Record<string, unknown>;
}

/** A storage whose reads or writes of chosen keys throw. */
function failingStorage(fail: { read?: string[]; write?: string[] }) {
  const inner = memoryStorage();
  return {
    map: inner.map,
    getItem(k: string) {
      if (fail.read?.includes(k)) throw new Error('refused');
      return inner.getItem(k);
    },
    setItem(k: string, v: string) {
      if (fail.write?.includes(k)) throw new Error('full');
      inner.setItem(k, v);
    },
  };
}

beforeEach(() => setStoreTimeZone('UTC'));
afterEach(() => setStoreTimeZone(null));

describe('earning', () => {
  it('pays once per paid key and again for a new key', () => {
    const storage = memoryStorage();
    const l = ledger(storage);
    expect(l.earn('first_order', '2026-12-14')).toBe(1);
    expect(l.earn('first_order', '2026-12-14')).toBe(0);
    expect(l.earn('first_order', '2026-12-15')).toBe(1);
    expect(l.balance()).toBe(2);
    expect(l.wasPaid('first_order', '2026-12-14')).toBe(true);
    expect(l.wasPaid('first_order', '2026-12-16')).toBe(false);
    expect(stored(storage).balance).toBe(2);
    expect(Object.keys(stored(storage).paid as object)).toEqual(['first_order:2026-12-14', 'first_order:2026-12-15']);
  });

  it('keeps kinds apart for the same key', () => {
    const l = ledger();
    expect(l.earn('job_done', 'f1')).toBe(3);
    expect(l.earn('fix_worked', 'f1')).toBe(10);
    expect(l.hasEarned('job_done')).toBe(true);
    expect(l.hasEarned('trophy')).toBe(false);
    expect(l.balance()).toBe(13);
  });

  it('survives a reload from storage', () => {
    const storage = memoryStorage();
    ledger(storage).earn('trophy', 'hundred-orders', 'A hundred orders');
    const again = ledger(storage);
    expect(again.balance()).toBe(5);
    expect(again.earn('trophy', 'hundred-orders')).toBe(0);
    expect(again.recent()).toEqual([{ t: noonOf('2026-12-14'), kind: 'trophy', stamps: 5, detail: 'A hundred orders' }]);
  });

  it.each([
    ['x'.repeat(200), 'x'.repeat(120)],
    ['y'.repeat(120), 'y'.repeat(120)],
    [`${'z'.repeat(119)}😀tail`, `${'z'.repeat(119)}😀`], // never cut through a character
    ['', undefined],
    [undefined, undefined],
  ])('keeps a detail of %j as %j', (detail, kept) => {
    const l = ledger();
    l.earn('trophy', 't', detail);
    expect(l.recent()[0]?.detail).toBe(kept);
    expect('detail' in (l.recent()[0] ?? {})).toBe(kept !== undefined);
  });

  it('keeps the 30 newest entries, newest first', () => {
    let t = 0;
    const l = ledger(memoryStorage(), 'alpha', () => ++t);
    for (let i = 0; i < 35; i++) l.earn('job_done', `job-${i}`);
    const log = l.recent();
    expect(log).toHaveLength(30);
    expect(log[0]?.t).toBe(35);
    expect(log[29]?.t).toBe(6);
    expect(l.balance()).toBe(105);
  });

  it('answers the stamps even when the write fails', () => {
    const l = ledger(failingStorage({ write: [key] }));
    expect(l.earn('record_day', '2026-12-14')).toBe(10);
    expect(l.balance()).toBe(10);
  });
});

describe('first store', () => {
  it('pays only the first store on this computer', () => {
    const storage = memoryStorage();
    expect(ledger(storage, 'alpha').earn('first_store', 'first')).toBe(10);
    expect(storage.map.get(firstStoreMarkerKey)).toBe('alpha');
    const second = ledger(storage, 'beta');
    expect(second.earn('first_store', 'first')).toBe(0);
    expect(second.balance()).toBe(0);
    expect(second.recent()).toEqual([]);
    expect(storage.map.get(firstStoreMarkerKey)).toBe('alpha');
  });

  it.each([
    ['the marker cannot be read', failingStorage({ read: [firstStoreMarkerKey] })],
    ['the marker cannot be written', failingStorage({ write: [firstStoreMarkerKey] })],
    ['there is no storage', null],
  ])('answers 0 when %s', (_why, storage) => {
    const l = ledger(storage);
    expect(l.earn('first_store', 'first')).toBe(0);
    expect(l.balance()).toBe(0);
    expect(l.wasPaid('first_store', 'first')).toBe(false);
  });
});

describe('spending and setting', () => {
  it.each([
    [14, 15, false, 14],
    [14, 14, true, 0],
    [14, 1, true, 13],
    [14, 0, false, 14],
    [14, -3, false, 14],
    [14, Number.NaN, false, 14],
    [14, Number.POSITIVE_INFINITY, false, 14],
    [14, 2.4, true, 12], // whole stamps only
    [14, 0.4, false, 14],
  ])('with %i, spend(%d) answers %s and leaves %i', (start, n, ok, left) => {
    const l = ledger();
    l.set(start);
    expect(l.spend(n)).toBe(ok);
    expect(l.balance()).toBe(left);
  });

  it.each([
    [-5, 0], [3.6, 4], [3.4, 3], [Number.NaN, 0], ['12' as unknown as number, 0], [40, 40],
  ])('set(%j) leaves %i', (n, balance) => {
    const l = ledger();
    l.set(7);
    l.set(n);
    expect(l.balance()).toBe(balance);
  });

  it.each([
    [10, -100, 0], [10, 2.6, 13], [10, -2.6, 7], [10, Number.NaN, 10],
  ])('from %i, add(%d) leaves %i', (start, n, balance) => {
    const l = ledger();
    l.set(start);
    l.add(n);
    expect(l.balance()).toBe(balance);
  });
});

describe('listeners', () => {
  it('hear the entry of an earning and nothing for other changes', () => {
    const storage = memoryStorage();
    const l = ledger(storage);
    const heard: (StampLogEntry | undefined)[] = [];
    const stop = l.subscribe((e) => heard.push(e));
    l.earn('job_done', 'a', 'Fix the title');
    l.spend(1);
    l.spend(99); // refused: no change, nothing heard
    l.add(4);
    l.storageChanged('vantor.stamps.v1.beta'); // another store's key
    l.storageChanged(key);
    stop();
    l.earn('job_done', 'b');
    expect(heard).toEqual([
      { t: noonOf('2026-12-14'), kind: 'job_done', stamps: 3, detail: 'Fix the title' },
      undefined,
      undefined,
      undefined,
    ]);
  });

  it('follow a change made in the other window', () => {
    const storage = memoryStorage();
    const here = ledger(storage);
    const there = ledger(storage);
    there.earn('record_day', '2026-12-14');
    expect(here.balance()).toBe(0);
    here.storageChanged(key);
    expect(here.balance()).toBe(10);
    expect(here.earn('record_day', '2026-12-14')).toBe(0);
  });
});

describe('reading what is stored', () => {
  it.each([
    ['text that is no JSON', 'not json', 0, 0],
    ['a list', '[1,2]', 0, 0],
    ['a number', '5', 0, 0],
    ['null', 'null', 0, 0],
    ['a negative balance', '{"balance":-3}', 0, 0],
    ['a balance in words', '{"balance":"7"}', 0, 0],
    ['a fractional balance', '{"balance":4.6}', 5, 0],
    ['unknown kinds and broken entries', '{"balance":2,"log":[{"kind":"bogus"},{"kind":"trophy","t":"x"},5,null,{"kind":"toString"}]}', 2, 1],
    ['paid as a list', '{"balance":1,"paid":["trophy:a"]}', 1, 0],
  ])('%s reads safely', (_what, text, balance, logLength) => {
    const storage = memoryStorage();
    storage.map.set(key, text);
    const l = ledger(storage);
    expect(l.balance()).toBe(balance);
    expect(l.recent()).toHaveLength(logLength);
    expect(l.hasEarned('trophy')).toBe(false);
    for (const entry of l.recent()) expect(typeof entry.t).toBe('number');
  });

  it('keeps only the first 30 stored entries', () => {
    const storage = memoryStorage();
    const log = Array.from({ length: 40 }, (_, i) => ({ t: 40 - i, kind: 'job_done', stamps: 3 }));
    storage.map.set(key, JSON.stringify({ balance: 0, log }));
    expect(ledger(storage).recent().map((e) => e.t)).toEqual(log.slice(0, 30).map((e) => e.t));
  });

  it('keeps the ledger in memory when a read fails', () => {
    const storage = failingStorage({});
    const l = ledger(storage);
    l.set(9);
    storage.getItem = () => {
      throw new Error('refused');
    };
    l.storageChanged(key);
    expect(l.balance()).toBe(9);
  });

  it('keeps the ledger in memory when the key is removed or spoilt', () => {
    const storage = memoryStorage();
    const l = ledger(storage);
    l.set(9);
    storage.map.set(key, '{oops');
    l.storageChanged(key);
    expect(l.balance()).toBe(9);
    storage.map.delete(key);
    l.storageChanged(null);
    expect(l.balance()).toBe(9);
  });
});

describe('opening days', () => {
  const openOn = (l: StampLedger, days: string[]) => days.map((d) => l.openedToday(noonOf(d)));

  it('earns three_days on the third day of a week, once', () => {
    // Monday, Wednesday, Sunday, then Tuesday of the same week
    expect(openOn(ledger(), ['2026-12-14', '2026-12-16', '2026-12-20', '2026-12-15'])).toEqual([0, 0, 5, 0]);
  });

  it('counts one day once however often the app opens', () => {
    const l = ledger();
    expect(openOn(l, ['2026-12-14', '2026-12-14', '2026-12-14'])).toEqual([0, 0, 0]);
    expect(l.balance()).toBe(0);
  });

  it.each([
    ['days split by a week change', ['2026-12-19', '2026-12-20', '2026-12-21'], [0, 0, 0]],
    ['a week across the new year', ['2026-12-30', '2027-01-01', '2027-01-03'], [0, 0, 5]],
    ['two weeks each of three days', ['2026-12-14', '2026-12-15', '2026-12-16', '2026-12-21', '2026-12-22', '2026-12-23'], [0, 0, 5, 0, 0, 5]],
  ])('%s', (_what, days, earned) => {
    expect(openOn(ledger(), days)).toEqual(earned);
  });

  it('counts store days, not the days of UTC', () => {
    setStoreTimeZone('Pacific/Kiritimati'); // UTC+14
    const l = ledger();
    // Store Monday 00:30, Wednesday 12:00 and Sunday 23:30: the first and last are Sunday in UTC.
    const instants = ['2026-12-13T10:30:00Z', '2026-12-15T22:00:00Z', '2026-12-20T09:30:00Z'].map(Date.parse);
    expect(instants.map((t) => l.openedToday(t))).toEqual([0, 0, 5]);
    expect(l.wasPaid('three_days', '2026-12-14')).toBe(true);
  });

  it('keeps the 14 newest days, sorted, and drops texts that are no days', () => {
    const storage = memoryStorage();
    storage.map.set(key, JSON.stringify({ balance: 0, opened: ['zzz', 7, '2026-11-01', 'Monday'] }));
    const l = ledger(storage);
    for (let d = 1; d <= 16; d++) l.openedToday(noonOf(`2026-12-${String(d).padStart(2, '0')}`));
    const opened = stored(storage).opened as string[];
    expect(opened).toHaveLength(14);
    expect(opened[0]).toBe('2026-12-03');
    expect(opened[13]).toBe('2026-12-16');
  });

  it('tells listeners once per change', () => {
    const l = ledger();
    const heard: (StampLogEntry | undefined)[] = [];
    l.subscribe((e) => heard.push(e));
    openOn(l, ['2026-12-14', '2026-12-14', '2026-12-15', '2026-12-16']);
    expect(heard.map((e) => e?.kind)).toEqual([undefined, undefined, 'three_days']);
  });
});
