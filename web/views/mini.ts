// The small view that drops down from the menu-bar icon: its features in start order. It
// shows the same shop with its own stage and never checks the store: the mirror, started
// last, replays what the main window sends once every panel that shows it is there.
import type { ViewDefinition } from '../app/page-context';
import { miniBell } from '../features/mini-bell/feature';
import { miniCredits } from '../features/mini-credits/feature';
import { miniHeading } from '../features/mini-heading/feature';
import { miniNews } from '../features/mini-news/feature';
import { miniOpen } from '../features/mini-open/feature';
import { miniReload } from '../features/mini-reload/feature';
import { miniSeason } from '../features/mini-season/feature';
import { miniStatus } from '../features/mini-status/feature';
import { mirror } from '../features/mirror/feature';
import { shop } from '../features/shop/feature';
import { daylight } from '../features/daylight/feature';
import { shownCounts } from '../features/shown-counts/feature';
import { skeleton } from '../features/skeleton/feature';
import { stats } from '../features/stats/feature';
import { storeLocale } from '../features/store-locale/feature';

export const miniView: ViewDefinition = {
  name: 'mini',
  features: [
    storeLocale,
    skeleton,
    shop,
    daylight,
    miniSeason,
    shownCounts,
    stats,
    miniHeading,
    miniStatus,
    miniCredits,
    miniNews,
    miniBell,
    miniOpen,
    miniReload,
    mirror,
  ],
};
