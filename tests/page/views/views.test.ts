// @vitest-environment happy-dom
// Both views started on the page's own markup: the account and the view each address gives,
// the panels of the main view only, and the wiring between the features.
import { describe, expect, it, vi } from 'vitest';
import type { RunningPage } from '../../../web/app/start-page';
import type { HostBridge } from '../../../web/bridge';
import { accountChoice } from '../../../web/service/choose-account';
import { demoStoresKey } from '../../../web/service/demo-account';
import type { ShopperEvent } from '../../../web/service/events';
import { bootedPagePerTest } from './start-view';

interface FakeBridge extends HostBridge {
  calls: string[];
}

function fakeBridge(): FakeBridge {
  const calls: string[] = [];
  return {
    calls,
    invoke: async (name) => { calls.push(`invoke ${name}`); return null; },
    listen: async (event) => { calls.push(`listen ${event}`); return () => {}; },
    emit: async (event) => { calls.push(`emit ${event}`); return null; },
  };
}

const queries = ['', '?mini=1', '?selftest'] as const;
const bridges = ['present', 'absent'] as const;

let reloads = 0;
/** The classes of the freshly loaded module graph, which the booted page's objects belong to. */
let DemoAccount: typeof import('../../../web/service/demo-account').DemoAccount;
let DemoSource: typeof import('../../../web/service/demo-source').DemoSource;
let ServiceClient: typeof import('../../../web/service/service-client').ServiceClient;

/** Starts a fresh copy of the page's modules at the address. */
async function bootAt(query: string, bridge: FakeBridge | null, storage: Storage = window.localStorage): Promise<RunningPage> {
  reloads = 0;
  const page = await booted.start(query, { bridge, storage, reload: () => { reloads++; } });
  ({ DemoAccount } = await import('../../../web/service/demo-account'));
  ({ DemoSource } = await import('../../../web/service/demo-source'));
  ({ ServiceClient } = await import('../../../web/service/service-client'));
  return page;
}

const key = (init: KeyboardEventInit): KeyboardEvent => new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });

const booted = bootedPagePerTest();

const event = (activity: ShopperEvent['activity'], amount?: number): ShopperEvent => ({
  t: Date.now(),
  visitor: {
    id: 'v', name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0,
    orders: 0, look: { skin: '#f3d2b4', hair: '#2d2a30', hairStyle: 0, top: '#5b7fbf', bottom: '#3d4a5c' },
  },
  activity,
  ...(amount === undefined ? {} : { amount }),
});

describe.each(queries)('boot with query %j', (query) => {
  describe.each(bridges)('bridge %s', (presence) => {
    it('chooses the account and the view', async () => {
      const bridge = presence === 'present' ? fakeBridge() : null;
      const booted = await bootAt(query, bridge);
      const selftest = query === '?selftest';
      const mini = query === '?mini=1';
      expect(booted.context.view).toBe(mini ? 'mini' : 'main');
      expect(document.body.classList.contains(mini ? 'mini' : 'main')).toBe(true);
      expect(document.body.classList.contains(mini ? 'main' : 'mini')).toBe(false);
      const onService = !selftest && bridge !== null;
      expect(accountChoice(new URLSearchParams(query), bridge !== null).kind).toBe(onService ? 'service' : 'demo');
      if (onService) {
        // Inside the application the page runs on the service, passive in the small view.
        expect(booted.context.account).toBeInstanceOf(ServiceClient);
        expect((booted.context.account as InstanceType<typeof ServiceClient>).passive).toBe(mini);
      } else {
        expect(booted.context.account).toBeInstanceOf(DemoAccount);
        expect((booted.context.account as InstanceType<typeof DemoAccount>).memory).toBe(selftest);
      }
      expect(booted.context.activeStore?.handle ?? null).toBe(selftest ? 'bramble-and-button' : null);
      // Only the main view's watch loop has an activity source; the small view never polls.
      expect(booted.need('activity-source') instanceof DemoSource).toBe(selftest && !mini);
      if (mini) expect(document.getElementById('m-store')?.textContent).toBe(selftest ? 'Bramble & Button' : 'Pellax Vudi');
      else expect(document.getElementById('store-name')?.textContent).toBe(selftest ? 'Bramble & Button' : '');
    });

    it('builds the panels only in the main view', async () => {
      const booted = await bootAt(query, presence === 'present' ? fakeBridge() : null);
      const made = {
        feed: document.querySelector('#feed-list') !== null, profile: booted.need('profile') !== null, notice: booted.need('notices') !== null,
        feedMarkup: document.getElementById('feed-toggle') !== null,
        thingTip: document.querySelector('.thing-tip') !== null,
      };
      const main = booted.context.view === 'main';
      expect(made).toEqual({ feed: main, profile: main, notice: main, feedMarkup: main, thingTip: main });
    });

    it('never polls, sends or shows anything from the small view', async () => {
      const bridge = presence === 'present' ? fakeBridge() : null;
      const booted = await bootAt(query, bridge);
      const source = booted.need('activity-source');
      const polls = source ? vi.spyOn(source, 'poll') : null;
      vi.advanceTimersByTime(15 * 60_000);
      for (const e of [event('enter'), event('add_to_cart'), event('order', 48), event('no_results'), event('leave')]) {
        booted.context.bus.emit('activity', { event: e, person: null });
      }
      if (booted.context.view === 'mini') {
        expect(polls?.mock.calls.length ?? 0).toBe(0);
        expect(bridge?.calls.filter((c) => !c.startsWith('listen')) ?? []).toEqual([]);
        expect(document.querySelectorAll('.feed-row, #feed *').length).toBe(0);
      }
      expect(document.querySelector('dialog[open]')).toBeNull();
      expect(reloads).toBe(0);
    });

    it('stops the browser shortcuts and the context menu, and nothing else', async () => {
      await bootAt(query, presence === 'present' ? fakeBridge() : null);
      const stopped = (init: KeyboardEventInit): boolean => !window.dispatchEvent(key(init));
      expect(stopped({ key: 'F5' })).toBe(true);
      expect(stopped({ key: 'r', ctrlKey: true })).toBe(true);
      expect(stopped({ key: 'I', ctrlKey: true, shiftKey: true })).toBe(true);
      expect(stopped({ key: 'c', ctrlKey: true })).toBe(false);
      expect(stopped({ key: 'v', metaKey: true })).toBe(false);
      expect(stopped({ key: 'a' })).toBe(false);
      expect(window.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }))).toBe(false);
    });
  });
});

describe('the main view after start', () => {
  it('counts what the shoppers act out', async () => {
    const booted = await bootAt('?selftest', null);
    for (const e of [event('add_to_cart'), event('order', 120.98), event('order')]) booted.context.bus.emit('activity', { event: e, person: null });
    expect(booted.need('counts')?.shown).toEqual({ carts: 1, orders: 2, revenue: 120.98 });
    expect(booted.need('counts')?.kinds.get('order')).toBe(2);
  });

  it('wires the sound button and the speed slider to the settings in the main view', async () => {
    const booted = await bootAt('?selftest', null);
    const before = booted.context.settings.get().sound;
    document.getElementById('sound')?.click();
    expect(booted.context.settings.get().sound).toBe(!before);
    const rate = document.getElementById('rate') as HTMLInputElement;
    rate.value = '8';
    rate.dispatchEvent(new Event('input'));
    expect(booted.context.settings.get().rateOpen).toBe(8);
  });

  it('shows what shoppers do in the feed, and closes the profile on Escape', async () => {
    const booted = await bootAt('?selftest', null);
    const e = event('add_to_cart');
    booted.context.bus.emit('activity', { event: e, person: null });
    expect(document.getElementById('feed-list')?.children.length).toBe(1);
    booted.context.bus.emit('select', { visitor: e.visitor, history: [e] });
    expect(booted.need('profile')?.open).toBe(true);
    document.dispatchEvent(key({ key: 'Escape' }));
    expect(booted.need('profile')?.open).toBe(false);
  });

  it('reloads when the store it booted on leaves the account', async () => {
    const booted = await bootAt('?selftest', null);
    booted.context.account.disconnect('bramble-and-button');
    expect(reloads).toBe(1);
  });

  it('does not reload while a first store is being connected, and counts the connection', async () => {
    const booted = await bootAt('', null);
    expect(booted.context.activeStore).toBeNull();
    booted.context.account.connect('new-shop.myshopify.com');
    vi.advanceTimersByTime(3200);
    expect(booted.context.account.state()).toMatchObject({ step: 'connected', store: { handle: 'new-shop' } });
    expect(JSON.parse(window.localStorage.getItem(demoStoresKey) ?? '{}').active).toBe('new-shop');
    expect(reloads).toBe(0);
    const counted = JSON.parse(window.localStorage.getItem('vantor.usage.v1') ?? '{}').queue.map((x: { e: string }) => x.e);
    expect(counted).toEqual(expect.arrayContaining(['connect_started', 'connected']));
  });

  it('follows the feed settings, also when they change in the other window', async () => {
    const booted = await bootAt('?selftest', null);
    const pressed = (): string | null | undefined =>
      document.querySelector('#feed [data-filter][aria-pressed="true"]')?.getAttribute('data-filter');
    expect(pressed()).toBe('all');
    booted.context.settings.set({ feedFilter: 'order' });
    expect(pressed()).toBe('order');
    const stored = JSON.parse(window.localStorage.getItem('kelvane.settings.v1') ?? '{}');
    window.localStorage.setItem('kelvane.settings.v1', JSON.stringify({ ...stored, feedFilter: 'problem' }));
    window.dispatchEvent(new StorageEvent('storage', { key: 'kelvane.settings.v1' }));
    expect(pressed()).toBe('problem');
  });

  it('boots a plain browser on the store it connected before', async () => {
    window.localStorage.setItem(demoStoresKey, JSON.stringify({
      stores: [{ handle: 'oak', name: 'Oak & Ash', domain: 'oak.myshopify.com', logo: null, type: 'home', typeChosen: true }],
    }));
    const booted = await bootAt('', null);
    expect(booted.context.activeStore?.name).toBe('Oak & Ash');
    expect(booted.need('activity-source')).toBeInstanceOf(DemoSource);
    expect(document.getElementById('store-name')?.textContent).toBe('Oak & Ash');
  });
});
