// Reloads the page when the store it started on leaves the account.
import type { Feature } from '../../app/page-context';
import { bootStoreGone } from './account-reload';

export const storeGone: Feature = {
  name: 'store-gone',
  start({ account, activeStore, reload, life }) {
    const handle = activeStore?.handle ?? null;
    life.onStop(account.subscribe(() => {
      if (bootStoreGone(handle, account.stores().map((s) => s.handle))) reload();
    }));
  },
};
