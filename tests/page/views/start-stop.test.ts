// @vitest-environment happy-dom
// Each view starts its features in a fixed order, and a stopped page holds on to nothing:
// no timer, listener, observer or animation frame is left.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startPage, type RunningPage } from '../../../web/app/start-page';
import type { Feature, MakeStage } from '../../../web/app/page-context';
import type { PersonLike } from '../../../web/app/stage-events';
import type { ShopperEvent } from '../../../web/service/events';
import type { Stage } from '../../../web/stage/core/stage';
import { mainView } from '../../../web/views/main';
import { miniView } from '../../../web/views/mini';
import { trackHeld, type Held } from '../app/held';
import { startViewAt } from './start-view';

/** A shop without drawing: it acts every event out at once and holds a listener and a frame until stopped. */
function fakeStage() {
  const made = {
    ingested: [] as ShopperEvent[],
    stopped: false,
    make: ((host, events) => {
      const people = new Map<string, PersonLike>();
      const onResize = (): void => {};
      window.addEventListener('resize', onResize);
      let frame = window.requestAnimationFrame(function loop() { frame = window.requestAnimationFrame(loop); });
      const stage = {
        people, maxPeople: 0, storeType: '', store: null,
        selected: null as PersonLike | null,
        select(person: PersonLike | null) {
          stage.selected = person;
          events.onSelect(person);
        },
        staffNear: () => 0,
        build: async () => {},
        setStoreType: () => {},
        catalogue: () => [],
        ingest(event: ShopperEvent) {
          made.ingested.push(event);
          const person = people.get(event.visitor.id) ?? { visitor: event.visitor, history: [] };
          person.history.push(event);
          people.set(event.visitor.id, person);
          events.onActivity(event, person);
        },
        stop() {
          made.stopped = true;
          window.removeEventListener('resize', onResize);
          window.cancelAnimationFrame(frame);
        },
      };
      expect(host.id).toBe('stage');
      return stage as unknown as Stage;
    }) as MakeStage,
  };
  return made;
}

const fakeTimers = { toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'requestAnimationFrame', 'cancelAnimationFrame', 'Date'] } as const;

let held: Held;
let page: RunningPage | null = null;

beforeEach(() => {
  window.localStorage.clear();
  vi.useFakeTimers({ toFake: [...fakeTimers.toFake] });
  held = trackHeld();
});

afterEach(() => {
  page?.stop();
  page = null;
  held.restore();
  vi.useRealTimers();
});

describe('the order features start in', () => {
  it.each([
    ['main', mainView.features, [
      'store-locale', 'links', 'skeleton', 'watch', 'shop', 'daylight', 'thing-views', 'day-memory', 'pictures', 'shown-counts', 'stats', 'cards', 'feed', 'profile', 'notices', 'purchases', 'jobs', 'shop-drawer', 'controls',
      'sounds', 'notifications', 'updates', 'settings', 'sound-button', 'arrange', 'floor-switch', 'fly', 'panel-layout',
      'store-name', 'store-gone', 'stores', 'usage', 'host-events', 'welcome', 'keyboard', 'store-facts', 'first-check', 'selftest',
    ]],
    ['mini', miniView.features, [
      'store-locale', 'skeleton', 'shop', 'daylight', 'mini-season', 'shown-counts', 'stats', 'mini-heading', 'mini-status', 'mini-credits', 'mini-news',
      'mini-bell', 'mini-open', 'mini-reload', 'mirror',
    ]],
  ] as const)('the %s view', (_view, features, names) => {
    expect(features.map((f) => f.name)).toEqual(names);
  });

  it('starts each feature once, in the list order', async () => {
    page = await startViewAt('?selftest');
    expect(page.started).toEqual(mainView.features.map((f) => f.name));
  });
});

describe('a stopped page holds on to nothing', () => {
  it.each([
    ['the main view with a store', '?selftest'],
    ['the main view without a store', ''],
    ['the small view', '?selftest&mini=1'],
  ])('%s', async (_name, query) => {
    page = await startViewAt(query);
    await vi.advanceTimersByTimeAsync(12_000);
    // The page holds listeners and timers while it runs; the check below must see them go.
    expect(held.listeners().length).toBeGreaterThan(0);
    page.stop();
    page = null;
    expect(held.listeners()).toEqual([]);
    expect(held.observers()).toBe(0);
    expect(held.timers()).toBe(0);
  });

  it('also after the shop, the feed, the profile and a notice were used', async () => {
    const shop = fakeStage();
    page = await startViewAt('?selftest', { makeStage: shop.make });
    // The watch loop replays what it polled into the shop, which acts it out on the bus.
    await vi.advanceTimersByTimeAsync(60_000);
    expect(shop.ingested.length).toBeGreaterThan(0);
    expect(document.querySelectorAll('#feed-list .row').length).toBe(shop.ingested.length);
    document.querySelector<HTMLElement>('#feed-list .row')?.click();
    expect(page.need('profile')?.open).toBe(true);
    const rate = document.getElementById('rate') as HTMLInputElement;
    rate.value = '9';
    rate.dispatchEvent(new Event('input'));
    expect(page.need('notices')?.isOpen).toBe(true);
    page.stop();
    page = null;
    expect(shop.stopped).toBe(true);
    expect([held.listeners(), held.observers(), held.timers()]).toEqual([[], 0, 0]);
  });

  it('also after the settings dialog, a sound preview and a notification permission ask', async () => {
    page = await startViewAt('?selftest');
    document.getElementById('open-settings')?.click();
    const panel = page.need('settings-panel');
    expect(panel?.showing).toBe('speed');
    document.getElementById('set-tab-sounds')?.click();
    document.querySelector<HTMLElement>('[data-preview="coin"]')?.click();
    document.querySelector<HTMLElement>('[data-set="notify"]')?.click();
    document.querySelector<HTMLElement>('[data-set="notify"]')?.click();
    document.getElementById('set-tab-updates')?.click();
    window.dispatchEvent(new Event('pointerdown'));
    page.stop();
    page = null;
    expect((document.getElementById('settings') as HTMLDialogElement).open).toBe(false);
    expect([held.listeners(), held.observers(), held.timers()]).toEqual([[], 0, 0]);
  });

  it('the count sees a feature that forgets to let go', async () => {
    const leaky: Feature = {
      name: 'leaky',
      start({ win, doc }) {
        win.addEventListener('resize', () => {});
        new MutationObserver(() => {}).observe(doc.body, { childList: true });
        win.setInterval(() => {}, 1000);
        win.requestAnimationFrame(() => {});
      },
    };
    page = startPage({ name: 'main', features: [leaky] }, { win: window, bridge: null, storage: null, reload: () => {} });
    page.stop();
    page = null;
    expect([held.listeners(), held.observers(), held.timers()]).toEqual([['resize on window'], 1, 2]);
    vi.clearAllTimers();
  });
});
