// Entry module of the page, in both windows: chooses the account and the view, builds the
// page's long-lived objects in a fixed order, and is the one place where panels meet.
// Steps marked "later" are where objects that do not exist yet join the boot, in this order.
import { bootStoreGone } from './boot/account-reload';
import { installKeyboardGuard, mainKeyAction, type OpenPanels } from './boot/keyboard';
import { isMacAgent, isMiniQuery } from './boot/page-view';
import { profileFetcher } from './boot/profile-facts';
import { countShown, newShownCounts } from './boot/shown-counts';
import type { PersonLike, StageEvents } from './boot/stage-events';
import { hostBridge, type HostBridge } from './bridge';
import type { Account, StoreRecord } from './service/account';
import type { ActivitySource } from './service/activity-source';
import type { Random } from './service/chance';
import { chooseAccount } from './service/choose-account';
import { DemoSource } from './service/demo-source';
import type { Visitor } from './service/events';
import { setStoreTimeZone } from './service/store-clock';
import { clearUsage, countUsage, pageSettings, startUsage } from './settings/page-settings';
import type { SettingsKey } from './settings/settings';
import type { SettingsStore } from './settings/settings-store';
import { pageStorage, type KeyValueStorage } from './settings/storage';
import { setCurrency } from './ui/format';

export interface BootEnv {
  win: Window;
  /** The host's bridge; null in a plain browser. */
  bridge: HostBridge | null;
  storage: KeyValueStorage | null;
  reload: () => void;
  random?: Random;
}

export interface BootedPage {
  account: Account;
  activeStore: StoreRecord | null;
  isMiniView: boolean;
  isMac: boolean;
  source: ActivitySource | null;
  settings: SettingsStore;
  events: StageEvents;
  shownCounts: ReturnType<typeof newShownCounts>;
  kindCounts: Map<string, number>;
  selectPerson(person: PersonLike | null): void;
  fetchProfile(person: PersonLike): Promise<void>;
  /** Removes every listener and timer the boot installed. */
  stop(): void;
}

export function boot(env: BootEnv): BootedPage {
  const { win, bridge } = env;
  const doc = win.document;
  const query = new URLSearchParams(win.location.search);
  const listening = new AbortController();
  const signal = listening.signal;
  const timers: ReturnType<typeof setInterval>[] = [];
  const every = (ms: number, fn: () => void): void => {
    timers.push(setInterval(fn, ms));
  };
  const settings = pageSettings();

  // 1. The account and the store the page runs on for its whole life.
  const account = chooseAccount(query, bridge !== null, { storage: env.storage, ...(env.random ? { random: env.random } : {}) });
  const activeStore = account.active();
  const handle = activeStore?.handle ?? null;

  // 2. The store's money and clock.
  setCurrency(activeStore?.currency ?? null);
  setStoreTimeZone(activeStore?.timeZone ?? null);
  const unsubscribeZone = account.subscribe(() => setStoreTimeZone(account.active()?.timeZone ?? null));
  // later: setAdminStore with the handle and the service's base provider; swapVillageIcons.

  // 3. The view.
  const isMiniView = isMiniQuery(query);
  const isMac = isMacAgent(win.navigator.userAgent);
  doc.body.classList.add(isMiniView ? 'mini' : 'main');
  doc.documentElement.dataset.view = isMiniView ? 'mini' : 'main';
  // later: hydrateIcons, installFloatingTips, installTipPlacement.
  win.addEventListener('contextmenu', (e) => e.preventDefault(), { signal });
  installKeyboardGuard(win, signal);

  // 4. What the watch loop polls: the demo store unless the service client has a store.
  // later: a LivePoller on the service client with a store; the watch state.
  const source: ActivitySource | null = handle !== null ? new DemoSource(handle, env.random) : null;

  // 5-6. later: the saved layout, the ledgers and BoughtItems, the season view.
  // 7. later: ThingTip (main view).
  // 8. later: the Stage on `stage`, given `events` below.
  // 9-12. later: the store, its type and the shopper limit on the Stage.

  const shownCounts = newShownCounts();
  const kindCounts = new Map<string, number>();
  let selected: PersonLike | null = null;

  const profiles = profileFetcher({
    // later: the service client's visitor-profile request for the active store.
    ask: null,
    learnt: () => {
      // later: the profile refreshes the person, the feed relabels, the credits are re-read.
    },
  });
  const fetchProfile = (person: PersonLike): Promise<void> => profiles.fetch(person.visitor);

  const selectPerson = (person: PersonLike | null): void => {
    selected = person;
    // later: the Shop, jobs and store drawers close; the profile shows the person; the feed
    // marks the visitor's rows; layoutPanels.
    if (person) void fetchProfile(person);
  };

  const events: StageEvents = {
    onActivity(event) {
      // later (main view): the kind's sound.
      countShown(shownCounts, kindCounts, event);
      // later: feed add, profile update, assistant note, noteCartAndOrder, announceEvent, showStats.
    },
    onSelect: (person) => selectPerson(person),
    onAssistant() { /* later: openFinding */ },
    onHover() { /* later: showHoverTag */ },
    onFollow() { /* later: showFollowPill */ },
    onStreetPick() { /* later: pickStreetShop */ },
    onSign() { /* later: openStoreSite with the store's domain (main view) */ },
    onStation() { /* later: showStationCard */ },
    onDelight() { /* later (main view): the bell or the chirp */ },
    onThing() { /* later: the thing tip */ },
    onPicked() { /* later: showArrangeThing */ },
    onLevel() { /* later: showFloor */ },
  };

  // 13. Settings reactions.
  const unsubscribeSettings = settings.subscribe((_now, changed: Set<SettingsKey>) => {
    if (changed.has('shareUsage') && !settings.get().shareUsage) clearUsage();
    // later: sound, look, storeType, notify, feedOpen, feedFilter, assistant, dayNight, seasons,
    // hideDetails, lowCredits and the check rates.
  });
  // later: the fast-rate guard, the update state, milestones, the street's look, thing cards.

  // 14-15. later: daylight every 300,000 ms, sounds, the look, the bell and the numbers; audio unlock.
  every(1000, () => {
    if (doc.visibilityState !== 'visible') return;
    // later: the feed's tick, the small view's news ages, showStats.
  });
  const heading = doc.getElementById('m-store');
  if (isMiniView && heading) heading.textContent = activeStore?.name ?? 'Pellax Vudi';

  const unsubscribers = [unsubscribeZone, unsubscribeSettings];
  if (isMiniView) {
    // 16. later: the small view's own wiring.
  } else {
    wireMainView();
    // 17. later: the notification permission ask, 4,000 ms after boot.
  }

  function wireMainView(): void {
    // 1-4. later: LiveFeed, buy-credit clicks, VisitorProfile, NoticeDialog.
    // 5. later, with the bridge: "vantor-update-status", update_status, update_prefs.
    // 6-12. later: Assistant, SettingsPanel, stamps, jobs, daily summary, layout, ShopDrawer.
    // 11. later: layoutPanels now and on resize; the pause button.
    const rate = doc.getElementById('rate') as HTMLInputElement | null;
    rate?.addEventListener('input', () => settings.set({ rateOpen: Number(rate.value) }), { signal });
    doc.getElementById('sound')?.addEventListener('click', () => settings.set({ sound: !settings.get().sound }), { signal });
    // 13. later: StoreDrawer. The store's name now and on every account change.
    const writeStoreName = (): void => {
      const name = doc.getElementById('store-name');
      if (name) name.textContent = account.active()?.name ?? '';
    };
    writeStoreName();
    unsubscribers.push(account.subscribe(writeStoreName));
    // 14. A store that left the account reloads the page; a page without a store waits for the welcome screen.
    unsubscribers.push(account.subscribe(() => {
      if (bootStoreGone(handle, account.stores().map((s) => s.handle))) env.reload();
    }));
    // 15-16. later: focus re-checks, the write-access notice, store drawer refresh, logo colours.
    // 17. later: the self-test and the mirror to the small view. Usage counting:
    startUsage();
    let step = account.state().step;
    unsubscribers.push(account.subscribe(() => {
      const next = account.state().step;
      if (next !== step && next === 'waiting') countUsage('connect_started');
      if (next !== step && next === 'connected') countUsage('connected');
      step = next;
    }));
    // 18. later: WelcomeScreen, opened at once without a store.
    // 19. The main keyboard handler.
    doc.addEventListener('keydown', (e) => {
      const action = mainKeyAction(e, openPanels());
      if (action === 'open-settings') e.preventDefault();
      if (action === 'close-profile') selectPerson(null);
      // later: the settings panel, floor menu, store, jobs and Shop drawers; the station card.
    }, { signal });
    // 20-21. later: visibility and the first check, the day check, credits, first-store stamps.
  }

  function openPanels(): OpenPanels {
    return {
      notice: false, welcome: false, settings: false, floorMenu: false, storeDrawer: false, jobs: false, shop: false,
      profile: selected !== null,
    };
  }

  return {
    account, activeStore, isMiniView, isMac, source, settings, events, shownCounts, kindCounts, selectPerson, fetchProfile,
    stop() {
      listening.abort();
      for (const t of timers) clearInterval(t);
      for (const off of unsubscribers) off();
    },
  };
}

// Tests boot the page themselves, each on a fresh document.
if ((import.meta as { env?: { MODE?: string } }).env?.MODE !== 'test') {
  boot({ win: window, bridge: hostBridge(window), storage: pageStorage(), reload: () => window.location.reload() });
}
