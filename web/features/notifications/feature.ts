// System notifications from the main view while its window is out of sight, for the kinds
// the merchant chose, and the one permission request at start-up. The small view sends none.
import type { Feature } from '../../app/page-context';
import { formatMoney } from '../../ui/format';
import {
  NotificationBatcher, Notifier, bootAskDelayMs, notificationFor, shouldAskAtBoot, windowNotifyApi,
} from '../../settings/notifications';
import { pageStorage } from '../../settings/storage';

export interface NotificationService {
  /** Asks for permission when not yet granted; answers whether notifications may be shown. */
  ask(): Promise<boolean>;
}

declare module '../../app/page-services' {
  interface PageServices {
    notifications: NotificationService;
  }
}

export const notifications: Feature = {
  name: 'notifications',
  start(ctx) {
    const { win, doc, settings, services, life, activeStore } = ctx;
    const notifier = new Notifier(windowNotifyApi(win));
    const storeName = () => activeStore?.name ?? '';
    const batcher = new NotificationBatcher(
      { setTimeout: (fn, ms) => life.after(ms, fn), clearTimeout: (t) => life.cancel(t as number) },
      (title, body) => notifier.showNotification(title, body),
      storeName,
    );
    life.onStop(() => batcher.stop());

    void notifier.checkNotifyPermission().then((permitted) => {
      if (life.stopped) return;
      if (shouldAskAtBoot(permitted, settings.get().notify, pageStorage())) {
        life.after(bootAskDelayMs, () => void notifier.askNotifyPermission());
      }
    });

    ctx.on('activity', ({ event }) => {
      const s = settings.get();
      const text = notificationFor(event, storeName(), formatMoney);
      if (!text || !s.notifyOn[text.kind]) return;
      if (doc.visibilityState !== 'hidden' || !s.notify || !notifier.notifyPermitted) return;
      batcher.add(text);
    });

    life.onStop(services.provide('notifications', { ask: () => notifier.askNotifyPermission() }));
  },
};
