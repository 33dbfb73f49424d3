// The store's connection facts are read again from the service when the merchant comes back
// to the window, at most every ten minutes, so a change made to the store shows without a
// restart.
import type { Feature } from '../../app/page-context';
import { ServiceClient } from '../../service/service-client';

const rereadEveryMs = 600_000;

export const storeFacts: Feature = {
  name: 'store-facts',
  start({ view, account, activeStore, win, clock, life }) {
    if (view !== 'main' || !(account instanceof ServiceClient) || !activeStore) return;
    let lastRead = clock.now();
    life.listen(win, 'focus', () => {
      const now = clock.now();
      if (now - lastRead < rereadEveryMs) return;
      lastRead = now;
      account.reread(activeStore.handle).catch((error: unknown) => console.error(error));
    });
  },
};
