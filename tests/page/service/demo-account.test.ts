import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { creditsLeft, type Balance } from '../../../web/service/account';
import { DemoAccount, demoBalance, demoStoresKey, readDemoSaved } from '../../../web/service/demo-account';
import { demoStoreFor } from '../../../web/service/demo-store-for';
import { memoryStorage } from '../../../web/settings/storage';

describe('demoStoreFor', () => {
  const cases: [string, string, string, string][] = [
    // address, handle, name, domain
    ['https://admin.shopify.com/store/acme-co/settings', 'acme-co', 'Acme', 'acme-co.myshopify.com'],
    ['Cosy-Knits.myshopify.com', 'cosy-knits', 'Cosy Knits', 'cosy-knits.myshopify.com'],
    ['  HTTP://Bramble-And-Button.myshopify.com/products/x  ', 'bramble-and-button', 'Bramble And Button', 'bramble-and-button.myshopify.com'],
    ['www.oak-and-ash.com/collections?x=1', 'oak-and-ash-com', 'Oak And Ash', 'www.oak-and-ash.com'],
    ['https://shop.example.io#top', 'shop-example-io', 'Shop Example', 'shop.example.io'],
    ['fail-already', 'fail-already', 'Fail Already', 'fail-already.myshopify.com'],
    ['store', 'store', 'Store', 'store.myshopify.com'],
    ['tea--house-shop', 'tea--house-shop', 'Tea House', 'tea--house-shop.myshopify.com'],
    ['   ', 'my-store', 'My', 'my-store.myshopify.com'],
    ['https://', 'my-store', 'My', 'my-store.myshopify.com'],
    ['-store', '-store', 'My store', '-store.myshopify.com'],
  ];
  it.each(cases)('%j gives %s', (address, handle, name, domain) => {
    expect(demoStoreFor(address)).toEqual({
      handle, name, domain, logo: null, tagline: 'Connected with Pellax', type: 'general', typeChosen: false,
    });
  });
});

describe('demoBalance', () => {
  it('resets on the first of next month and lets free resets run to the end of next year', () => {
    const b = demoBalance(new Date(2026, 11, 17, 9, 30));
    expect(b).toEqual({
      allowance: 1000, used: 300, extra: 0, resetsOn: new Date(2027, 0, 1).getTime(), freeResets: 2,
      freeResetsExpire: new Date(2027, 11, 31).getTime(),
    });
    expect(creditsLeft(b)).toBe(700);
  });
});

describe('DemoAccount connect', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const cases: { start: 'memory' | 'empty'; address: string | null; after: object }[] = [
    { start: 'empty', address: 'fail-timeout', after: { step: 'failed', error: 'timeout', address: 'fail-timeout' } },
    { start: 'empty', address: ' fail-declined ', after: { step: 'failed', error: 'declined', address: 'fail-declined' } },
    { start: 'empty', address: 'fail-not-installed', after: { step: 'failed', error: 'not-installed', address: 'fail-not-installed' } },
    { start: 'empty', address: 'fail-offline', after: { step: 'failed', error: 'offline', address: 'fail-offline' } },
    { start: 'memory', address: 'bramble-and-button.myshopify.com', after: { step: 'failed', error: 'already', address: 'bramble-and-button.myshopify.com' } },
    { start: 'empty', address: 'fail-bogus', after: { step: 'connected', handle: 'fail-bogus' } },
    { start: 'empty', address: null, after: { step: 'connected', handle: 'bramble-and-button' } },
    { start: 'empty', address: '  ', after: { step: 'connected', handle: 'bramble-and-button' } },
    { start: 'memory', address: null, after: { step: 'connected', handle: 'store-2' } },
    { start: 'memory', address: 'acme.myshopify.com', after: { step: 'connected', handle: 'acme' } },
  ];

  it.each(cases)('$start account, address $address', ({ start, address, after }) => {
    const storage = memoryStorage();
    const account = new DemoAccount(start === 'memory', { storage });
    const heard: string[] = [];
    account.subscribe(() => heard.push(account.state().step));
    account.connect(address);
    expect(account.state()).toMatchObject({ step: 'waiting', returned: false });
    vi.advanceTimersByTime(3199);
    expect(account.state().step).toBe('waiting');
    vi.advanceTimersByTime(1);
    const state = account.state();
    if (state.step === 'connected') {
      expect({ step: state.step, handle: state.store.handle }).toEqual(after);
      expect(account.active()?.handle).toBe(state.store.handle);
      expect(account.balance()).toMatchObject({ allowance: 1000, used: 300 });
    } else {
      expect(state).toEqual(after);
    }
    expect(heard).toEqual(['waiting', state.step]);
    const written = storage.map.get(demoStoresKey);
    if (start === 'memory') expect(written).toBeUndefined();
    else if (state.step === 'connected') expect(readDemoSaved(written ?? null).active).toBe(state.store.handle);
  });

  it('forgets the pending approval on cancel, and a second connect restarts the wait', () => {
    const account = new DemoAccount(false, { storage: memoryStorage() });
    account.connect('fail-timeout');
    vi.advanceTimersByTime(2000);
    account.cancel();
    vi.advanceTimersByTime(5000);
    expect(account.state()).toEqual({ step: 'idle' });
    account.connect('fail-timeout');
    vi.advanceTimersByTime(2000);
    account.connect('fine.myshopify.com');
    vi.advanceTimersByTime(3199);
    expect(account.state().step).toBe('waiting');
    vi.advanceTimersByTime(1);
    expect(account.state()).toMatchObject({ step: 'connected', store: { handle: 'fine' } });
  });
});

describe('DemoAccount credits', () => {
  const withBalance = (b: Partial<Balance>): DemoAccount => {
    const account = new DemoAccount(true);
    Object.assign(account.balance(), b);
    return account;
  };

  it('peeks without spending when the store has no credits left', async () => {
    const account = withBalance({ allowance: 1000, used: 1000, extra: 0 });
    await account.peek('bramble-and-button');
    expect(account.balance()).toMatchObject({ used: 1000, extra: 0 });
  });

  it.each([
    [{ used: 300, extra: 0 }, { used: 301, extra: 0 }],
    [{ used: 1000, extra: 5 }, { used: 1000, extra: 4 }],
  ])('peeks for one credit: %j becomes %j', async (before, after) => {
    const account = withBalance(before);
    await account.peek('bramble-and-button');
    expect(account.balance()).toMatchObject(after);
  });

  it.each([
    [0.1, [0.5], 0],
    [0.2, [0], 8],
    [0.9, [0.5], 15],
    [0.9, [0.99], 22],
  ])('counts visitors with first draw %d', async (first, rest, count) => {
    // "bramble-and-button" sums to 1790, which is 8 modulo 9.
    const draws = [first, ...rest];
    const account = new DemoAccount(true, { random: () => draws.shift() as number });
    expect(await account.peek('bramble-and-button')).toBe(count);
  });

  it.each([
    [0, 'short'],
    [-5, 'short'],
    [Number.NaN, 'short'],
    [701, 'short'],
    [700, 'ok'],
  ])('buys for %d: %s', async (amount, outcome) => {
    const account = new DemoAccount(true);
    const answer = await account.buy('hat', amount, 'A hat');
    expect(answer.ok ? 'ok' : answer.why).toBe(outcome);
    if (!answer.ok) expect(answer.text).toBe('Not enough credits');
    expect(account.balance().used).toBe(outcome === 'ok' ? 1000 : 300);
  });

  it('spends the allowance first, then the extra credits, never below zero', () => {
    const account = withBalance({ allowance: 1000, used: 990, extra: 20 });
    account.spend(15);
    expect(account.balance()).toMatchObject({ used: 1000, extra: 15 });
    account.spend(40);
    expect(account.balance()).toMatchObject({ used: 1000, extra: 0 });
  });

  it('answers a used-up balance without an active store', () => {
    const account = new DemoAccount(false, { storage: memoryStorage() });
    expect(account.active()).toBeNull();
    expect(account.balance()).toMatchObject({ allowance: 1000, used: 1000, extra: 0 });
  });
});

describe('DemoAccount stores', () => {
  it('reads what it saved, and starts empty from anything unreadable', () => {
    const cases: [string | null, string[], string | null][] = [
      [null, [], null],
      ['not json', [], null],
      ['{"active":"x"}', [], 'x'],
      ['{"stores":[{"handle":"a","name":"A"},{"handle":"b","name":"B"},{"name":"no handle"},7]}', ['a', 'b'], 'a'],
      ['{"stores":[{"handle":"a","name":"A"},{"handle":"b","name":"B"}],"active":"b"}', ['a', 'b'], 'b'],
      ['{"stores":[{"handle":"a","name":"A"}],"active":null}', ['a'], null],
    ];
    for (const [text, handles, active] of cases) {
      const saved = readDemoSaved(text);
      expect([text, saved.stores.map((s) => s.handle), saved.active]).toEqual([text, handles, active]);
    }
  });

  it('keeps only well-formed balances of saved stores', () => {
    const saved = readDemoSaved(JSON.stringify({
      stores: [{ handle: 'a', name: 'A' }],
      balances: { a: { allowance: 10, used: 'x', extra: 0 }, b: { allowance: 1, used: 0, extra: 0 } },
    }));
    expect(saved.balances).toEqual({});
  });

  it('moves to the first remaining store when the active one is disconnected', () => {
    const storage = memoryStorage();
    storage.setItem(demoStoresKey, JSON.stringify({
      stores: [{ handle: 'a', name: 'A' }, { handle: 'b', name: 'B' }, { handle: 'c', name: 'C' }], active: 'b',
    }));
    const account = new DemoAccount(false, { storage });
    account.disconnect('b');
    expect(account.active()?.handle).toBe('a');
    account.switchTo('c');
    account.switchTo('nope');
    expect(account.active()?.handle).toBe('c');
    expect(readDemoSaved(storage.map.get(demoStoresKey) ?? null).active).toBe('c');
  });

  it('lets the store type be chosen once', () => {
    const storage = memoryStorage();
    storage.setItem(demoStoresKey, JSON.stringify({ stores: [{ handle: 'a', name: 'A', type: 'general' }] }));
    const account = new DemoAccount(false, { storage });
    account.chooseType('a', 'pets');
    account.chooseType('a', 'toys');
    expect(account.active()).toMatchObject({ type: 'pets', typeChosen: true });
  });

  it('starts the self-test on the demo store and writes nothing', () => {
    const storage = memoryStorage();
    const account = new DemoAccount(true, { storage });
    expect(account.active()).toMatchObject({ handle: 'bramble-and-button', name: 'Bramble & Button', color: '#7F2F53' });
    account.spend(3);
    expect(storage.map.size).toBe(0);
  });
});
