// @vitest-environment happy-dom
// Pellax ends the connection while the merchant watches a store: the page reloads without
// stores, and the first screen says why instead of starting over without a word. The
// merchant's own disconnect, and a new connection, leave nothing to explain.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storeGone } from '../../../../web/features/store-gone/feature';
import { welcome } from '../../../../web/features/welcome/feature';
import type { ServiceInvoke } from '../../../../web/service/invoke-service';
import { ServiceClient } from '../../../../web/service/service-client';
import { ServiceFault } from '../../../../web/service/service-fault';
import { fakeContext } from '../../app/fake-context';

const savedStore = JSON.stringify({
  stores: [{ handle: 'bramble', name: 'Bramble & Button', domain: 'bramble.myshopify.com', logo: null, type: 'home', typeChosen: true }],
  active: 'bramble', first: 'bramble', balances: {}, levels: {}, settingsUrl: {}, infoKnown: { bramble: true },
});

/** Pellax as the host reaches it: connected or not, and how a tool call ends. */
function pellax(state: { connected: boolean; revoked: boolean }): ServiceInvoke {
  return (async (name: string) => {
    if (name === 'pellax_status') return { connected: state.connected };
    if (name === 'pellax_disconnect') {
      state.connected = false;
      return null;
    }
    if (name === 'pellax_connect') {
      state.connected = true;
      state.revoked = false;
      return { scope: 'read', connection: { structuredContent: { store: 'bramble', store_info: { name: 'Bramble & Button', category: 'home_living' } } } };
    }
    if (name === 'pellax_call') {
      if (state.revoked) throw new ServiceFault('disconnected', 'disconnected: Pellax refused the connection');
      return { structuredContent: { store: 'bramble', store_info: { name: 'Bramble & Button', category: 'home_living' } } };
    }
    return null;
  }) as ServiceInvoke;
}

/** One page life: the service client on the page's storage, the store-gone watch and the welcome screen. */
async function bootPage(invoke: ServiceInvoke) {
  document.body.className = '';
  document.body.innerHTML = '<section id="welcome" hidden></section>';
  const account = new ServiceClient(false, { invoke, storage: localStorage });
  const reload = vi.fn();
  // As the page boots: on the saved stores, while the start-up check is still under way.
  const ctx = fakeContext({ account, activeStore: account.stores().length ? account.active() : null, reload, element: document.getElementById('welcome') });
  storeGone.start(ctx);
  welcome.start(ctx);
  await account.ready;
  return { account, reload, screen: () => ctx.services.need('welcome'), stop: () => ctx.life.stop() };
}

const endedNote = () => document.querySelector('.wl-ended');

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  localStorage.setItem('vantor.pellax.v1', savedStore);
});
afterEach(() => vi.useRealTimers());

describe('after Pellax ends the connection', () => {
  it('the page reloads onto the first screen, which says why, until the merchant connects again', async () => {
    const state = { connected: true, revoked: false };
    const watching = await bootPage(pellax(state));
    expect(document.getElementById('welcome')?.hidden).toBe(true);
    state.revoked = true;
    await watching.account.call(null, 'get_live_signals');
    expect(watching.reload).toHaveBeenCalledTimes(1);
    watching.stop();

    const after = await bootPage(pellax(state));
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('first');
    expect(endedNote()?.querySelector('b')?.textContent).toBe('Pellax ended this connection');
    expect(endedNote()?.querySelector('p')?.textContent).toBe(
      'The connection to Pellax has ended, so the app stopped watching your stores. Nothing changes in the stores themselves, and you can connect them again at any time.');
    expect(endedNote()?.getAttribute('role')).toBe('status');
    // A page reloaded before connecting again still says it.
    after.stop();
    const again = await bootPage(pellax(state));
    expect(endedNote()).not.toBeNull();

    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.wl-done b')?.textContent).toBe('\u2068Bramble & Button\u2069 is connected');
    again.stop();
    // Connected again, and later back at the start by the merchant's own hand: nothing to explain.
    const connected = await bootPage(pellax(state));
    await connected.account.disconnect('bramble');
    connected.stop();
    await bootPage(pellax(state));
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('first');
    expect(endedNote()).toBeNull();
  });

  it('a connection found gone at start-up is explained the same way', async () => {
    const state = { connected: false, revoked: false };
    const page = await bootPage(pellax(state));
    // The saved store was read before the check found the connection gone.
    expect(page.reload).toHaveBeenCalledTimes(1);
    page.stop();
    await bootPage(pellax(state));
    expect(endedNote()?.querySelector('b')?.textContent).toBe('Pellax ended this connection');
  });

  it('the add form never carries it', async () => {
    localStorage.setItem('vantor.pellax.ended.v1', '1');
    const page = await bootPage(pellax({ connected: true, revoked: false }));
    expect(document.getElementById('welcome')?.hidden).toBe(true);
    page.screen()?.open('add');
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('add');
    expect(endedNote()).toBeNull();
    page.stop();
  });
});
