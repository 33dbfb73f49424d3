// The active store's name in the top bar, now and on every account change.
import type { Feature } from '../../app/page-context';

export const storeName: Feature = {
  name: 'store-name',
  element: 'store-name',
  start({ element, account, life }) {
    if (!element) return;
    const write = (): void => {
      element.textContent = account.active()?.name ?? '';
    };
    write();
    life.onStop(account.subscribe(write));
  },
};
