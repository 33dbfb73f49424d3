// @vitest-environment happy-dom
// The shop's stage comes late: in the main view its code loads after the panels, and the small
// view makes it only when its window first shows, letting it go after a while hidden. No event
// is lost or told twice on the way.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MakeStage } from '../../../../web/app/page-context';
import type { PersonLike } from '../../../../web/app/stage-events';
import type { HostBridge } from '../../../../web/bridge';
import { miniDropAfterMs } from '../../../../web/features/shop/feature';
import type { ShopperEvent } from '../../../../web/service/events';
import type { Stage } from '../../../../web/stage/core/stage';
import { bootedPagePerTest } from '../../views/start-view';
import { event, visitor } from '../../ui/fixtures';

interface MadeStage {
  ingested: string[];
  stopped: boolean;
  daylight: Array<number | null>;
}

/**
 * Stages that hold each event until a test lets it be acted out; `later` makes them come as a
 * loading chunk does, once the test lets them.
 */
function stages(later: boolean) {
  const made: MadeStage[] = [];
  let arrive: () => void = () => {};
  const make: MakeStage = (_host, events) => {
    const record: MadeStage = { ingested: [], stopped: false, daylight: [] };
    made.push(record);
    const people = new Map<string, PersonLike & { queue: ShopperEvent[] }>();
    const stage = {
      people, waiting: [] as ShopperEvent[], maxPeople: 0, storeType: '', store: null,
      build: async () => {},
      setStoreType: () => {},
      setDaylight: (hour: number | null) => record.daylight.push(hour),
      productImage: () => {},
      ingest(e: ShopperEvent) {
        record.ingested.push(`${e.visitor.id} ${e.activity}`);
        const person = people.get(e.visitor.id) ?? { visitor: e.visitor, history: [], queue: [] };
        people.set(e.visitor.id, person);
        // The first event is acted out at once; the rest wait in the shopper's queue.
        if (person.history.length === 0) {
          person.history.push(e);
          events.onActivity(e, person);
        } else person.queue.push(e);
      },
      stop() { record.stopped = true; },
    } as unknown as Stage;
    if (!later) return stage;
    return new Promise<Stage>((ok) => { arrive = () => ok(stage); });
  };
  return { make, made, arrive: () => arrive() };
}

function mirrorBridge() {
  const listeners = new Map<string, (payload: unknown, event: string) => void>();
  const bridge: HostBridge = {
    invoke: async () => null,
    listen: async (name, callback) => { listeners.set(name, callback); return () => listeners.delete(name); },
    emit: async () => null,
  };
  return { bridge, send: (name: string, payload: unknown) => listeners.get(name)?.(payload, name) };
}

let visibility: DocumentVisibilityState = 'visible';
function setVisibility(to: DocumentVisibilityState) {
  visibility = to;
  document.dispatchEvent(new Event('visibilitychange'));
}

const newsTitles = () => Array.from(document.querySelectorAll('#m-news .news-title')).map((n) => n.textContent);

const booted = bootedPagePerTest();

beforeEach(() => {
  visibility = 'visible';
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
});

afterEach(() => {
  Reflect.deleteProperty(document, 'visibilityState');
});

describe('the main view with the shop’s code still loading', () => {
  it('keeps the events that come meanwhile and hands them to the stage, in order, once it is made', async () => {
    const shops = stages(true);
    const page = await booted.start('?selftest', { makeStage: shops.make });
    const watch = page.need('watch')!;
    expect(page.need('shop')?.stage).toBeNull();
    watch.replayEvent(event(visitor('ada'), 'enter', {}, Date.now()));
    watch.replayEvent(event(visitor('ada'), 'product_view', {}, Date.now()));
    await vi.advanceTimersByTimeAsync(0);
    // Nothing acted yet, and nothing told as acted by nobody either.
    expect(document.querySelectorAll('#feed-list .row')).toHaveLength(0);

    shops.arrive();
    await vi.advanceTimersByTimeAsync(0);
    expect(page.need('shop')?.stage).not.toBeNull();
    expect(shops.made[0]!.ingested).toEqual(['ada enter', 'ada product_view']);
    expect([...document.querySelectorAll<HTMLElement>('#feed-list .row')].map((r) => r.dataset.visitor)).toEqual(['ada']);
    // The daylight reaches the stage that came late.
    expect(shops.made[0]!.daylight.length).toBeGreaterThan(0);
  });
});

describe('the small view', () => {
  async function bootMini(shops: ReturnType<typeof stages>) {
    const host = mirrorBridge();
    await booted.start('?selftest&mini=1', { bridge: host.bridge, makeStage: shops.make });
    await vi.advanceTimersByTimeAsync(0);
    return host;
  }

  it('makes no stage while its window has never shown; events still make news', async () => {
    visibility = 'hidden';
    const shops = stages(false);
    const host = await bootMini(shops);
    host.send('vantor-event', event(visitor('ada'), 'enter', {}, Date.now()));
    await vi.advanceTimersByTimeAsync(60);
    expect(shops.made).toHaveLength(0);
    expect(booted.page?.need('shop')?.stage).toBeNull();
    expect(newsTitles()).toEqual(['Entered the store']);
  });

  it('builds its stage on first show, lets it go after a while hidden, and builds a new one when shown again', async () => {
    visibility = 'hidden';
    const shops = stages(false);
    const host = await bootMini(shops);
    setVisibility('visible');
    expect(shops.made).toHaveLength(1);
    expect(booted.page?.need('shop')?.stage).not.toBeNull();

    host.send('vantor-event', event(visitor('bo'), 'enter', {}, Date.now()));
    host.send('vantor-event', event(visitor('bo'), 'add_to_cart', {}, Date.now()));
    expect(shops.made[0]!.ingested).toEqual(['bo enter', 'bo add_to_cart']);
    expect(newsTitles()).toEqual(['Entered the store']);

    // Hidden for a short while: the shop stays.
    setVisibility('hidden');
    await vi.advanceTimersByTimeAsync(miniDropAfterMs - 1000);
    setVisibility('visible');
    await vi.advanceTimersByTimeAsync(5000);
    expect(shops.made[0]!.stopped).toBe(false);

    // Hidden for long: the shop goes, and what it still held reaches the news once.
    setVisibility('hidden');
    await vi.advanceTimersByTimeAsync(miniDropAfterMs);
    expect(shops.made[0]!.stopped).toBe(true);
    expect(booted.page?.need('shop')?.stage).toBeNull();
    expect(newsTitles()).toEqual(['Added to cart', 'Entered the store']);

    setVisibility('visible');
    expect(shops.made).toHaveLength(2);
    expect(shops.made[1]!.stopped).toBe(false);
  });

  it('shown again after its shop was let go, holds the shoppers the main window’s shop holds, each told once', async () => {
    visibility = 'hidden';
    const shops = stages(false);
    const host = await bootMini(shops);
    const page = booted.page!;
    const shoppersShown = async () => {
      await vi.advanceTimersByTimeAsync(60);
      page.need('stats')?.show();
      return document.getElementById('m-visitors')?.textContent;
    };
    setVisibility('visible');
    host.send('vantor-event', event(visitor('ada'), 'enter', {}, Date.now()));
    host.send('vantor-event', event(visitor('bo'), 'enter', {}, Date.now()));
    host.send('vantor-event', event(visitor('cy'), 'enter', {}, Date.now()));
    expect(await shoppersShown()).toBe('3');

    // Hidden while the store stays busy: Ada and Bo keep shopping, Cy leaves, Di comes in.
    setVisibility('hidden');
    host.send('vantor-event', event(visitor('cy'), 'leave', {}, Date.now()));
    for (let minute = 0; minute < 6; minute++) {
      host.send('vantor-event', event(visitor('ada'), 'product_view', {}, Date.now()));
      host.send('vantor-event', event(visitor('bo'), minute === 5 ? 'order' : 'add_to_cart', { amount: 20 }, Date.now()));
      await vi.advanceTimersByTimeAsync(60_000);
    }
    host.send('vantor-event', event(visitor('di'), 'enter', {}, Date.now()));
    expect(shops.made[0]!.stopped).toBe(true);
    const counted = { ...page.need('counts')!.shown };
    const news = newsTitles();
    expect(counted).toEqual({ carts: 5, orders: 1, revenue: 20 });

    setVisibility('visible');
    expect(shops.made).toHaveLength(2);
    // Each shopper inside takes up what it was doing; an order's moment is not had twice.
    expect(shops.made[1]!.ingested).toEqual(['ada product_view', 'bo enter', 'di enter']);
    expect(await shoppersShown()).toBe('3');
    expect(page.need('counts')!.shown).toEqual(counted);
    expect(newsTitles()).toEqual(news);

    // What comes next is told as ever.
    host.send('vantor-event', event(visitor('ed'), 'enter', {}, Date.now()));
    expect(await shoppersShown()).toBe('4');
    expect(newsTitles()[0]).toBe('Entered the store');
  });
});
