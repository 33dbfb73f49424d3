// The store drawer and the street: the button `store` opens the list of connected stores;
// from there, or from the street bar, the merchant steps out onto the street of all stores,
// opens another store's shop, connects one more or disconnects one. Only the active store
// is watched live; the others show their last reading, read again while on the street.
import type { Feature, FeatureContext } from '../../app/page-context';
import type { StoreRecord } from '../../service/account';
import { pageStorage } from '../../settings/storage';
import { isolate } from '../../ui/bidi';
import type { StreetHouse } from '../../stage/street/streetLabels';
import { disconnectAsk, disconnectFailed } from './disconnect-texts';
import { findLogoColours, houseColour } from './house-colours';
import { createStoreDrawer, type StoreDrawer } from './store-drawer';
import { dueForRecount, noteStreetCount, readStreetCounts, seenOf, type StreetCounts } from './street-counts';

export interface StoresService {
  readonly open: boolean;
  setOpen(open: boolean): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    stores: StoresService;
  }
}

/** The houses of the street, one per store in the account's order. */
export function streetHouses(
  stores: readonly StoreRecord[], active: string | null, shownNow: number, counts: StreetCounts, now: number,
  colourOf: (store: StoreRecord) => string | null = (store) => store.color ?? null,
): StreetHouse[] {
  return stores.map((store) => {
    const seen = seenOf(store.handle, active, shownNow, counts, now);
    return {
      id: store.handle,
      name: store.name,
      logo: store.logo,
      color: colourOf(store),
      visitors: seen.visitors,
      note: seen.live ? 'live' : seen.age ?? 'not checked yet',
      active: store.handle === active,
    };
  });
}

/** The connection's first store, where the account knows one. */
function firstOf(account: FeatureContext['account']): string | null {
  const first = (account as { first?: () => string | null }).first;
  return typeof first === 'function' ? first.call(account) : null;
}

export const stores: Feature = {
  name: 'stores',
  element: 'stores',
  start(ctx) {
    const { element: host, account, activeStore, doc, services, life, clock, settings } = ctx;
    if (!host) return;
    const storage = pageStorage();
    const active = activeStore?.handle ?? null;
    const stage = () => services.need('shop')?.stage ?? null;
    const onStreet = () => stage()?.street === true;
    const shownNow = () => stage()?.people.size ?? 0;
    const storeButton = doc.getElementById('store');
    const bar = doc.getElementById('street-bar');
    const back = doc.getElementById('street-back');
    let streetTimer: number | null = null;

    const houses = () => streetHouses(account.stores(), active, shownNow(), readStreetCounts(storage), clock.now(), (store) => houseColour(store, storage));
    const showStreetView = () => {
      stage()?.showStreet?.(houses());
      drawer.refresh();
    };
    const refreshNeighbours = () => {
      const now = clock.now();
      for (const handle of dueForRecount(account.stores().map((s) => s.handle), active, readStreetCounts(storage), now)) {
        account.peek(handle).then((visitors) => {
          if (visitors === null || life.stopped) return;
          noteStreetCount(storage, handle, visitors, clock.now());
          if (onStreet()) showStreetView();
        }, () => {});
      }
    };
    const stopStreetTimer = () => {
      if (streetTimer !== null) life.cancel(streetTimer);
      streetTimer = null;
    };

    const setOnStreet = (on: boolean) => {
      if (!activeStore) return;
      stopStreetTimer();
      doc.body.classList.toggle('on-street', on);
      if (bar) bar.hidden = !on;
      if (!on) {
        stage()?.showStreet?.(null);
        drawer.refresh();
        services.need('layout')?.layoutPanels();
        return;
      }
      ctx.bus.emit('select', null);
      // Arranging belongs to the shop: the arrange bar goes with it.
      const arranging = services.need('arrange');
      if (arranging?.arranging) arranging.arrange(false);
      if (back) back.textContent = `Back into ${isolate(activeStore.name)}`;
      showStreetView();
      services.need('layout')?.layoutPanels();
      refreshNeighbours();
      void findLogoColours(account.stores(), storage, () => {
        if (life.stopped) return;
        if (onStreet()) showStreetView();
        else drawer.refresh();
      });
      streetTimer = life.every(30_000, () => {
        showStreetView();
        refreshNeighbours();
      });
    };

    const reloadInto = (handle: string) => {
      account.switchTo(handle);
      ctx.reload();
    };

    const confirmDisconnect = (handle: string) => {
      const list = account.stores();
      const ask = disconnectAsk(list, handle, firstOf(account));
      const notices = services.need('notices');
      if (!ask || !notices) return;
      const name = list.find((s) => s.handle === handle)?.name ?? handle;
      notices.show({
        kind: 'warn', icon: 'trash', title: ask.title, text: ask.text, hint: 'Esc cancels', dismiss: () => {},
        actions: [
          {
            label: ask.action, main: true,
            run: () => {
              Promise.resolve().then(() => account.disconnect(handle)).then(() => ctx.reload(), (reason: unknown) => {
                // The store is still connected: say so instead of reloading as if it had gone.
                const fault = (reason as { fault?: unknown } | null)?.fault;
                const told = disconnectFailed(name, typeof fault === 'string' ? fault : null);
                services.need('notices')?.show({ kind: 'stop', icon: 'alert', title: told.title, text: told.text, actions: [{ label: 'OK', main: true, run: () => {} }], dismiss: () => {} });
              });
            },
          },
          { label: 'Cancel', run: () => {} },
        ],
      });
    };

    const drawer: StoreDrawer = createStoreDrawer(host, {
      stores: () => account.stores(),
      active: () => active,
      seen: (store) => seenOf(store.handle, active, shownNow(), readStreetCounts(storage), clock.now()),
      village: () => settings.get().look === 'village',
      onStreet,
      pick: (handle) => {
        drawer.setOpen(false);
        if (handle === active) {
          if (onStreet()) setOnStreet(false);
        } else reloadInto(handle);
      },
      remove: (handle) => confirmDisconnect(handle),
      add: () => {
        drawer.setOpen(false);
        services.need('welcome')?.open('add');
      },
      street: (on) => {
        drawer.setOpen(false);
        setOnStreet(on);
      },
      toggled: (open) => {
        storeButton?.setAttribute('aria-expanded', String(open));
        doc.body.classList.toggle('has-stores', open);
        services.need('layout')?.layoutPanels();
      },
    }, life.signal);

    const setStoresOpen = (open: boolean) => {
      if (open === drawer.open) return;
      if (open) {
        ctx.bus.emit('select', null);
        ctx.bus.emit('drawer-opened', 'stores');
      }
      drawer.setOpen(open);
    };
    life.onStop(services.provide('stores', { get open() { return drawer.open; }, setOpen: setStoresOpen }));
    if (storeButton) {
      life.listen(storeButton, 'click', () => {
        services.need('floor')?.closeMenu();
        setStoresOpen(!drawer.open);
      });
    }
    if (back) life.listen(back, 'click', () => setOnStreet(false));

    ctx.on('drawer-opened', (which) => {
      if (which !== 'stores') setStoresOpen(false);
    });
    // A shopper selected in the shop or the feed brings their profile forward: the list makes way.
    ctx.on('select', (person) => {
      if (person) setStoresOpen(false);
    });
    ctx.on('street-pick', (handle) => {
      drawer.setOpen(false);
      if (handle === 'add') services.need('welcome')?.open('add');
      else if (handle === active) setOnStreet(false);
      else reloadInto(handle);
    });
    ctx.on('settings-changed', ({ changed }) => {
      if (!changed.has('look')) return;
      for (const ms of [400, 1500, 4000]) life.after(ms, () => { if (onStreet()) showStreetView(); });
    });
    life.onStop(account.subscribe(() => drawer.refresh()));

    // The active store's count, whenever the number of shoppers shown changes; the drawer
    // keeps its counts and ages fresh.
    let lastShown = -1;
    const tick = () => {
      const shown = shownNow();
      if (active && shown !== lastShown) {
        lastShown = shown;
        noteStreetCount(storage, active, shown, clock.now());
      }
    };
    life.every(1000, tick);
    life.every(30_000, () => drawer.refresh());
    void findLogoColours(account.stores(), storage, () => {
      if (!life.stopped) drawer.refresh();
    });
  },
};
