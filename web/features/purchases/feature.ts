// Purchases, stamps and season pieces in the main view with a store: the store's ledgers are
// made here, the economy is offered to the Shop drawer and the settings panel, waiting
// purchases are settled 8 s after start and on every focus, the store day is watched, and
// played orders earn their stamps.
import type { Feature } from '../../app/page-context';
import { BoughtItems } from '../../economy/bought-items';
import { OwnedTypes } from '../../economy/owned-types';
import type { PurchasesService } from '../../economy/purchases-service';
import { StampLedger } from '../../economy/stamp-ledger';
import { typeUsable } from '../../economy/type-standing';
import { dailySummaryCache } from '../../service/daily-summary-cache';
import type { DailySummary } from '../../service/daily-summary';
import { Milestones } from '../../service/milestones';
import { RetailSeasons } from '../../service/retail-seasons';
import { ServiceClient } from '../../service/service-client';
import { storeTimeZone } from '../../service/store-clock';
import { storeTypes, type StoreType } from '../../settings/settings';
import { pageStorage } from '../../settings/storage';
import { setSeasonView, setThingsView } from '../../stage/things/thingViews';
import { CartMemory } from './cart-memory';
import { Economy, type EconomyStage } from './economy';
import { seasonShopOf } from './season-shop';
import { StampCount, StampToast, type DisplayTimers } from './stamp-display';
import { everyWhileVisible } from '../../app/every-while-visible';

/** What each visitor has in the cart, for the name tag over a shopper. */
interface CartsService {
  cartOf(visitorId: string): ReadonlyArray<{ title: string; picture: string | null }>;
}

declare module '../../app/page-services' {
  interface PageServices {
    purchases: PurchasesService;
    milestones: Milestones;
    carts: CartsService;
  }
}

const settleAfterStartMs = 8_000;

// A failure in the shop's part of the economy must not stop the page or go unseen.
const reportFailure = (error: unknown): void => console.error(error);

export const purchases: Feature = {
  name: 'purchases',
  start(ctx) {
    const { activeStore, account, settings, services, bus, doc, win, life } = ctx;
    if (ctx.view !== 'main' || !activeStore) return;
    const handle = activeStore.handle;
    const storage = pageStorage();
    const now = ctx.clock.now;
    const ledger = new StampLedger(handle, storage, now);
    const owned = new OwnedTypes(handle, storage);
    const bought = new BoughtItems(handle, storage);
    const seasons = new RetailSeasons(handle, () => storeTimeZone() ?? activeStore.timeZone ?? null, { storage, now });
    const stage = (): EconomyStage | null => services.need('shop')?.stage ?? null;
    const changed = () => {
      bus.emit('economy-changed', null);
      services.need('settings-panel')?.refresh();
    };
    const watch = () => services.need('watch');
    let economy: Economy | null = null;
    const milestones = new Milestones(handle, (trophies) => {
      stage()?.setTrophies?.(trophies);
      economy?.awardTrophies();
    }, { storage, now });

    economy = new Economy({
      store: activeStore,
      account,
      client: account instanceof ServiceClient ? account : null,
      ledger,
      bought,
      owned,
      seasons,
      milestones,
      settings,
      storage,
      now,
      stage,
      seasonShop: () => seasonShopOf(services.need('shop')?.stage ?? null),
      credits: () => {
        const snap = watch()?.snapshot();
        return snap ? { known: snap.creditsKnown, credits: snap.credits } : { known: false, credits: 0 };
      },
      syncCredits: () => watch()?.syncCredits(),
      creditsSpent: () => {
        const loop = watch();
        if (!loop) return;
        if (loop.creditsKnown && loop.credits > settings.get().lowCredits) loop.heldPaused = false;
        loop.showCredits();
        loop.checkCredits();
      },
      notice: (notice) => services.need('notices')?.show(notice),
      changed,
      openBuyCredits: () => watch()?.buyCredits(),
      setSeasonView,
      setFixes: (fixes) => setThingsView({ fixes }),
    });
    const running = economy;
    life.onStop(services.provide('purchases', running));
    life.onStop(services.provide('milestones', milestones));
    // The jobs drawer earns through here, so a fix that worked also unlocks its plaques.
    life.onStop(services.provide('stamps', {
      wasPaid: (kind, key) => ledger.wasPaid(kind, key),
      earn: (kind, key, detail) => running.earnStamps(kind, key, detail),
    }));

    const timers: DisplayTimers = {
      after: (ms, fn) => life.after(ms, fn),
      every: (ms, fn) => life.every(ms, fn),
      cancel: (id) => life.cancel(id),
      now,
    };
    const count = new StampCount(doc.getElementById('st-left'), timers);
    const toast = new StampToast(doc.getElementById('stamp-toast'), doc, timers);
    count.show(ledger.balance());
    life.onStop(ledger.subscribe((entry) => {
      count.show(ledger.balance());
      if (entry && entry.stamps > 0) toast.add(entry);
      changed();
      services.need('jobs')?.render();
    }));

    // The type in use: the one last chosen while the store may still use it, else its own.
    const using = owned.using();
    const inUse = using !== null && typeUsable(running.typeStanding(using)) ? using : activeStore.type;
    if (inUse !== settings.get().storeType) settings.set({ storeType: inUse as StoreType });
    // The store's own type, as the account knows the store now.
    const ownType = (): StoreType => {
      const type = (account.stores().find((s) => s.handle === handle) ?? activeStore).type;
      return (storeTypes as readonly string[]).includes(type) ? type as StoreType : 'general';
    };
    ctx.on('settings-changed', ({ settings: next, changed: keys, fromOtherWindow }) => {
      if (keys.has('storeType')) {
        // A type the store may not use is set back to its own; the shop never shows it.
        if (typeUsable(running.typeStanding(next.storeType))) owned.setUsing(next.storeType);
        else settings.set({ storeType: ownType() });
      }
      if (keys.has('seasons') && !fromOtherWindow) running.refreshSeasons().catch(reportFailure);
    });
    // The shop's code loads after this wiring has started: season pieces earned meanwhile are
    // placed once it is there, and a rebuild in another look places those standing again.
    ctx.on('shop-ready', () => void running.refreshSeasons().catch(reportFailure));
    ctx.on('look-applied', () => void running.placeSeasonPiecesAgain().catch(reportFailure));

    // The summary kept from an earlier start was applied before the milestones were here.
    const kept: DailySummary | null = dailySummaryCache.get();
    if (kept) milestones.fromPellax(kept.totals);
    stage()?.setTrophies?.(milestones.earned());
    running.boot().catch(reportFailure);

    const cart = new CartMemory();
    life.onStop(services.provide('carts', { cartOf: (visitorId) => cart.cartOf(visitorId) }));
    ctx.on('activity', ({ event }) => {
      const order = cart.note(event);
      if (!order) return;
      stage()?.showLastOrder?.(order);
      running.orderPlayed();
    });

    // Building work confirmed while no shop was drawn is built once one is.
    const layOwed = () => void running.layOwedWork().catch(reportFailure);
    ctx.on('shop-ready', layOwed);
    layOwed();

    const settle = () => void running.settleSpends();
    life.after(settleAfterStartMs, settle);
    life.listen(win, 'focus', settle);
    everyWhileVisible(life, doc, 1_000, () => void running.checkDay());
  },
};
