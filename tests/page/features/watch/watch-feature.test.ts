// @vitest-environment happy-dom
// The main view wires the watch loop: the first check at once, the mirror
// events through the host's bridge, the pause button, the rate slider and the focus re-check.
import { describe, expect, it, vi } from 'vitest';
import type { RunningPage } from '../../../../web/app/start-page';
import type { HostBridge } from '../../../../web/bridge';
import { settingsKey } from '../../../../web/settings/settings';
import type { ShopperEvent } from '../../../../web/service/events';
import { bootedPagePerTest } from '../../views/start-view';
import { event, visitor } from '../../ui/fixtures';

interface Sent { event: string; payload: unknown }

function recordingBridge(sent: Sent[]): HostBridge {
  return {
    invoke: async () => null,
    listen: async () => () => {},
    emit: async (event, payload) => { sent.push({ event, payload }); return null; },
  };
}


async function bootAt(query: string, bridge: HostBridge | null): Promise<RunningPage> {
  const page = await booted.start(query, { bridge });
  return page;
}

const booted = bootedPagePerTest();

describe('the watch loop in the booted page', () => {
  it('checks at once in the main view and mirrors status, credits and events to the small view', async () => {
    const sent: Sent[] = [];
    const booted = await bootAt('?selftest', recordingBridge(sent));
    const watch = booted.need('watch');
    expect(watch).not.toBeNull();
    const before = watch?.credits as number;
    await vi.advanceTimersByTimeAsync(100);
    expect(watch?.lastCheckAt).toBeGreaterThan(0);
    expect(watch?.credits).toBe(before - 1);
    expect(document.getElementById('c-left')?.textContent).toBe((before - 1).toLocaleString('en-US'));
    expect(document.getElementById('status-text')?.textContent).toBe('Live');
    const names = new Set(sent.map((s) => s.event));
    expect([...names].sort()).toEqual(['vantor-credits', 'vantor-event', 'vantor-status']);
    sent.length = 0;
    await vi.advanceTimersByTimeAsync(5000);
    expect(sent.filter((s) => s.event === 'vantor-status').map((s) => s.payload)).toContain('live');
    expect(sent.filter((s) => s.event === 'vantor-credits').map((s) => s.payload)).toContain(before - 1);
  });

  it('the pause button pauses and resumes', async () => {
    const sent: Sent[] = [];
    const booted = await bootAt('?selftest', recordingBridge(sent));
    await vi.advanceTimersByTimeAsync(0);
    document.getElementById('pause')?.click();
    expect(booted.need('watch')?.userPaused).toBe(true);
    expect(document.getElementById('status-text')?.textContent).toBe('Paused');
    expect(sent.at(-1)).toEqual({ event: 'vantor-status', payload: 'paused' });
    const checked = booted.need('watch')?.lastCheckAt;
    await vi.advanceTimersByTimeAsync(10 * 60_000);
    expect(booted.need('watch')?.lastCheckAt).toBe(checked);
    document.getElementById('pause')?.click();
    await vi.advanceTimersByTimeAsync(0);
    expect(booted.need('watch')?.lastCheckAt).toBeGreaterThan(checked as number);
  });

  it('the speed slider moves the next check; every second is asked first', async () => {
    const booted = await bootAt('?selftest', null);
    await vi.advanceTimersByTimeAsync(0);
    const first = booted.need('watch')?.lastCheckAt as number;
    const rate = document.getElementById('rate') as HTMLInputElement;
    rate.value = '7';
    rate.dispatchEvent(new Event('input'));
    await vi.advanceTimersByTimeAsync(10_000);
    expect(booted.need('watch')?.lastCheckAt).toBe(first + 10_000);
    rate.value = '9';
    rate.dispatchEvent(new Event('input'));
    expect(booted.context.settings.get().rateOpen).toBe(7);
    expect(rate.value).toBe('7');
    expect(document.getElementById('notice-title')?.textContent).toBe('Check your store every second?');
  });

  it('a saved rate of every second from the other window is taken without a question', async () => {
    const booted = await bootAt('?selftest', null);
    window.localStorage.setItem(settingsKey, JSON.stringify({ ...booted.context.settings.get(), rateOpen: 9 }));
    window.dispatchEvent(new StorageEvent('storage', { key: settingsKey }));
    expect(booted.context.settings.get().rateOpen).toBe(9);
    expect(booted.need('notices')?.isOpen).toBe(false);
  });

  it('replays the store\'s live activity inside the application, and the demo store only on the demo account', async () => {
    window.localStorage.setItem('vantor.pellax.v1', JSON.stringify({
      stores: [{ handle: 'north-shop', name: 'North Shop', domain: 'north-shop.myshopify.com', logo: null, type: 'general', typeChosen: true }],
      active: 'north-shop', first: 'north-shop',
      balances: { 'north-shop': { allowance: 500, used: 0, extra: 0, resetsOn: 0, freeResets: -1, freeResetsExpire: null, known: true } },
    }));
    const sent: Sent[] = [];
    const invoked: Array<{ name: string; args: unknown }> = [];
    const bridge: HostBridge = {
      ...recordingBridge(sent),
      invoke: async (name, args) => {
        invoked.push({ name, args });
        if (name !== 'pellax_call') throw new Error('offline: no network in this test');
        const now = new Date(Date.now()).toISOString();
        return { structuredContent: { events: [{ id: 'e1', type: 'cart_add', at: now, visitor_id: 'v1' }], cursor: 'c1' } };
      },
    };
    const booted = await bootAt('', bridge);
    await vi.advanceTimersByTimeAsync(100);
    const { LivePoller } = await import('../../../../web/service/live-poller');
    expect(booted.need('activity-source')).toBeInstanceOf(LivePoller);
    const activityCalls = invoked.filter((c) => c.name === 'pellax_call' && (c.args as { tool?: string }).tool === 'get_visitor_activity');
    expect(activityCalls).toEqual([
      { name: 'pellax_call', args: { store: 'north-shop', tool: 'get_visitor_activity', args: { since_minutes: 5, limit: 500 } } },
    ]);
    await vi.advanceTimersByTimeAsync(1000);
    const replayed = sent.filter((s) => s.event === 'vantor-event').map((s) => (s.payload as { activity: string }).activity);
    expect(replayed).toEqual(['enter', 'add_to_cart']);
  });

  it.each([
    ['?selftest&mini=1', 'the small view'],
    ['', 'a plain browser without a store'],
  ])('no loop in %s (%s)', async (query) => {
    window.localStorage.setItem('vantor.stores.v1', JSON.stringify({ stores: [], active: null, balances: {} }));
    const booted = await bootAt(query, null);
    if (query === '') expect(booted.context.activeStore).toBeNull();
    expect(booted.need('watch')).toBeNull();
  });
});

describe('a flood of 2,000 events in one check', () => {
  it('counts every event, fills the feed with the latest, mirrors each, and checks on at the rate', async () => {
    const sent: Sent[] = [];
    const page = await bootAt('?selftest', recordingBridge(sent));
    const watch = page.need('watch')!;
    const source = page.need('activity-source')!;
    // The demo's first check and its replays first; after it the store goes quiet but for the flood.
    await vi.advanceTimersByTimeAsync(1000);
    const polls: number[] = [];
    let flood: ShopperEvent[] | null = null;
    source.poll = async (now) => {
      polls.push(now);
      const answer = flood ?? [];
      flood = null;
      return answer;
    };
    const counts = page.need('counts')!;
    const before = { ...counts.shown };
    sent.length = 0;
    const at = Date.now();
    flood = Array.from({ length: 2000 }, (_, i) => event(visitor(`v${i % 400}`), i % 4 ? 'add_to_cart' : 'order', { amount: 2 }, at + i));
    const rate = watch.lastCheckAt + 60_000 - at;
    await vi.advanceTimersByTimeAsync(rate + 3 * 60_000);

    expect(polls.map((t) => t - polls[0]!)).toEqual([0, 60_000, 120_000, 180_000]);
    expect(counts.shown).toEqual({ carts: before.carts + 1500, orders: before.orders + 500, revenue: before.revenue + 1000 });
    expect(document.getElementById('s-orders')?.textContent).toBe(String(before.orders + 500));
    // The feed holds its 50 rows, the latest events.
    const rows = [...document.querySelectorAll<HTMLElement>('#feed-list .row')];
    expect(rows).toHaveLength(50);
    expect(rows[0]?.dataset.visitor).toBe('v399');
    const mirrored = sent.filter((s) => s.event === 'vantor-event').map((s) => s.payload as { countOnly?: true });
    expect(mirrored).toHaveLength(2000);
    expect(mirrored.filter((e) => !e.countOnly)).toHaveLength(50 + 30);
  });
});
