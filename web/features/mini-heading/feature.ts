// The small view's heading: the store's name, or the application's without a store.
import type { Feature } from '../../app/page-context';

export const miniHeading: Feature = {
  name: 'mini-heading',
  element: 'm-store',
  start({ element, activeStore }) {
    if (element) element.textContent = activeStore?.name ?? 'Pellax Vudi';
  },
};
