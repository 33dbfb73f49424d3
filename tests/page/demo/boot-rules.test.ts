import { describe, expect, it } from 'vitest';
import { bootStoreGone } from '../../../web/boot/account-reload';
import { hostBridge } from '../../../web/bridge';
import { isBlockedShortcut, mainKeyAction, type KeyPress, type OpenPanels } from '../../../web/boot/keyboard';
import { cleanProfileName, profileFetcher, type ProfileAnswer } from '../../../web/boot/profile-facts';
import { countShown, newShownCounts } from '../../../web/boot/shown-counts';
import { accountChoice, chooseAccount } from '../../../web/service/choose-account';
import { DemoAccount } from '../../../web/service/demo-account';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { memoryStorage } from '../../../web/settings/storage';

const press = (key: string, mods = ''): KeyPress => ({
  key, metaKey: mods.includes('cmd'), ctrlKey: mods.includes('ctrl'), altKey: mods.includes('alt'), shiftKey: mods.includes('shift'),
});

describe('keyboard guard', () => {
  const blocked: [string, string][] = [
    ['F5', ''], ['F12', ''], ['f5', 'shift'],
    ['r', 'ctrl'], ['R', 'cmd+shift'], ['u', 'cmd'], ['p', 'ctrl'], ['s', 'cmd'], ['S', 'ctrl+shift'],
    ['i', 'cmd+alt'], ['I', 'ctrl+shift'], ['j', 'cmd+alt'], ['J', 'ctrl+shift'], ['c', 'cmd+alt'], ['C', 'ctrl+shift'],
  ];
  const allowed: [string, string][] = [
    ['c', 'ctrl'], ['c', 'cmd'], ['v', 'ctrl'], ['v', 'cmd'], ['x', 'cmd'], ['a', 'ctrl'], ['z', 'cmd'],
    ['r', ''], ['s', ''], ['u', 'shift'], ['i', 'ctrl'], ['j', 'cmd'], ['i', 'alt+shift'], ['F4', ''], ['Escape', ''],
    ['Enter', 'ctrl'], [',', 'cmd'],
  ];
  it.each(blocked)('stops %s with %j', (key, mods) => expect(isBlockedShortcut(press(key, mods))).toBe(true));
  it.each(allowed)('lets %s with %j through', (key, mods) => expect(isBlockedShortcut(press(key, mods))).toBe(false));
});

describe('main keyboard handler', () => {
  const closed: OpenPanels = {
    notice: false, welcome: false, settings: false, floorMenu: false, storeDrawer: false, jobs: false, shop: false, profile: false,
  };
  const cases: [KeyPress, Partial<OpenPanels>, string | null][] = [
    [press(',', 'cmd'), {}, 'open-settings'],
    [press(',', 'ctrl'), { profile: true }, 'open-settings'],
    [press(',', 'cmd'), { notice: true }, null],
    [press('Escape'), { welcome: true, profile: true }, null],
    [press('Escape'), { floorMenu: true, storeDrawer: true }, 'close-floor-menu'],
    [press('Escape'), { storeDrawer: true, jobs: true }, 'close-store-drawer'],
    [press('Escape'), { jobs: true, shop: true }, 'close-jobs'],
    [press('Escape'), { shop: true, profile: true }, 'close-shop'],
    [press('Escape'), { profile: true }, 'close-profile'],
    [press('Escape'), { settings: true, floorMenu: true }, null],
    [press('Escape'), {}, null],
    [press(','), {}, null],
  ];
  it.each(cases)('%j with %j open does %s', (key, open, action) => {
    expect(mainKeyAction(key, { ...closed, ...open })).toBe(action);
  });
});

describe('the reload rule for a store that left the account', () => {
  it.each([
    ['a', ['a', 'b'], false],
    ['a', ['b'], true],
    ['a', [], true],
    [null, [], false],
    [null, ['new-store'], false],
  ] as const)('booted on %s with %j: %s', (boot, handles, reload) => {
    expect(bootStoreGone(boot, handles)).toBe(reload);
  });
});

describe('account choice', () => {
  const cases: [string, boolean, object][] = [
    ['', false, { kind: 'demo', memory: false }],
    ['?mini=1', false, { kind: 'demo', memory: false }],
    ['?selftest', false, { kind: 'demo', memory: true }],
    ['', true, { kind: 'service', passive: false }],
    ['?mini=1', true, { kind: 'service', passive: true }],
    ['?selftest=1', true, { kind: 'demo', memory: true }],
    ['?selftest=1&mini=1', true, { kind: 'demo', memory: true }],
  ];
  it.each(cases)('%j, in the application %s', (query, inApp, choice) => {
    expect(accountChoice(new URLSearchParams(query), inApp)).toEqual(choice);
  });

  it('builds the service client when there is one, passive in the small view', () => {
    const made: boolean[] = [];
    const fake = new DemoAccount(true);
    const account = chooseAccount(new URLSearchParams('?mini=1'), true, {
      storage: null, serviceClient: (passive) => { made.push(passive); return fake; },
    });
    expect([account, made]).toEqual([fake, [true]]);
  });

  it('runs a browser on the stored demo and the self-test on the in-memory one', () => {
    const storage = memoryStorage();
    const browser = chooseAccount(new URLSearchParams(''), false, { storage }) as DemoAccount;
    const selftest = chooseAccount(new URLSearchParams('?selftest'), false, { storage }) as DemoAccount;
    expect([browser.memory, browser.active()]).toEqual([false, null]);
    expect([selftest.memory, selftest.active()?.handle]).toEqual([true, 'bramble-and-button']);
  });
});

const visitor = (extra: Partial<Visitor> = {}): Visitor => ({
  id: 'v1', name: null, email: null, returning: true, device: 'mobile', source: 'direct', vip: false, lifetimeSpend: 0,
  orders: 0, look: { skin: '#f3d2b4', hair: '#2d2a30', hairStyle: 0, top: '#5b7fbf', bottom: '#3d4a5c' },
  signedIn: true, factsKnown: false, ...extra,
});

describe('visitor facts', () => {
  it.each([
    ['  Maya Carter ', 'maya@example.com', 'Maya Carter'],
    ['   ', null, null],
    ['maya@example.com', null, null],
    ['MAYA@example.com', 'maya@example.com', null],
    [null, 'x@example.com', null],
  ])('cleans the name %j (e-mail %j) to %j', (name, email, clean) => {
    expect(cleanProfileName(name, email)).toBe(clean);
  });

  it('asks once per visitor, also after a failure, and only for signed-in visitors with unknown facts', async () => {
    const asked: string[] = [];
    let answer: ProfileAnswer | Error = new Error('offline');
    const learnt: string[] = [];
    const fetcher = profileFetcher({
      ask: async (id) => {
        asked.push(id);
        if (answer instanceof Error) throw answer;
        return answer;
      },
      learnt: (v) => learnt.push(v.id),
    });
    const v = visitor();
    await fetcher.fetch(v);
    answer = { ok: true, name: 'Maya', email: 'maya@example.com', orders: 3, spent: 210 };
    await fetcher.fetch(v);
    expect(asked).toEqual(['v1']);
    expect(v.factsKnown).toBe(false);
    await fetcher.fetch(visitor({ id: 'guest', signedIn: false }));
    await fetcher.fetch(visitor({ id: 'known', factsKnown: true }));
    await fetcher.fetch(visitor({ id: 'absent', factsKnown: undefined }));
    const w = visitor({ id: 'v2' });
    await fetcher.fetch(w);
    expect(asked).toEqual(['v1', 'v2']);
    expect(learnt).toEqual(['v2']);
    expect(w).toMatchObject({ name: 'Maya', email: 'maya@example.com', orders: 3, lifetimeSpend: 210, factsKnown: true });
  });

  it('marks the facts unknown when the service gave no order count', async () => {
    const fetcher = profileFetcher({ ask: async () => ({ ok: true, name: 'x@y.z', email: null, orders: null, spent: null }), learnt: () => {} });
    const v = visitor();
    await fetcher.fetch(v);
    expect(v).toMatchObject({ name: null, email: null, orders: 0, lifetimeSpend: 0, factsKnown: false });
  });

  it('asks nothing without the service', async () => {
    const fetcher = profileFetcher({ ask: null, learnt: () => {} });
    await fetcher.fetch(visitor());
    expect(fetcher.asked.size).toBe(0);
  });
});

describe('shown counts', () => {
  it('counts carts, orders, revenue and kinds', () => {
    const counts = newShownCounts();
    const kinds = new Map<string, number>();
    const ev = (activity: ShopperEvent['activity'], amount?: number): ShopperEvent =>
      ({ t: 0, visitor: visitor(), activity, ...(amount === undefined ? {} : { amount }) });
    for (const e of [ev('add_to_cart'), ev('add_to_cart'), ev('order', 120.98), ev('order'), ev('enter')]) countShown(counts, kinds, e);
    expect(counts).toEqual({ carts: 2, orders: 2, revenue: 120.98 });
    expect(Object.fromEntries(kinds)).toEqual({ add_to_cart: 2, order: 2, enter: 1 });
  });
});

describe('the host bridge', () => {
  const fn = (): undefined => undefined;
  it.each([
    ['no bridge', {}, false],
    ['a bridge that is not an object', { vudiBridge: 'yes' }, false],
    ['a bridge without emit', { vudiBridge: { invoke: fn, listen: fn } }, false],
    ['a bridge with a member that is no function', { vudiBridge: { invoke: fn, listen: fn, emit: 1 } }, false],
    ['the whole bridge', { vudiBridge: { invoke: fn, listen: fn, emit: fn } }, true],
  ])('%s', (_name, win, found) => {
    expect(hostBridge(win) !== null).toBe(found);
  });
});
