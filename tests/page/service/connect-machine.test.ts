import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { addStoreWaitMs, lookAgainMs, lookEveryMs, type ToolOutcome } from '../../../web/service/connect-machine';
import { connectHarness, deferred, fault } from './connect-harness';

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-03-02T10:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
});

const link = 'https://pellax.test/link?x=1';

describe('the first connection: what pellax_connect answers and where it ends', () => {
  it.each([
    {
      name: 'a connection whose result names the store',
      answer: { scope: 'read', connection: { structuredContent: { store: 'alpha' } } },
      listed: null,
      state: { step: 'connected', handle: 'alpha' },
    },
    {
      name: 'a failed result whose usage names the store',
      answer: { scope: 'read', connection: { isError: true, content: [{ text: 'x' }], _meta: { 'pellax/usage': { store: 'beta' } } } },
      listed: null,
      state: { step: 'connected', handle: 'beta' },
    },
    {
      name: 'no result at all, the refresh lists the store',
      answer: { scope: '', connection: null },
      listed: ['gamma', 'delta'],
      state: { step: 'connected', handle: 'gamma' },
    },
    {
      name: 'a result that says the plan lacks MCP, nothing to refresh',
      answer: { scope: '', connection: { isError: true, content: [{ text: 'This store\'s Pellax plan does not include MCP access.' }] } },
      listed: null,
      state: { step: 'failed', error: 'plan' },
    },
    {
      name: 'a result with another failure, nothing to refresh',
      answer: { scope: '', connection: { isError: true, content: [{ text: 'Something broke' }] } },
      listed: null,
      state: { step: 'failed', error: 'unavailable' },
    },
    {
      name: 'a result that names no store, though a refresh would',
      answer: { scope: 'read', connection: { structuredContent: { stores: [] } } },
      listed: ['elsewhere'],
      state: { step: 'failed', error: 'unavailable' },
    },
    {
      name: 'an answer that is not an object',
      answer: 'odd',
      listed: null,
      state: { step: 'failed', error: 'unavailable' },
    },
  ])('success: $name', async ({ answer, listed, state }) => {
    const h = connectHarness({ listed });
    h.answer('pellax_connect', async () => answer);
    await h.machine.connect();
    const got = h.machine.state();
    if (state.step === 'connected') {
      expect(got).toMatchObject({ step: 'connected', store: { handle: state.handle } });
      expect(h.activeHandle()).toBe(state.handle);
      expect(h.counts.keepFirstBalance).toBe(1);
      expect(h.counts.save).toBeGreaterThan(0);
    } else {
      expect(got).toEqual({ step: 'failed', error: state.error, address: null });
    }
    expect(h.counts.clearEnded).toBe(1);
    expect(h.listening('pellax-returned')).toBe(0);
  });

  it.each([
    ['cancelled: the connection was cancelled', { step: 'idle' }],
    ['waiting: a connection is being made', { step: 'waiting', address: null, returned: false }],
    ['declined: the merchant declined', { step: 'failed', error: 'declined', address: null }],
    ['not-open: MCP is not open for the store', { step: 'failed', error: 'not-open', address: null }],
    ['timeout: nobody came back', { step: 'failed', error: 'timeout', address: null }],
    ['offline: Pellax cannot be reached', { step: 'failed', error: 'offline', address: null }],
    ['busy: Pellax asked the app to slow down', { step: 'failed', error: 'unavailable', address: null }],
    ['failed: the token answer was not JSON', { step: 'failed', error: 'unavailable', address: null }],
    ['not-connected: no store is connected', { step: 'failed', error: 'unavailable', address: null }],
  ])('rejection "%s"', async (text, state) => {
    const h = connectHarness({ listed: null });
    h.answer('pellax_connect', async () => { throw fault(text); });
    await h.machine.connect();
    expect(h.machine.state()).toEqual(state);
    expect(h.counts.clearEnded).toBe(0);
  });

  it('a rejection without a fault word fails "unavailable"', async () => {
    const h = connectHarness({ listed: null });
    h.answer('pellax_connect', async () => { throw new Error('boom'); });
    await h.machine.connect();
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'unavailable', address: null });
  });

  it('"already": a stored connection ends connected with the active store after a refresh', async () => {
    const h = connectHarness({ listed: ['kept-store'] });
    h.answer('pellax_connect', async () => { throw fault('already: a connection already exists'); });
    await h.machine.connect();
    expect(h.counts.refresh).toBe(1);
    expect(h.machine.state()).toMatchObject({ step: 'connected', store: { handle: 'kept-store' } });
  });

  it('"already" with nothing to refresh fails "unavailable"', async () => {
    const h = connectHarness({ listed: null });
    h.answer('pellax_connect', async () => { throw fault('already: a connection already exists'); });
    await h.machine.connect();
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'unavailable', address: null });
  });

  it('waits with no address, and the browser coming back marks it returned once', async () => {
    const h = connectHarness();
    const pending = deferred<unknown>();
    h.answer('pellax_connect', () => pending.promise);
    const run = h.machine.connect('  ');
    expect(h.machine.state()).toEqual({ step: 'waiting', address: null, returned: false });
    const before = h.counts.notify;
    h.emit('pellax-returned', null);
    expect(h.machine.state()).toEqual({ step: 'waiting', address: null, returned: true });
    h.emit('pellax-returned', null);
    expect(h.counts.notify).toBe(before + 1);
    pending.resolve({ scope: 'read', connection: { structuredContent: { store: 'alpha' } } });
    await run;
    h.emit('pellax-returned', null);
    expect(h.machine.state()).toMatchObject({ step: 'connected' });
  });

  it('connect while waiting for the first store only reopens the browser page', async () => {
    const h = connectHarness();
    h.answer('pellax_connect', () => new Promise(() => {}));
    h.answer('pellax_connect_reopen', async () => { throw fault('not-open: nothing to reopen'); });
    void h.machine.connect();
    await h.machine.connect('typed.myshopify.com');
    expect(h.names()).toEqual(['pellax_connect', 'pellax_connect_reopen']);
    expect(h.machine.state()).toEqual({ step: 'waiting', address: null, returned: false });
  });

  it('cancel of a first connection cancels it at the host and goes back to idle', async () => {
    const h = connectHarness();
    h.answer('pellax_connect', () => new Promise(() => {}));
    void h.machine.connect();
    await h.machine.cancel();
    expect(h.names()).toEqual(['pellax_connect', 'pellax_connect_cancel']);
    expect(h.machine.state()).toEqual({ step: 'idle' });
  });

  it('with a connection, connect adds a store instead', async () => {
    const h = connectHarness({ saved: ['first'] });
    await h.machine.connect(' Second.myshopify.com ');
    expect(h.names()).toEqual(['pellax_open_link']);
    expect(h.addStoreNamed).toEqual(['second']);
    expect(h.machine.state()).toEqual({ step: 'waiting', address: 'Second.myshopify.com', returned: false });
  });
});

describe('fail and reset', () => {
  it('fail keeps the given address, else the waiting one', async () => {
    const h = connectHarness({ saved: ['first'] });
    h.answerAddStore(() => new Promise(() => {}));
    void h.machine.addStore('shop-two');
    h.machine.fail('offline');
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'offline', address: 'shop-two' });
    h.machine.fail('declined', 'other');
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'declined', address: 'other' });
    h.machine.fail('declined');
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'declined', address: null });
    h.machine.reset();
    expect(h.machine.state()).toEqual({ step: 'idle' });
  });
});

describe('adding a store', () => {
  async function added(h: ReturnType<typeof connectHarness>, address: string | null = null) {
    await h.machine.addStore(address);
    expect(h.machine.adding).not.toBeNull();
  }

  it.each([
    ['not a store!', 'not-found'],
    ['first.myshopify.com', 'already'],
  ])('"%s" fails "%s" at once without a call', async (address, error) => {
    const h = connectHarness({ saved: ['first'] });
    await h.machine.addStore(address);
    expect(h.machine.state()).toEqual({ step: 'failed', error, address });
    expect(h.counts.addStore).toBe(0);
    expect(h.invoked).toEqual([]);
  });

  it.each<[string, ToolOutcome, string]>([
    ['on the connection already', { ok: false, why: 'failed', text: 'shop-two is on this connection already' }, 'already'],
    ['the first store', { ok: false, why: 'failed', text: 'shop-two is the store this connection was made in' }, 'already'],
    ['not a store name', { ok: false, why: 'failed', text: 'shop-two is not a Shopify store name' }, 'not-found'],
    ['offline', { ok: false, why: 'offline', text: 'offline: Pellax cannot be reached' }, 'offline'],
    ['busy', { ok: false, why: 'busy', text: 'busy: slow down', wait: 30 }, 'unavailable'],
    ['no link in the answer', { ok: true, data: { connected_now: [] }, meta: null }, 'unavailable'],
  ])('the add_store call: %s', async (_name, outcome, error) => {
    const h = connectHarness({ saved: ['first'] });
    h.answerAddStore(async () => outcome);
    await h.machine.addStore('shop-two');
    expect(h.machine.state()).toEqual({ step: 'failed', error, address: 'shop-two' });
    expect(h.machine.adding).toBeNull();
    expect(h.names()).toEqual([]);
  });

  it('a link the host cannot open fails "unavailable"', async () => {
    const h = connectHarness({ saved: ['first'] });
    h.answer('pellax_open_link', async () => { throw fault('failed: only https addresses are opened'); });
    await h.machine.addStore();
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'unavailable', address: null });
    expect(h.machine.adding).toBeNull();
  });

  it('opens the add-store page and keeps what was known before', async () => {
    const h = connectHarness({ saved: ['first'] });
    h.answerAddStore(async () => ({ ok: true, data: { add_store_url: link, connected_now: ['First.myshopify.com', 'other-shop', 7] }, meta: null }));
    await added(h);
    expect(h.invoked).toEqual([{ name: 'pellax_open_link', args: { url: link } }]);
    expect([...(h.machine.adding?.before ?? [])].sort()).toEqual(['first', 'other-shop']);
    expect(h.machine.adding?.until).toBe(Date.now() + addStoreWaitMs);
    expect(h.focusListeners()).toBe(1);
    expect(h.listening('pellax-store-added')).toBe(1);
  });

  it('connect while adding only opens the add-store page again', async () => {
    const h = connectHarness({ saved: ['first'] });
    await added(h);
    await h.machine.connect('anything');
    expect(h.names()).toEqual(['pellax_open_link', 'pellax_open_link']);
    expect(h.invoked[1]?.args).toEqual({ url: link });
    expect(h.counts.addStore).toBe(1);
  });

  it('a store named by the return but missing from the refresh is looked for three more times, 3 s apart, then waits', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    h.emit('pellax-store-added', { result: 'added', store: 'shop-two' });
    await h.settle();
    expect(h.counts.refresh).toBe(1);
    for (let look = 2; look <= 4; look++) {
      await vi.advanceTimersByTimeAsync(lookAgainMs - 1);
      expect(h.counts.refresh).toBe(look - 1);
      await vi.advanceTimersByTimeAsync(1);
      expect(h.counts.refresh).toBe(look);
    }
    // No fifth look on its own before the periodic one.
    await vi.advanceTimersByTimeAsync(lookEveryMs - 4 * lookAgainMs - 1);
    expect(h.counts.refresh).toBe(4);
    expect(h.machine.state()).toMatchObject({ step: 'waiting' });
    // The next focus finds it.
    h.service.listed = ['first', 'shop-two'];
    h.focus();
    await h.settle();
    expect(h.machine.state()).toMatchObject({ step: 'connected', store: { handle: 'shop-two' } });
    expect(h.activeHandle()).toBe('shop-two');
    expect(h.machine.adding).toBeNull();
    expect(h.focusListeners()).toBe(0);
    expect(h.listening('pellax-store-added')).toBe(0);
  });

  it('the named store is taken before another new one', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    h.service.listed = ['first', 'aaa-shop', 'shop-two'];
    h.emit('pellax-store-added', { result: 'added', store: 'Shop-Two.myshopify.com' });
    await h.settle();
    expect(h.machine.state()).toMatchObject({ step: 'connected', store: { handle: 'shop-two' } });
  });

  it('looks every two minutes and on focus, one look at a time', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    await vi.advanceTimersByTimeAsync(lookEveryMs);
    expect(h.counts.refresh).toBe(1);
    h.focus();
    h.focus();
    await h.settle();
    expect(h.counts.refresh).toBe(2);
    await vi.advanceTimersByTimeAsync(lookEveryMs);
    expect(h.counts.refresh).toBe(3);
  });

  it('past its limit the add times out and stops looking', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h, 'shop-two');
    await vi.advanceTimersByTimeAsync(addStoreWaitMs);
    expect(h.machine.state()).toMatchObject({ step: 'waiting' });
    await vi.advanceTimersByTimeAsync(lookEveryMs);
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'timeout', address: 'shop-two' });
    expect(h.machine.adding).toBeNull();
    const looks = h.counts.refresh;
    await vi.advanceTimersByTimeAsync(lookEveryMs * 3);
    h.focus();
    expect(h.counts.refresh).toBe(looks);
  });

  it.each([
    ['declined', 'declined'],
    ['not_available', 'not-open'],
    ['already', 'already'],
    ['home', 'already'],
    ['error', 'unavailable'],
  ])('a return "%s" ends the add "%s" without a look', async (result, error) => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h, 'shop-two');
    h.emit('pellax-store-added', { result, store: null });
    await h.settle();
    expect(h.machine.state()).toEqual({ step: 'failed', error, address: 'shop-two' });
    expect(h.counts.refresh).toBe(0);
    expect(h.machine.adding).toBeNull();
  });

  it('a return that is none of the known ones looks once more, then ends "already"', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    h.emit('pellax-store-added', { result: 'something-new', store: null });
    await h.settle();
    expect(h.counts.refresh).toBe(1);
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'already', address: null });
  });

  it('the application opened through its link during an add looks again and finds a new store', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first', 'shop-two'] });
    await added(h);
    h.emit('pellax-store-added', null);
    await h.settle();
    expect(h.machine.state()).toMatchObject({ step: 'connected', store: { handle: 'shop-two' } });
  });

  it('the application opened through its link during an add never ends it by itself', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h, 'shop-two');
    h.emit('pellax-store-added', null);
    await h.settle();
    expect(h.counts.refresh).toBe(1);
    expect(h.machine.state()).toEqual({ step: 'waiting', address: 'shop-two', returned: false });
    expect(h.machine.adding).not.toBeNull();
    // The real return still ends it.
    h.service.listed = ['first', 'shop-two'];
    h.emit('pellax-store-added', { result: 'added', store: 'shop-two' });
    await h.settle();
    expect(h.machine.state()).toMatchObject({ step: 'connected', store: { handle: 'shop-two' } });
  });

  it('a refresh that fails during a look changes nothing', async () => {
    const h = connectHarness({ saved: ['first'], listed: null });
    await added(h);
    h.emit('pellax-store-added', { result: 'added', store: 'shop-two' });
    await h.settle();
    await vi.advanceTimersByTimeAsync(lookAgainMs * 5);
    expect(h.counts.refresh).toBe(1);
    expect(h.machine.state()).toMatchObject({ step: 'waiting' });
  });

  it('cancel before the add_store answer drops the late answer', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    const pending = deferred<ToolOutcome>();
    h.answerAddStore(() => pending.promise);
    const run = h.machine.addStore('shop-two');
    await h.machine.cancel();
    expect(h.machine.state()).toEqual({ step: 'idle' });
    pending.resolve({ ok: true, data: { add_store_url: link }, meta: null });
    await run;
    expect(h.machine.state()).toEqual({ step: 'idle' });
    expect(h.names()).toEqual(['pellax_connect_cancel']);
    expect(h.machine.adding).toBeNull();
  });

  it('a new add drops the answer of the one before', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    const first = deferred<ToolOutcome>();
    h.answerAddStore(() => first.promise);
    const one = h.machine.addStore('shop-two');
    h.answerAddStore(async () => ({ ok: false, why: 'offline', text: 'offline: no' }));
    await h.machine.addStore('shop-three');
    first.resolve({ ok: true, data: { add_store_url: link }, meta: null });
    await one;
    expect(h.machine.state()).toEqual({ step: 'failed', error: 'offline', address: 'shop-three' });
    expect(h.names()).toEqual([]);
  });

  it('cancel while the page looks stops looking and cancels the add at the host', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    await h.machine.cancel();
    expect(h.names()).toEqual(['pellax_open_link', 'pellax_add_cancel']);
    expect(h.machine.state()).toEqual({ step: 'idle' });
    expect(h.focusListeners()).toBe(0);
    expect(h.listening('pellax-store-added')).toBe(0);
    await vi.advanceTimersByTimeAsync(lookEveryMs * 2);
    expect(h.counts.refresh).toBe(0);
  });

  it('a look answered after a cancel changes nothing', async () => {
    const h = connectHarness({ saved: ['first'], listed: ['first'] });
    await added(h);
    const refresh = deferred<boolean>();
    h.client.refresh = () => refresh.promise;
    h.focus();
    await h.machine.cancel();
    h.saved.push({ handle: 'late', name: 'Late', domain: 'late.myshopify.com', logo: null, type: 'general', typeChosen: false });
    refresh.resolve(true);
    await h.settle();
    expect(h.machine.state()).toEqual({ step: 'idle' });
  });
});
