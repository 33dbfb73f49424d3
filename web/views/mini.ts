// The small view that drops down from the menu-bar icon: its features in start order. It
// shows the same shop with its own stage and never checks the store.
import type { ViewDefinition } from '../app/page-context';
import { miniHeading } from '../features/mini-heading/feature';
import { shop } from '../features/shop/feature';
import { shownCounts } from '../features/shown-counts/feature';
import { skeleton } from '../features/skeleton/feature';
import { storeLocale } from '../features/store-locale/feature';

export const miniView: ViewDefinition = {
  name: 'mini',
  features: [storeLocale, skeleton, shop, shownCounts, miniHeading],
};
