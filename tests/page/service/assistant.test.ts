import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Assistant, followUpAfterMs } from '../../../web/service/assistant';
import type { ShopperEvent } from '../../../web/service/events';
import { findingOf, fixPage, shortPath, shoppersText } from '../../../web/service/finding-texts';
import { jobGuide } from '../../../web/service/job-guide';
import { setStoreTimeZone } from '../../../web/service/store-clock';
import { memoryStorage } from '../../../web/settings/storage';
import { event, visitor } from '../ui/fixtures';

const day = 86_400_000;
const t0 = Date.UTC(2026, 6, 10, 10);

beforeEach(() => setStoreTimeZone('UTC'));
afterEach(() => setStoreTimeZone(null));

function make(jobAfter?: number, storage = memoryStorage()) {
  const clock = { now: t0 };
  const onChange = vi.fn();
  const a = new Assistant('shop', onChange, jobAfter === undefined ? undefined : () => jobAfter, { storage, now: () => clock.now });
  return { a, clock, onChange, storage };
}

const ev = (v: string, activity: string, extra: Partial<ShopperEvent> = {}, t = t0) => event(visitor(v), activity, extra, t);

describe('the assistant’s counting', () => {
  it('counts distinct shoppers: the fifth makes a finding, a repeat shopper does not count', () => {
    const { a, onChange } = make(5);
    ['a', 'b', 'c'].forEach((v) => a.note(ev(v, 'no_results', { query: 'wellies' })));
    a.note(ev('d', 'no_results', { query: 'Wellies ' }));
    a.note(ev('a', 'no_results', { query: 'WELLIES' }));
    expect(a.findings()).toEqual([]);
    expect(onChange).not.toHaveBeenCalled();
    a.note(ev('e', 'no_results', { query: 'wellies' }));
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(a.findings().map((f) => [f.id, f.count])).toEqual([['no_results:wellies', 5]]);
    a.note(ev('e', 'no_results', { query: 'wellies' }));
    expect(a.findings()[0]?.count).toBe(5);
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it.each([
    [1, 2],
    [0, 2],
    [Number.NaN, 2],
    [5.4, 5],
    [undefined, 5],
  ])('jobAfter %s reads as a threshold of %i', (jobAfter, threshold) => {
    expect(make(jobAfter).a.threshold()).toBe(threshold);
  });

  it.each([
    ['rage_click', {}, 'rage_click:a page'],
    ['rage_click', { collection: 'Sale' }, 'rage_click:Sale'],
    ['no_results', {}, 'no_results:'],
    ['not_found', { path: '/old', detail: 'x' }, 'not_found:/old'],
    ['sold_out', { detail: 'Boot' }, 'sold_out:Boot'],
  ])('%s with %j counts under %s', (kind, extra, id) => {
    const { a } = make(2);
    a.note(ev('a', kind, extra));
    a.note(ev('b', kind, extra));
    expect(a.findings().map((f) => f.id)).toEqual([id]);
  });

  it('puts “something” in place of an empty subject', () => {
    expect(findingOf('no_results:', 'no_results', '', 2).title).toBe('2 shoppers searched “something” and found nothing');
  });

  it('keeps the earliest and latest time a finding was seen, whatever order the events come in', () => {
    const { a } = make(2);
    const minute = 60_000;
    a.note(ev('a', 'no_results', { query: 'hat' }, t0 + 2 * minute));
    a.note(ev('b', 'no_results', { query: 'hat' }, t0));
    a.note(ev('c', 'no_results', { query: 'hat' }, t0 + minute));
    expect(a.findings()[0]).toMatchObject({ first: t0, last: t0 + 2 * minute });
  });

  it('keeps the day figures', () => {
    const { a } = make();
    a.note(ev('a', 'enter'));
    a.note(ev('a', 'add_to_cart'));
    a.note(ev('a', 'order', { amount: 12.5 }));
    a.note(ev('b', 'order', { amount: Number.NaN }));
    expect(a.today()).toMatchObject({ visitors: 1, carts: 1, orders: 2, revenue: 12.5, watched: true, top: null });
  });

  it('orders findings by shoppers, ties in the order first seen', () => {
    const { a } = make(2);
    for (const v of ['a', 'b']) a.note(ev(v, 'sold_out', { product: 'Hat' }));
    for (const v of ['a', 'b']) a.note(ev(v, 'not_found', { path: '/x' }));
    for (const v of ['a', 'b', 'c']) a.note(ev(v, 'rage_click'));
    expect(a.findings().map((f) => f.id)).toEqual(['rage_click:a page', 'sold_out:Hat', 'not_found:/x']);
  });
});

describe('jobs', () => {
  function withFinding() {
    const m = make(2);
    for (const v of ['a', 'b']) m.a.note(ev(v, 'sold_out', { product: 'Hat' }));
    return m;
  }

  it('a fixed job stays done until cleared; dismissing hides it for the day', () => {
    const { a } = withFinding();
    a.fixed('sold_out:Hat');
    expect(a.findings()).toEqual([]);
    expect(a.jobs().map((j) => [j.finding.id, j.done])).toEqual([['sold_out:Hat', true]]);
    a.clearDone();
    expect(a.jobs()).toEqual([]);
    const other = withFinding().a;
    other.dismiss('sold_out:Hat');
    expect(other.jobs()).toEqual([]);
  });

  it('does nothing when today has no such finding', () => {
    const { a, onChange } = make();
    a.fixed('sold_out:Nope');
    expect(a.jobs()).toEqual([]);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('unfix reopens the job and forgets the fix', () => {
    const { a, clock } = withFinding();
    a.fixed('sold_out:Hat');
    a.unfix('sold_out:Hat');
    expect(a.jobs().map((j) => j.done)).toEqual([false]);
    clock.now += followUpAfterMs;
    expect(a.takeFollowUp(clock.now)).toBeNull();
  });

  it('a new day shows a trouble that continues again', () => {
    const { a, clock } = withFinding();
    a.dismiss('sold_out:Hat');
    clock.now += day;
    for (const v of ['a', 'b']) a.note(ev(v, 'sold_out', { product: 'Hat' }, clock.now));
    expect(a.findings().map((f) => f.id)).toEqual(['sold_out:Hat']);
  });
});

describe('the morning report', () => {
  it('answers null on a first start, then yesterday’s report once', () => {
    const { a, clock } = make(2);
    a.note(ev('a', 'enter'));
    for (const v of ['a', 'b']) a.note(ev(v, 'no_results', { query: 'x' }));
    expect(a.takeReport()).toBeNull();
    clock.now += day;
    expect(a.takeReport()).toMatchObject({ day: '2026-07-10', visitors: 1, watched: true, top: { id: 'no_results:x' } });
    expect(a.takeReport()).toBeNull();
  });

  it('a day without visitors or orders answers null but is still marked reported', () => {
    const storage = memoryStorage();
    const { a, clock } = make(2, storage);
    a.note(ev('a', 'add_to_cart'));
    clock.now += day;
    expect(a.takeReport()).toBeNull();
    expect(JSON.parse(storage.getItem('vantor.assistant.v1.shop') ?? '{}').reported).toBe('2026-07-10');
  });

  it('is offered once across page loads', () => {
    const storage = memoryStorage();
    const first = make(2, storage);
    first.a.note(ev('a', 'enter'));
    first.a.save();
    const second = make(2, storage);
    second.clock.now += day;
    expect(second.a.takeReport()).not.toBeNull();
    const third = make(2, storage);
    third.clock.now += day;
    expect(third.a.takeReport()).toBeNull();
  });
});

describe('the follow-up of a fix', () => {
  it.each([
    [followUpAfterMs - 3_600_000, false],
    [followUpAfterMs, true],
  ])('%i ms after the fix gives one: %s', (after, given) => {
    const { a, clock } = make(2);
    for (const v of ['a', 'b']) a.note(ev(v, 'not_found', { path: '/old' }));
    a.fixed('not_found:/old');
    clock.now += after;
    expect(a.takeFollowUp(clock.now) !== null).toBe(given);
  });

  it('counts shoppers since the fix’s day and is told once', () => {
    const { a, clock } = make(2);
    for (const v of ['a', 'b', 'c']) a.note(ev(v, 'not_found', { path: '/old' }));
    a.fixed('not_found:/old');
    clock.now += 2 * day;
    a.note(ev('z', 'not_found', { path: '/old' }, clock.now));
    clock.now = t0 + followUpAfterMs;
    const f = a.takeFollowUp(clock.now);
    expect(f).toMatchObject({ before: 3, since: 1, fixedOn: '2026-07-10', finding: { id: 'not_found:/old', count: 1 } });
    expect(a.takeFollowUp(clock.now)).toBeNull();
  });
});

describe('fromPellax', () => {
  it('raises a count to the service’s, and later sightings only past it', () => {
    const { a, onChange } = make(5);
    for (const v of ['a', 'b']) a.note(ev(v, 'sold_out', { product: 'Boot' }));
    a.fromPellax({ findings: [{ kind: 'sold_out', key: 'boot', title: 'Boot', visitors: 7 }], yesterday: null, today: null });
    expect(a.findings().map((f) => [f.id, f.count])).toEqual([['sold_out:Boot', 7]]);
    expect(onChange).toHaveBeenCalledTimes(1);
    for (const v of ['c', 'd', 'e', 'f', 'g']) a.note(ev(v, 'sold_out', { product: 'Boot' }));
    expect(a.findings()[0]?.count).toBe(7);
    a.note(ev('h', 'sold_out', { product: 'Boot' }));
    expect(a.findings()[0]?.count).toBe(8);
  });

  it('reads subjects by kind and skips empty ones; an unchanged merge calls nobody', () => {
    const { a, onChange } = make(2);
    const findings = [
      { kind: 'no_results', key: ' Wellies ', title: null, visitors: 3 },
      { kind: 'sold_out', key: 'boot-handle', title: null, visitors: 2 },
      { kind: 'not_found', key: '/gone', title: 'Gone', visitors: 4 },
    ] as const;
    a.fromPellax({ findings, yesterday: null, today: null });
    expect(a.findings().map((f) => f.id)).toEqual(['not_found:/gone', 'no_results:wellies', 'sold_out:boot-handle']);
    a.fromPellax({ findings, yesterday: null, today: null });
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it('takes the larger figures, and files yesterday only when it is before today', () => {
    const { a, clock } = make(2);
    a.note(ev('a', 'enter'));
    a.note(ev('b', 'enter'));
    const figures = { visitors: 1, carts: 4, orders: 2, revenue: 30 };
    a.fromPellax({ findings: [], today: figures, yesterday: { ...figures, day: '2026-07-10' } });
    expect(a.today()).toMatchObject({ visitors: 2, carts: 4, orders: 2, revenue: 30 });
    expect(a.takeReport()).toBeNull();
    a.fromPellax({ findings: [], today: null, yesterday: { ...figures, day: '2026-07-09' } });
    expect(a.takeReport()).toMatchObject({ day: '2026-07-09', watched: false, orders: 2, carts: 4 });
    clock.now += day;
    expect(a.takeReport()).toMatchObject({ day: '2026-07-10', watched: true });
  });
});

describe('finding texts', () => {
  it.each([
    ['/collections/sale/products/linen-trousers?variant=2', '…/products/linen-trousers'],
    ['/pages/care-guide-old', '/pages/care-guide-old'],
    ['/', '/'],
    ['/a/b#top', '/a/b'],
  ])('shortPath %s is %s', (path, short) => {
    expect(shortPath(path)).toBe(short);
  });

  it.each([
    [1, '1 shopper'],
    [0, '0 shoppers'],
    [3, '3 shoppers'],
  ])('shoppersText %i', (n, words) => expect(shoppersText(n)).toBe(words));

  it.each([
    ['no_results', 'synonyms'],
    ['sold_out', 'back-in-stock'],
    ['not_found', 'url-redirects'],
    ['rage_click', 'journey'],
  ] as const)('%s is fixed on %s', (kind, page) => expect(fixPage({ kind })).toBe(page));

  it('words the guide for one shopper and for many', () => {
    expect(jobGuide({ kind: 'sold_out', subject: 'Hat', count: 1 }).what).toBe('One shopper opened “Hat” today and found it sold out, so they could not buy it.');
    const g = jobGuide({ kind: 'not_found', subject: '/old', count: 4 });
    expect(g.what.startsWith('4 different shoppers followed a link to /old')).toBe(true);
    expect(g.copy).toEqual({ label: 'Broken address', value: '/old' });
    expect(g.steps).toHaveLength(4);
  });
});
