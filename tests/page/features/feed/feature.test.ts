// @vitest-environment happy-dom
// The feed started alone on a fake context: it shows what the bus says, picks through the
// shop's service, keeps its state in the settings and lets go of everything when stopped.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PersonLike } from '../../../../web/app/stage-events';
import { feed } from '../../../../web/features/feed/feature';
import type { ShopperEvent } from '../../../../web/service/events';
import { visitorLookFor } from '../../../../web/service/events';
import { fakeContext } from '../../app/fake-context';

const event = (id: string, activity: ShopperEvent['activity'], t = Date.now()): ShopperEvent => ({
  t, activity,
  visitor: { id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0, look: visitorLookFor(id) },
});

let host: HTMLElement;

beforeEach(() => {
  vi.useFakeTimers();
  document.body.innerHTML = '<section id="feed"></section>';
  host = document.getElementById('feed') as HTMLElement;
});

afterEach(() => vi.useRealTimers());

describe('the feed on a fake context', () => {
  it('adds a row per activity and marks the selected visitor', () => {
    const ctx = fakeContext({ element: host });
    feed.start(ctx);
    ctx.bus.emit('activity', { event: event('ada', 'enter'), person: null });
    ctx.bus.emit('activity', { event: event('bo', 'add_to_cart'), person: null });
    const rows = () => [...host.querySelectorAll<HTMLElement>('#feed-list .row')];
    expect(rows().map((r) => r.dataset.visitor)).toEqual(['bo', 'ada']);
    ctx.bus.emit('select', { visitor: event('ada', 'enter').visitor, history: [] });
    expect(rows().map((r) => r.classList.contains('sel'))).toEqual([false, true]);
    ctx.bus.emit('select', null);
    expect(rows().some((r) => r.classList.contains('sel'))).toBe(false);
  });

  it('selects the picked visitor through the shop, and nobody when the shop has no such shopper', () => {
    const ctx = fakeContext({ element: host });
    const ada: PersonLike = { visitor: event('ada', 'enter').visitor, history: [] };
    ctx.services.provide('shop', { personOf: (id) => (id === 'ada' ? ada : null), ingest: () => {}, count: () => {}, reframe: () => {}, stage: null as never, shoppers: 0 });
    const selected: Array<PersonLike | null> = [];
    ctx.bus.on('select', (person) => selected.push(person));
    feed.start(ctx);
    ctx.bus.emit('activity', { event: event('ada', 'enter'), person: null });
    ctx.bus.emit('activity', { event: event('gone', 'enter'), person: null });
    host.querySelector<HTMLElement>('.row[data-visitor="ada"]')?.click();
    host.querySelector<HTMLElement>('.row[data-visitor="gone"]')?.click();
    expect(selected).toEqual([ada, null]);
  });

  it('relabels its rows when a visitor signs in during the visit', () => {
    const ctx = fakeContext({ element: host });
    feed.start(ctx);
    const e = event('ada', 'enter');
    ctx.bus.emit('activity', { event: e, person: null });
    const sub = () => host.querySelector<HTMLElement>('.row .row-sub')?.dataset.tip ?? '';
    expect(sub()).toMatch(/^\u2068Guest /);
    e.visitor.signedIn = true;
    ctx.bus.emit('visitor-signed-in', e.visitor);
    expect(sub()).toMatch(/^\u2068Customer /);
  });

  it('keeps its open state and filter in the settings and follows them', () => {
    const ctx = fakeContext({ element: host });
    feed.start(ctx);
    host.querySelector<HTMLElement>('#feed-toggle')?.click();
    expect(ctx.settings.get().feedOpen).toBe(false);
    expect(host.classList.contains('collapsed')).toBe(true);
    host.querySelector<HTMLElement>('[data-filter="order"]')?.click();
    expect(ctx.settings.get().feedFilter).toBe('order');
    ctx.bus.emit('settings-changed', { settings: { ...ctx.settings.get(), feedFilter: 'problem' }, changed: new Set(['feedFilter'] as const), fromOtherWindow: true });
    expect(host.dataset.filter).toBe('problem');
  });

  it('ages its rows every second, and stops doing so when stopped', () => {
    const ctx = fakeContext({ element: host });
    feed.start(ctx);
    ctx.bus.emit('activity', { event: event('ada', 'enter'), person: null });
    const age = () => host.querySelector('#feed-list .row')?.textContent ?? '';
    expect(age()).toContain('now');
    vi.advanceTimersByTime(2 * 60_000);
    expect(age()).toContain('2m');
    ctx.life.stop();
    expect(vi.getTimerCount()).toBe(0);
    ctx.bus.emit('activity', { event: event('bo', 'enter'), person: null });
    expect(host.querySelectorAll('#feed-list .row').length).toBe(1);
  });
});
