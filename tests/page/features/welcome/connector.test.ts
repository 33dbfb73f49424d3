// @vitest-environment happy-dom
// The welcome screen on a real service client inside the application: the connect machine is
// plugged in, hears the host's events through the page's host, and the screen follows it.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { welcome } from '../../../../web/features/welcome/feature';
import type { TypedHost } from '../../../../web/host/typed-host';
import type { ServiceInvoke } from '../../../../web/service/invoke-service';
import { ServiceClient } from '../../../../web/service/service-client';
import { ServiceFault } from '../../../../web/service/service-fault';
import { memoryStorage } from '../../../../web/settings/storage';
import { fakeContext } from '../../app/fake-context';

function fakeHost() {
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const host = {
    invoke: async () => null,
    emit: async () => {},
    listen: async (event: string, fn: (payload: unknown) => void) => {
      const set = listeners.get(event) ?? new Set();
      set.add(fn);
      listeners.set(event, set);
      return () => set.delete(fn);
    },
  } as unknown as TypedHost;
  const emit = (event: string, payload: unknown) => {
    for (const fn of [...(listeners.get(event) ?? [])]) fn(payload);
  };
  return { host, emit, listening: (event: string) => listeners.get(event)?.size ?? 0 };
}

beforeEach(() => {
  vi.useFakeTimers();
  document.body.className = '';
  document.body.innerHTML = '<section id="welcome" hidden></section>';
});
afterEach(() => vi.useRealTimers());

describe('connecting through the service client', () => {
  it('follows pellax_connect from the browser to the connected store', async () => {
    let finish!: (value: unknown) => void;
    const invoked: string[] = [];
    const invoke = (async (name: string) => {
      invoked.push(name);
      if (name === 'pellax_status') return { connected: false };
      if (name === 'pellax_connect') return new Promise<unknown>((ok) => { finish = ok; });
      return null;
    }) as ServiceInvoke;
    const account = new ServiceClient(false, { invoke, storage: memoryStorage() });
    await account.ready;
    const { host, emit, listening } = fakeHost();
    const reload = vi.fn();
    const ctx = fakeContext({ account, activeStore: null, host, reload, element: document.getElementById('welcome') });
    welcome.start(ctx);
    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(0);
    expect(invoked).toEqual(['pellax_status', 'pellax_connect']);
    expect(document.querySelector('.wl-step')?.textContent).toBe('Finish in your browser');
    expect(listening('pellax-returned')).toBe(1);
    emit('pellax-returned', null);
    expect(document.querySelector('.wl-step')?.textContent).toBe('Connecting your store');
    finish({ scope: 'read', connection: { structuredContent: { store: 'fern-and-finch', store_info: { name: 'Fern & Finch', category: 'home_living' } } } });
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.wl-done b')?.textContent).toBe('\u2068Fern & Finch\u2069 is connected');
    expect(listening('pellax-returned')).toBe(0);
    expect(account.active()?.handle).toBe('fern-and-finch');
    (document.querySelector('[data-act="open"]') as HTMLElement).click();
    expect(reload).toHaveBeenCalledTimes(1);
    ctx.life.stop();
  });

  it('shows a declined approval with its texts', async () => {
    const invoke = (async (name: string) => {
      if (name === 'pellax_status') return { connected: false };
      if (name === 'pellax_connect') throw new ServiceFault('declined', 'declined: the merchant said no');
      return null;
    }) as ServiceInvoke;
    const account = new ServiceClient(false, { invoke, storage: memoryStorage() });
    await account.ready;
    const ctx = fakeContext({ account, activeStore: null, host: fakeHost().host, element: document.getElementById('welcome') });
    welcome.start(ctx);
    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.wl-step')?.textContent).toBe('The connection was not approved');
    expect([...document.querySelectorAll<HTMLElement>('.wl-actions [data-act]')].map((b) => b.dataset.act)).toEqual(['retry']);
    ctx.life.stop();
  });

  it('an added store’s card follows its details once they arrive', async () => {
    // The look finds the new store by its handle alone; its details come a moment later.
    let describe!: (value: unknown) => void;
    const listed = ['bramble', 'kettle-and-crumb'];
    const invoke = (async (name: string, args?: Record<string, unknown>) => {
      if (name === 'pellax_status') return { connected: true };
      if (name === 'pellax_add_store') return { structuredContent: { add_store_url: 'https://pellax.test/add', connected_now: ['bramble'] } };
      if (name === 'pellax_call' && args?.tool === 'get_connection') {
        if (args.store === 'kettle-and-crumb') return new Promise<unknown>((ok) => { describe = ok; });
        return { structuredContent: { store: 'bramble', stores: listed.slice(0, addedYet ? 2 : 1).map((store) => ({ store })), store_info: { name: 'Bramble', category: 'home_living' } } };
      }
      return null;
    }) as ServiceInvoke;
    let addedYet = false;
    const storage = memoryStorage();
    storage.setItem('vantor.pellax.v1', JSON.stringify({
      stores: [{ handle: 'bramble', name: 'Bramble', domain: 'bramble.myshopify.com', logo: null, type: 'home', typeChosen: true }],
      active: 'bramble', first: 'bramble', balances: {}, levels: {}, settingsUrl: {}, infoKnown: { bramble: true },
    }));
    const account = new ServiceClient(false, { invoke, storage });
    await account.ready;
    const { host, emit } = fakeHost();
    const ctx = fakeContext({ account, activeStore: account.active(), host, element: document.getElementById('welcome') });
    welcome.start(ctx);
    ctx.services.need('welcome')?.open('add');
    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(0);
    addedYet = true;
    emit('pellax-store-added', { result: 'added', store: 'kettle-and-crumb' });
    await vi.advanceTimersByTimeAsync(0);
    // Found before its details: the name made of its handle, and a kind of shop to choose.
    expect(document.querySelector('.wl-done b')?.textContent).toBe('\u2068Kettle And Crumb\u2069 is connected');
    describe({ structuredContent: { store: 'kettle-and-crumb', store_info: { name: 'Kettle & Crumb', domain: 'kettleandcrumb.com', category: 'food_beverage' } } });
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.wl-done b')?.textContent).toBe('\u2068Kettle & Crumb\u2069 is connected');
    expect(document.querySelector('.wl-done small')?.textContent).toBe('kettleandcrumb.com');
    // Its details already tell the kind of shop: no choice is offered that could not be made.
    expect(document.querySelector('.wl-types')).toBeNull();
    expect(document.querySelector('.wl-actions .wl-text')?.textContent).toBe('Your shop is set up as Food and drink');
    expect([...document.querySelectorAll<HTMLElement>('.wl-actions [data-act]')].map((b) => b.dataset.act)).toEqual(['open']);
    ctx.life.stop();
  });

  it('the small view’s passive client gets no machine', () => {
    const account = new ServiceClient(true, { invoke: (async () => null) as ServiceInvoke, storage: memoryStorage() });
    const useConnector = vi.spyOn(account, 'useConnector');
    const ctx = fakeContext({ account, activeStore: null, element: null });
    welcome.start(ctx);
    expect(useConnector).not.toHaveBeenCalled();
    ctx.life.stop();
  });
});
