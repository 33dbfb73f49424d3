// The store's money and clock: prices in the store's currency, times in its time zone, the
// zone followed on every account change.
import type { Feature } from '../../app/page-context';
import { setStoreTimeZone } from '../../service/store-clock';
import { setCurrency } from '../../ui/format';

export const storeLocale: Feature = {
  name: 'store-locale',
  start({ account, activeStore, life }) {
    setCurrency(activeStore?.currency ?? null);
    setStoreTimeZone(activeStore?.timeZone ?? null);
    life.onStop(account.subscribe(() => setStoreTimeZone(account.active()?.timeZone ?? null)));
  },
};
