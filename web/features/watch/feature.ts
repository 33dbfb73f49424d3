// The watch loop and its rail: polls the store's activity at the merchant's rate, draws the
// speed card and the credits box, and mirrors status and credits to the small view. Runs
// only with a store; the first check is started by the first-check feature, once every panel
// the loop reaches is there.
import type { Feature } from '../../app/page-context';
import type { ActivitySource } from '../../service/activity-source';
import { ServiceClient } from '../../service/service-client';
import { sendToWindows } from '../../app/to-windows';
import type { PageEvents } from '../../host/events';
import { activitySourceFor } from './activity-source-for';
import { WatchLoop } from './watch-loop';
import { createWatchView } from './watch-view';
import { openBuyCredits, openLink, serviceSettingsUrl } from '../../ui/outside-links';

declare module '../../app/page-services' {
  interface PageServices {
    watch: WatchLoop;
    /** Where the watch loop's events come from. */
    'activity-source': ActivitySource;
  }
}

export const watch: Feature = {
  name: 'watch',
  start(ctx) {
    const { activeStore, account, settings, doc, host, bus, services, life } = ctx;
    if (!activeStore) return;
    const client = account instanceof ServiceClient ? account : null;
    const source = activitySourceFor(client, activeStore.handle, {
      now: ctx.clock.now,
      ...(ctx.random ? { random: ctx.random } : {}),
      signedIn: (visitor) => bus.emit('visitor-signed-in', visitor),
    });
    const loop = new WatchLoop({
      clock: { now: ctx.clock.now, setTimeout: (fn, ms) => life.after(ms, fn), clearTimeout: (t) => life.cancel(t as number) },
      source,
      account,
      service: client ? { lastCharge: () => client.lastCharge } : null,
      settings,
      hidden: () => doc.visibilityState === 'hidden',
      stage: { ingest: (event) => services.need('shop')?.ingest(event) },
      count: (event) => {
        const shop = services.need('shop');
        if (shop) shop.count(event);
        else bus.emit('counted', event);
      },
      // Enough to fill the feed and give every shopper the shop can hold something to do.
      showLimit: () => (services.need('feed')?.rowLimit ?? 0) + settings.get().maxShoppers,
      findPicture: (event) => services.need('pictures')?.findPicture(event),
      notices: {
        get isOpen() { return services.need('notices')?.isOpen ?? false; },
        show: (notice) => services.need('notices')?.show(notice),
      },
      emit: (event, payload) => {
        sendToWindows(host, event, payload);
        if (event === 'vantor-credits') bus.emit('credits', payload as PageEvents['vantor-credits']);
        if (event === 'vantor-status') bus.emit('status', payload as PageEvents['vantor-status']);
      },
      view: createWatchView(doc),
      showStats: () => services.need('stats')?.show(),
      openBuyCredits: (pack) => openBuyCredits(pack),
      openServiceSettings: () => openLink(serviceSettingsUrl()),
    });
    life.onStop(() => loop.stop());
    life.onStop(services.provide('watch', loop));
    life.onStop(services.provide('activity-source', source));
    ctx.on('settings-changed', ({ changed, fromOtherWindow }) => {
      if (changed.has('lowCredits')) loop.lowCreditsChanged();
      if (changed.has('rateOpen') || changed.has('rateHidden')) loop.rateChanged(fromOtherWindow);
    });
    ctx.on('visitor-learnt', () => loop.syncCredits());
    life.every(5000, () => loop.mirror());
  },
};
