import { describe, expect, it } from 'vitest';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import {
  NotificationBatcher, Notifier, batchWindowMs, notificationFor, notifyAskedKey, shouldAskAtBoot, windowNotifyApi,
  type NotifyApi,
} from '../../../web/settings/notifications';
import { memoryStorage, type KeyValueStorage } from '../../../web/settings/storage';

const visitor = (name: string | null) => ({ id: 'v1', name }) as Visitor;
const event = (activity: string, name: string | null, extra: Partial<ShopperEvent> = {}) =>
  ({ t: 0, visitor: visitor(name), activity, ...extra }) as ShopperEvent;
const dollars = (n: number) => `$${Math.round(n)}`;

describe('what an event says', () => {
  it.each<[string, ShopperEvent, string, { title: string; body: string } | null]>([
    ['an order of a named visitor', event('order', 'Ada', { amount: 59.99, detail: 'ignored' }), 'Tidy Shop', { title: 'New order', body: '$60 · Tidy Shop' }],
    ['an order without an amount', event('order', null, { amount: 0 }), 'Tidy Shop', { title: 'New order', body: 'Tidy Shop' }],
    ['an unnamed visitor comes in', event('enter', null, { detail: 'Homepage' }), 'Tidy Shop', { title: 'A shopper came in', body: 'Tidy Shop' }],
    ['a named visitor leaves', event('leave', 'Ada'), 'Tidy Shop', { title: 'A customer left', body: 'Tidy Shop' }],
    ['a blank name reads as none', event('leave', '  '), 'Tidy Shop', { title: 'A shopper left', body: 'Tidy Shop' }],
    ['added to cart with its product', event('add_to_cart', 'Ada', { detail: 'Blue mug' }), 'Tidy Shop', { title: 'A customer added to cart', body: 'Blue mug · Tidy Shop' }],
    ['a broken link', event('not_found', null, { detail: '/old-page' }), 'Tidy Shop', { title: 'Landed on a broken link', body: '/old-page · Tidy Shop' }],
    ['a search with nothing', event('no_results', null, { detail: 'red socks' }), '', { title: 'Search with no results', body: 'red socks' }],
    ['without store or detail', event('no_results', null), '', { title: 'Search with no results', body: '' }],
    ['a kind that never notifies', event('checkout', 'Ada'), 'Tidy Shop', null],
  ])('%s', (_name, e, store, expected) => {
    const text = notificationFor(e, store, dollars);
    expect(text && { title: text.title, body: text.body }).toEqual(expected);
  });
});

function fakeApi(opts: { granted?: boolean; grants?: boolean; throws?: boolean } = {}) {
  const sent: Array<[string, string]> = [];
  let requests = 0;
  let granted = opts.granted ?? false;
  const api: NotifyApi = {
    permitted: () => {
      if (opts.throws) throw new Error('no service');
      return granted;
    },
    request: async () => {
      requests += 1;
      if (opts.throws) throw new Error('no service');
      granted = opts.grants ?? false;
      return granted;
    },
    send: (title, body) => void sent.push([title, body]),
  };
  return { api, sent, requests: () => requests };
}

describe('permission', () => {
  it.each([
    ['granted already: no request', { granted: true }, true, 0],
    ['granted when asked', { grants: true }, true, 1],
    ['refused', { grants: false }, false, 1],
    ['a failing service counts as no', { throws: true }, false, 1],
  ])('%s', async (_name, opts, answer, requests) => {
    const f = fakeApi(opts);
    const n = new Notifier(f.api);
    expect(await n.askNotifyPermission()).toBe(answer);
    expect(n.notifyPermitted).toBe(answer);
    expect(f.requests()).toBe(requests);
  });

  it('nothing is sent until permission is known to be granted, and a failing send is swallowed', async () => {
    const f = fakeApi({ granted: true });
    const n = new Notifier(f.api);
    n.showNotification('New order', 'x');
    expect(f.sent).toEqual([]);
    await n.checkNotifyPermission();
    n.showNotification('New order', 'x');
    expect(f.sent).toEqual([['New order', 'x']]);
    f.api.send = () => { throw new Error('gone'); };
    expect(() => n.showNotification('a', 'b')).not.toThrow();
  });

  it('without any notification service the answer is no', async () => {
    const n = new Notifier(null);
    expect([await n.checkNotifyPermission(), await n.askNotifyPermission()]).toEqual([false, false]);
    expect(windowNotifyApi({})).toBeNull();
  });

  it('the window’s notifications: granted reads as yes, sent silent', async () => {
    const made: unknown[] = [];
    class N {
      static permission = 'default';
      static requestPermission = async () => 'granted';
      constructor(title: string, options: unknown) { made.push([title, options]); }
      close(): void {}
      addEventListener(): void {}
    }
    const api = windowNotifyApi({ Notification: N }) as NotifyApi;
    expect(api.permitted()).toBe(false);
    expect(await api.request()).toBe(true);
    api.send('New order', '$60');
    expect(made).toEqual([['New order', { body: '$60', silent: true }]]);
  });
});

describe('the start-up request, once per installation', () => {
  const refusing: KeyValueStorage = { getItem: () => { throw new Error('no'); }, setItem: () => { throw new Error('no'); } };
  it.each<[string, boolean, boolean, string | null, boolean]>([
    ['not yet asked', false, true, null, true],
    ['asked before', false, true, '1', false],
    ['already permitted', true, true, null, false],
    ['notifications switched off', false, false, null, false],
  ])('%s', (_name, permitted, notify, stored, asks) => {
    const storage = memoryStorage();
    if (stored !== null) storage.setItem(notifyAskedKey, stored);
    expect(shouldAskAtBoot(permitted, notify, storage)).toBe(asks);
    expect(storage.getItem(notifyAskedKey)).toBe(asks ? '1' : stored);
  });

  it('a second start after asking does not ask again', () => {
    const storage = memoryStorage();
    expect([shouldAskAtBoot(false, true, storage), shouldAskAtBoot(false, true, storage)]).toEqual([true, false]);
  });

  it('a storage that keeps nothing still lets the request happen', () => {
    expect(shouldAskAtBoot(false, true, refusing)).toBe(true);
  });
});

describe('batching per kind while hidden', () => {
  function rig() {
    let now = 0;
    const timers: Array<{ at: number; fn: () => void; live: boolean }> = [];
    const sent: Array<[string, string]> = [];
    const batcher = new NotificationBatcher(
      {
        setTimeout: (fn, ms) => { const t = { at: now + ms, fn, live: true }; timers.push(t); return t; },
        clearTimeout: (t) => void ((t as { live: boolean }).live = false),
      },
      (title, body) => void sent.push([title, body]),
      () => 'Tidy Shop',
    );
    const advance = (ms: number) => {
      now += ms;
      for (;;) {
        const due = timers.filter((t) => t.live && t.at <= now).sort((a, b) => a.at - b.at)[0];
        if (!due) break;
        due.live = false;
        due.fn();
      }
    };
    const add = (activity: string, detail?: string) =>
      batcher.add(notificationFor(event(activity, null, detail ? { detail } : {}), 'Tidy Shop', dollars) as never);
    return { batcher, sent, advance, add, pending: () => timers.filter((t) => t.live).length };
  }

  it('a backlog replayed at once becomes the first event and one count per kind', () => {
    const r = rig();
    for (let i = 0; i < 40; i++) r.add('enter');
    for (let i = 0; i < 3; i++) r.add('order');
    r.add('no_results', 'socks');
    expect(r.sent).toEqual([
      ['A shopper came in', 'Tidy Shop'],
      ['New order', 'Tidy Shop'],
      ['Search with no results', 'socks · Tidy Shop'],
    ]);
    r.advance(batchWindowMs);
    expect(r.sent.slice(3)).toEqual([['39 shoppers came in', 'Tidy Shop'], ['2 new orders', 'Tidy Shop']]);
    r.advance(batchWindowMs);
    expect(r.sent).toHaveLength(5);
    expect(r.pending()).toBe(0);
  });

  it('a steady trickle sends every event with its own words', () => {
    const r = rig();
    r.add('add_to_cart', 'Mug');
    r.advance(2000);
    r.add('add_to_cart', 'Plate');
    r.advance(batchWindowMs);
    r.advance(batchWindowMs + 1);
    r.add('add_to_cart', 'Bowl');
    expect(r.sent.map(([, body]) => body)).toEqual(['Mug · Tidy Shop', 'Plate · Tidy Shop', 'Bowl · Tidy Shop']);
  });

  it.each([
    ['enter', '1,200 shoppers came in'],
    ['leave', '1,200 shoppers left'],
    ['order', '1,200 new orders'],
    ['add_to_cart', '1,200 products added to cart'],
    ['not_found', '1,200 visits landed on a broken link'],
    ['no_results', '1,200 searches with no results'],
  ])('the count of %s reads “%s”', (kind, title) => {
    const r = rig();
    for (let i = 0; i < 1201; i++) r.add(kind);
    r.advance(batchWindowMs);
    expect(r.sent[1]).toEqual([title, 'Tidy Shop']);
  });

  it('stopping drops what is held', () => {
    const r = rig();
    r.add('enter');
    r.add('enter');
    r.batcher.stop();
    r.advance(batchWindowMs);
    expect(r.sent).toHaveLength(1);
  });
});
