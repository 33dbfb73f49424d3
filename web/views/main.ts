// The main window's page: its features in start order. A feature may use what an earlier one
// made: the store's money, clock and outside links come first, then the page's skeleton, the
// watch loop and its activity source, the shop, the counts, the panels and the welcome screen;
// the first check comes last, once everything it reaches is there.
import type { ViewDefinition } from '../app/page-context';
import { cards } from '../features/cards/feature';
import { arrange } from '../features/arrange/feature';
import { controls } from '../features/controls/feature';
import { feed } from '../features/feed/feature';
import { firstCheck } from '../features/first-check/feature';
import { floorSwitch } from '../features/floor-switch/feature';
import { flyFeature } from '../features/fly/feature';
import { hostEvents } from '../features/host-events/feature';
import { jobs } from '../features/jobs/feature';
import { keyboard } from '../features/keyboard/feature';
import { links } from '../features/links/feature';
import { notices } from '../features/notices/feature';
import { notifications } from '../features/notifications/feature';
import { panelLayoutFeature } from '../features/panel-layout/feature';
import { profile } from '../features/profile/feature';
import { purchases } from '../features/purchases/feature';
import { selftest } from '../features/selftest/feature';
import { shop } from '../features/shop/feature';
import { shopDrawer } from '../features/shop-drawer/feature';
import { daylight } from '../features/daylight/feature';
import { thingViews } from '../features/thing-views/feature';
import { dayMemory } from '../features/day-memory/feature';
import { pictures } from '../features/pictures/feature';
import { settingsPanel } from '../features/settings/feature';
import { shownCounts } from '../features/shown-counts/feature';
import { skeleton } from '../features/skeleton/feature';
import { soundButton } from '../features/sound-button/feature';
import { sounds } from '../features/sounds/feature';
import { stats } from '../features/stats/feature';
import { storeFacts } from '../features/store-facts/feature';
import { storeGone } from '../features/store-gone/feature';
import { storeLocale } from '../features/store-locale/feature';
import { storeName } from '../features/store-name/feature';
import { stores } from '../features/stores/feature';
import { updates } from '../features/updates/feature';
import { usage } from '../features/usage/feature';
import { watch } from '../features/watch/feature';
import { welcome } from '../features/welcome/feature';

export const mainView: ViewDefinition = {
  name: 'main',
  features: [
    storeLocale,
    links,
    skeleton,
    watch,
    shop,
    daylight,
    thingViews,
    dayMemory,
    pictures,
    shownCounts,
    stats,
    cards,
    feed,
    profile,
    notices,
    // The stamps ledger comes before the jobs drawer, whose start-up notice may pay into it.
    purchases,
    jobs,
    shopDrawer,
    controls,
    sounds,
    notifications,
    updates,
    settingsPanel,
    soundButton,
    arrange,
    floorSwitch,
    flyFeature,
    panelLayoutFeature,
    storeName,
    storeGone,
    stores,
    usage,
    hostEvents,
    welcome,
    keyboard,
    storeFacts,
    firstCheck,
    selftest,
  ],
};
