// @vitest-environment happy-dom
// Coming back to the window re-reads the store's connection facts from the service, at most
// every ten minutes counted from the start or the last re-read; the re-read facts are kept.
import { afterEach, describe, expect, it } from 'vitest';
import type { Lifetime } from '../../../../web/app/lifetime';
import { storeFacts } from '../../../../web/features/store-facts/feature';
import { DemoAccount } from '../../../../web/service/demo-account';
import type { ServiceInvoke } from '../../../../web/service/invoke-service';
import { ServiceClient } from '../../../../web/service/service-client';
import { memoryStorage } from '../../../../web/settings/storage';
import { fakeContext } from '../../app/fake-context';

const minute = 60_000;
const balance = { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true };
const saved = {
  stores: [{ handle: 'north-shop', name: 'North Shop', domain: 'north-shop.myshopify.com', logo: null, type: 'general', typeChosen: true }],
  active: 'north-shop', first: 'north-shop', levels: { 'north-shop': 'read' }, balances: { 'north-shop': balance },
};

let running: Lifetime | null = null;
afterEach(() => {
  running?.stop();
  running = null;
});

/** The service as the host relays it: each connection read answers the store under its name of the moment. */
function service(storage = memoryStorage()) {
  storage.setItem('vantor.pellax.v1', JSON.stringify(saved));
  let reads = 0;
  let name = 'North Shop';
  const invoke = (async (command: string, args?: { tool?: string }) => {
    if (command === 'pellax_status') return { connected: true };
    if (command === 'pellax_call' && args?.tool === 'get_connection') {
      reads += 1;
      return { structuredContent: { store: 'north-shop', access_level: 'read', store_info: { name, domain: 'north-shop.myshopify.com' } } };
    }
    return { structuredContent: {} };
  }) as unknown as ServiceInvoke;
  const account = new ServiceClient(false, { invoke, storage });
  return { account, storage, reads: () => reads, rename: (to: string) => { name = to; } };
}

/** Starts the feature with a clock the test moves; answers a focus after `ms` more. */
function started(account: ServiceClient | DemoAccount) {
  let now = 1_000_000;
  const ctx = fakeContext({ account, activeStore: account.active(), clock: { now: () => now } });
  running = ctx.life;
  storeFacts.start(ctx);
  return async (ms: number) => {
    now += ms;
    window.dispatchEvent(new Event('focus'));
    await new Promise((ok) => setTimeout(ok, 0));
  };
}

describe('the store’s facts on window focus', () => {
  it('are re-read once ten minutes have passed since the start or the last re-read, and not sooner', async () => {
    const shop = service();
    await shop.account.ready;
    const focusAfter = started(shop.account);
    const readsAt = async (ms: number) => {
      const before = shop.reads();
      await focusAfter(ms);
      return shop.reads() - before;
    };
    expect([await readsAt(minute), await readsAt(8 * minute), await readsAt(minute)]).toEqual([0, 0, 1]);
    expect([await readsAt(0), await readsAt(9 * minute), await readsAt(minute)]).toEqual([0, 0, 1]);
  });

  it('keeps what was re-read: a store renamed meanwhile has its new name after a restart', async () => {
    const shop = service();
    await shop.account.ready;
    const focusAfter = started(shop.account);
    shop.rename('North Shop & Co');
    await focusAfter(10 * minute);
    expect(shop.account.active()?.name).toBe('North Shop & Co');
    const again = new ServiceClient(false, { invoke: (async () => ({})) as unknown as ServiceInvoke, storage: shop.storage });
    expect(again.active()?.name).toBe('North Shop & Co');
  });

  it('are never re-read on the demo account, which has no service', async () => {
    const demo = new DemoAccount(true);
    const asked: string[] = [];
    Object.assign(demo, { reread: (handle: string) => asked.push(handle) });
    const focusAfter = started(demo);
    await focusAfter(11 * minute);
    expect(asked).toEqual([]);
  });
});
