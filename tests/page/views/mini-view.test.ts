// @vitest-environment happy-dom
// The small view mirrors the main window: what the main view sends reaches its own shop, its
// pill, numbers, news and credits; its buttons act on the shared settings and the host.
import { describe, expect, it, vi } from 'vitest';
import type { MakeStage } from '../../../web/app/page-context';
import type { PersonLike } from '../../../web/app/stage-events';
import type { HostBridge } from '../../../web/bridge';
import type { ShopperEvent } from '../../../web/service/events';
import type { Stage } from '../../../web/stage/core/stage';
import { event, visitor } from '../ui/fixtures';
import { bootedPagePerTest } from './start-view';

function mirrorBridge() {
  const listeners = new Map<string, (payload: unknown, event: string) => void>();
  const calls: string[] = [];
  const bridge: HostBridge = {
    invoke: async (name) => { calls.push(`invoke ${name}`); return null; },
    listen: async (name, callback) => { listeners.set(name, callback); return () => listeners.delete(name); },
    emit: async (name) => { calls.push(`emit ${name}`); return null; },
  };
  const send = (name: string, payload: unknown) => listeners.get(name)?.(payload, name);
  return { bridge, calls, send, listeners };
}

/** A shop that acts each event out at once; leaving takes the shopper out. */
function fakeShop() {
  const pictures: Array<[string, string | null]> = [];
  const make: MakeStage = (_host, events) => {
    const people = new Map<string, PersonLike>();
    return {
      people, maxPeople: 0, storeType: '', store: null,
      build: async () => {},
      setStoreType: () => {},
      productImage: (handle: string, url: string | null) => pictures.push([handle, url]),
      ingest(e: ShopperEvent) {
        const person = people.get(e.visitor.id) ?? { visitor: e.visitor, history: [] };
        people.set(e.visitor.id, person);
        if (e.activity === 'leave') people.delete(e.visitor.id);
        events.onActivity(e, person);
      },
      stop() {},
    } as unknown as Stage;
  };
  return { make, pictures };
}

const text = (id: string) => document.getElementById(id)?.textContent;
const newsTitles = () => Array.from(document.querySelectorAll('#m-news .news-title')).map((n) => n.textContent);

async function bootMini(query = '?selftest&mini=1', reload = () => {}) {
  const host = mirrorBridge();
  const shop = fakeShop();
  await booted.start(query, { bridge: host.bridge, makeStage: shop.make, reload });
  await vi.advanceTimersByTimeAsync(0);
  return { host, shop };
}

const booted = bootedPagePerTest();

describe('the small view', () => {
  it('replays the main view’s events in its own shop, numbers and news', async () => {
    const { host } = await bootMini();
    expect(newsTitles()).toEqual([]);
    expect(document.querySelector('#m-news .news-empty b')?.textContent).toBe('All quiet for now');
    const a = visitor('anna');
    const b = visitor('ben');
    host.send('vantor-event', event(a, 'enter', {}, Date.now()));
    host.send('vantor-event', event(b, 'enter', {}, Date.now()));
    host.send('vantor-event', event(a, 'product_view', { product: 'Hat' }, Date.now()));
    host.send('vantor-event', event(a, 'order', { amount: 1234 }, Date.now()));
    await vi.advanceTimersByTimeAsync(60);
    expect(text('m-visitors')).toBe('2');
    expect(text('m-orders')).toBe('1');
    expect(text('m-revenue')).toBe('$1,234');
    // Only the kinds with a notification switch make news: no row for the product view.
    expect(newsTitles()).toEqual(['Placed an order', 'Entered the store', 'Entered the store']);
    expect(document.querySelector('#m-news .news .row-amt')?.textContent).toBe('$1,234.00');
    // A payload that is no shopper event is not replayed.
    host.send('vantor-event', { t: 'soon', visitor: null, activity: 'enter' });
    await vi.advanceTimersByTimeAsync(60);
    expect(newsTitles()).toHaveLength(3);
    expect(text('m-visitors')).toBe('2');
  });

  it('counts the events of a flood that the main window only counted, without acting them out or making news', async () => {
    const { host } = await bootMini();
    host.send('vantor-event', event(visitor('anna'), 'enter', {}, Date.now()));
    for (let i = 0; i < 300; i++) {
      host.send('vantor-event', { ...event(visitor(`v${i}`), i % 3 ? 'add_to_cart' : 'order', { amount: 10 }, Date.now()), countOnly: true });
    }
    await vi.advanceTimersByTimeAsync(60);
    expect(text('m-orders')).toBe('100');
    expect(text('m-revenue')).toBe('$1,000');
    expect(newsTitles()).toEqual(['Entered the store']);
    // Nobody comes in for them: the shop holds Anna alone, as the main window's does.
    expect(text('m-visitors')).toBe('1');
  });

  it('takes a picture only when the picture rule accepts it', async () => {
    const { host, shop } = await bootMini();
    host.send('vantor-event', event(visitor('a'), 'add_to_cart', { handle: 'shoe', product: 'Shoe' }, Date.now()));
    host.send('vantor-event', event(visitor('b'), 'add_to_cart', { handle: 'boot', product: 'Boot' }, Date.now()));
    expect(document.querySelectorAll('#m-news .pic.waiting').length).toBe(2);
    host.send('vantor-picture', { handle: 'shoe', url: 'javascript:alert(1)' });
    host.send('vantor-picture', { handle: 'boot', url: 'https://cdn.example.com/boot.jpg' });
    host.send('vantor-picture', { handle: 7, url: 'https://cdn.example.com/x.jpg' });
    expect(shop.pictures).toEqual([['shoe', null], ['boot', 'https://cdn.example.com/boot.jpg']]);
    const imgs = Array.from(document.querySelectorAll<HTMLImageElement>('#m-news img.thumb')).map((i) => i.getAttribute('src'));
    expect(imgs).toEqual(['https://cdn.example.com/boot.jpg']);
    expect(document.querySelector('#m-news .pic.plain')).not.toBeNull();
  });

  it('gives up a picture that never comes after 8 s', async () => {
    const { host } = await bootMini();
    host.send('vantor-event', event(visitor('a'), 'add_to_cart', { handle: 'scarf', product: 'Scarf' }, Date.now()));
    await vi.advanceTimersByTimeAsync(7900);
    expect(document.querySelector('#m-news .pic.waiting')).not.toBeNull();
    await vi.advanceTimersByTimeAsync(200);
    expect(document.querySelector('#m-news .pic.waiting')).toBeNull();
    expect(document.querySelector('#m-news .news .news-ic')?.classList.contains('pic')).toBe(false);
  });

  it('draws its rows afresh when shown again, with their ages', async () => {
    const { host } = await bootMini();
    host.send('vantor-event', event(visitor('a'), 'enter', {}, Date.now()));
    const before = document.querySelector('#m-news .news');
    expect(before?.querySelector('.news-age')?.textContent).toBe('now');
    await vi.advanceTimersByTimeAsync(0);
    vi.setSystemTime(Date.now() + 120_000);
    document.dispatchEvent(new Event('visibilitychange'));
    const after = document.querySelector('#m-news .news');
    expect(after).not.toBe(before);
    expect(after?.classList.contains('new')).toBe(false);
    expect(after?.querySelector('.news-age')?.textContent).toBe('2m');
  });

  it('shows the main window’s status and credits', async () => {
    const { host } = await bootMini();
    expect(document.body.dataset.shop).toBe('live');
    expect(text('m-status-tx')).toBe('Live');
    host.send('vantor-status', 'out');
    expect([document.body.dataset.shop, text('m-status-tx')]).toEqual(['out', 'Out of credits']);
    host.send('vantor-status', 'whatever');
    expect([document.body.dataset.shop, text('m-status-tx')]).toEqual(['paused', 'Paused']);
    host.send('vantor-credits', 1234);
    expect(text('m-credits')).toBe('1,234');
    expect(document.getElementById('m-credits-box')?.dataset.tip).toBe('1,234 Pellax credits left');
    host.send('vantor-credits', null);
    expect(text('m-credits')).toBe('\u2013');
    host.send('vantor-credits', 'lots');
    expect(text('m-credits')).toBe('0');
  });

  it('without a store: not connected, no credits box, and the button connects', async () => {
    const { host } = await bootMini('?mini=1');
    host.send('vantor-status', 'live');
    expect([document.body.dataset.shop, text('m-status-tx')]).toEqual(['none', 'Not connected']);
    expect(document.getElementById('m-credits-box')?.hidden).toBe(true);
    expect(text('open')).toBe('Connect a store');
    expect(document.querySelector('#m-news .news-empty b')?.textContent).toBe('No store connected yet');
    // Its shop keeps no day records of its own: it is given an empty handle.
    expect(booted.page?.need('shop')?.stage?.store).toMatchObject({ handle: '' });
  });

  it('opens the main window and flips the bell, sending nothing else', async () => {
    const { host } = await bootMini();
    const bell = document.getElementById('m-bell') as HTMLElement;
    expect([bell.getAttribute('aria-pressed'), bell.dataset.tip]).toEqual(['true', 'Notifications are on']);
    bell.click();
    expect(booted.page?.context.settings.get().notify).toBe(false);
    expect([bell.getAttribute('aria-pressed'), bell.dataset.tip]).toEqual(['false', 'Notifications are off']);
    expect(text('open')).toBe('Open the shop');
    document.getElementById('open')?.click();
    expect(host.calls).toEqual(['invoke open_main']);
  });

  it('reloads when the other window switches the active store, not on a change of the same store', async () => {
    let reloads = 0;
    await bootMini('?selftest&mini=1', () => { reloads++; });
    const storeRecord = (active: string) => JSON.stringify({ stores: [{ handle: 'bramble-and-button' }, { handle: 'other' }], active });
    window.dispatchEvent(new StorageEvent('storage', { key: 'vantor.stores.v1', newValue: storeRecord('bramble-and-button') }));
    expect(reloads).toBe(0);
    window.dispatchEvent(new StorageEvent('storage', { key: 'vantor.pellax.v1', newValue: storeRecord('other') }));
    expect(reloads).toBe(1);
  });
});
