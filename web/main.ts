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
import { setStoreTimeZone } from './service/store-clock';
import { Stage } from './stage/core/stage';
import { clearUsage, countUsage, pageSettings, startUsage } from './settings/page-settings';
import type { SettingsKey } from './settings/settings';
import type { SettingsStore } from './settings/settings-store';
import { pageStorage, type KeyValueStorage } from './settings/storage';
import { createFollowPill, createHoverTag, createStationCard, createThingTip } from './ui/cards';
import { setCurrency } from './ui/format';
import { createLiveFeed, type LiveFeed } from './ui/live-feed';
import { createNoticeDialog, type NoticeDialog } from './ui/notice-dialog';
import { setupSkeleton } from './ui/skeleton';
import { createVisitorProfile, type VisitorProfile } from './ui/visitor-profile';
import { WatchLoop } from './watch/watch-loop';
import { createWatchView } from './watch/watch-view';
import './bridge-probe';

export interface BootEnv {
  win: Window;
  /** The host's bridge; null in a plain browser. */
  bridge: HostBridge | null;
  storage: KeyValueStorage | null;
  reload: () => void;
  random?: Random;
  /** Makes the shop on its host element; absent where there is no WebGL (the boot's own tests). */
  makeStage?: (host: HTMLElement, events: StageEvents) => Stage;
}

export interface BootedPage {
  account: Account;
  activeStore: StoreRecord | null;
  isMiniView: boolean;
  isMac: boolean;
  source: ActivitySource | null;
  /** The main view's watch loop; none in the small view or without a store. */
  watch: WatchLoop | null;
  settings: SettingsStore;
  events: StageEvents;
  /** The shop; null when the page has no place or no means to draw it. */
  stage: Stage | null;
  /** The main view's panels; none in the small view. */
  feed: LiveFeed | null;
  profile: VisitorProfile | null;
  notice: NoticeDialog | null;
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
  // later: setAdminStore with the handle and the service's base provider.

  // 3. The view: its class, icons (the village swap among them), tooltips and picture fallbacks.
  const isMiniView = isMiniQuery(query);
  const isMac = isMacAgent(win.navigator.userAgent);
  setupSkeleton(isMiniView ? 'mini' : 'main', doc);
  win.addEventListener('contextmenu', (e) => e.preventDefault(), { signal });
  installKeyboardGuard(win, signal);

  // 4. What the watch loop polls: the demo store unless the service client has a store.
  // later: a LivePoller on the service client with a store.
  const source: ActivitySource | null = handle !== null ? new DemoSource(handle, env.random) : null;
  // The stage and the notice dialog are made below; the loop reaches them when it first runs.
  let stage: Stage | null = null;
  let notice: NoticeDialog | null = null;
  const watch = !isMiniView && source !== null ? new WatchLoop({
    clock: { now: () => Date.now(), setTimeout: (fn, ms) => win.setTimeout(fn, ms), clearTimeout: (t) => win.clearTimeout(t as number) },
    source,
    account,
    service: null, // later: the service client's lastCharge
    settings,
    hidden: () => doc.visibilityState === 'hidden',
    stage: { ingest: (event) => stage?.ingest(event) },
    // later: findPicture (product pictures).
    notices: { get isOpen() { return notice?.isOpen ?? false; }, show: (n) => notice?.show(n) },
    emit: (event, payload) => sendToWindows(bridge, event, payload),
    view: createWatchView(doc),
    // later: showStats; the settings panel and the Shop drawer refresh with the credits.
    openBuyCredits: () => { /* later: openBuyCredits with the pack (Pellax's settings page) */ },
    openServiceSettings: () => { /* later: the service's settings page */ },
  }) : null;

  // 5-6. later: the saved layout, the ledgers and BoughtItems, the season view.
  // 7. The thing tip keeps clear of the arrange bar (main view).
  const thingTip = isMiniView ? null : createThingTip(doc.getElementById('arrange-bar'));
  // 8. The Stage on `stage`, given `events` below (made once they exist).
  // 9-12. The store, its type and the shopper limit on the Stage: see makeShop.

  const shownCounts = newShownCounts();
  const kindCounts = new Map<string, number>();
  let selected: PersonLike | null = null;
  // Main-view panels, made by the main-view wiring below; the stage's callbacks read them.
  let feed: LiveFeed | null = null;
  let profile: VisitorProfile | null = null;
  const hoverEl = doc.getElementById('hover-tag');
  const stationEl = doc.getElementById('station-card');
  const pillEl = doc.getElementById('follow-pill');
  // later: the visitor's cart from cartMemory.
  const hoverTag = !isMiniView && hoverEl ? createHoverTag(hoverEl, () => []) : null;
  const stationCard = !isMiniView && stationEl ? createStationCard(stationEl, () => Object.fromEntries(kindCounts)) : null;
  // later: the profile's follow and alone buttons refresh with the pill.
  const followPill = !isMiniView && pillEl ? createFollowPill(pillEl, () => {}) : null;

  const profiles = profileFetcher({
    // later: the service client's visitor-profile request for the active store.
    ask: null,
    learnt: (visitor) => {
      if (selected && selected.visitor === visitor) profile?.refresh(selected);
      feed?.relabel();
      watch?.syncCredits();
    },
  });
  const fetchProfile = (person: PersonLike): Promise<void> => profiles.fetch(person.visitor);

  const selectPerson = (person: PersonLike | null): void => {
    selected = person;
    // later: with a person, the Shop, jobs and store drawers close.
    profile?.show(person);
    feed?.setSelected(person?.visitor.id ?? null);
    // later: layoutPanels.
    if (person) void fetchProfile(person);
  };

  const events: StageEvents = {
    onActivity(event, person) {
      // later (main view): the kind's sound.
      countShown(shownCounts, kindCounts, event);
      feed?.add(event);
      if (person) profile?.update(person);
      // later: the assistant's note, noteCartAndOrder, announceEvent, showStats.
    },
    onSelect: (person) => selectPerson(person),
    onAssistant() { /* later: openFinding */ },
    onHover: (person, point) => hoverTag?.show(person, point),
    onFollow: (person) => followPill?.show(person),
    onStreetPick() { /* later: pickStreetShop */ },
    onSign() { /* later: openStoreSite with the store's domain (main view) */ },
    onStation: (station, point) => stationCard?.showStation(station, point),
    onDelight() { /* later (main view): the bell or the chirp */ },
    onThing(thing, point) {
      if (thing && point) thingTip?.show(thing, point);
      else thingTip?.hide();
    },
    onPicked() { /* later: showArrangeThing */ },
    onLevel() { /* later: showFloor */ },
  };
  stage = makeShop();

  // 13. Settings reactions.
  const unsubscribeSettings = settings.subscribe((now, changed: Set<SettingsKey>, fromOtherWindow) => {
    // later: sound, notify.
    if (changed.has('look')) void stage?.build(now.look);
    if (changed.has('storeType')) stage?.setStoreType(now.storeType);
    if (changed.has('maxShoppers') && stage) stage.maxPeople = now.maxShoppers;
    if (changed.has('feedOpen')) feed?.setCollapsed(!now.feedOpen); // later: layoutPanels
    if (changed.has('feedFilter')) feed?.setFilter(now.feedFilter);
    // later: assistant and jobAfter, dayNight, seasons.
    if (changed.has('shareUsage') && !now.shareUsage) clearUsage();
    if (changed.has('hideDetails')) {
      // later: the things' view and the small view's news.
      feed?.relabel();
      if (selected) profile?.refresh(selected);
    }
    if (changed.has('lowCredits')) watch?.lowCreditsChanged();
    if (changed.has('rateOpen') || changed.has('rateHidden')) watch?.rateChanged(fromOtherWindow);
  });
  // later: the fast-rate guard, the update state, milestones, the street's look, thing cards.

  // 14-15. later: daylight every 300,000 ms, sounds, the look, the bell and the numbers; audio unlock.
  every(1000, () => {
    if (doc.visibilityState !== 'visible') return;
    feed?.tick();
    // later: the small view's news ages, showStats.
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
    // 1. The live feed.
    const feedHost = doc.getElementById('feed');
    if (feedHost) {
      feed = createLiveFeed(feedHost, {
        pick: (visitorId) => selectPerson(personOf(visitorId)),
        toggle: () => settings.set({ feedOpen: !settings.get().feedOpen }),
        filter: (group) => settings.set({ feedFilter: group }),
      });
      feed.setCollapsed(!settings.get().feedOpen);
      feed.setFilter(settings.get().feedFilter);
    }
    // 2. later: the buy-credits and free-reset buttons.
    // 3. The visitor profile; later: staffFor from the stage, the follow and alone buttons.
    const profileHost = doc.getElementById('profile');
    if (profileHost) profile = createVisitorProfile(profileHost, { close: () => selectPerson(null), staffFor: () => null });
    // 4. Notices.
    const noticeHost = doc.getElementById('notice');
    if (noticeHost instanceof HTMLDialogElement) notice = createNoticeDialog(noticeHost);
    // 5. later, with the bridge: "vantor-update-status", update_status, update_prefs.
    // 6-10. later: Assistant, SettingsPanel, stamps, jobs drawer, daily summary.
    // 11. The speed slider, the pause button and the sound button; later: layoutPanels now and on resize.
    const rate = doc.getElementById('rate') as HTMLInputElement | null;
    rate?.addEventListener('input', () => settings.set({ rateOpen: Number(rate.value) }), { signal });
    doc.getElementById('pause')?.addEventListener('click', () => watch?.pressPause(), { signal });
    doc.getElementById('sound')?.addEventListener('click', () => settings.set({ sound: !settings.get().sound }), { signal });
    // 12. later: ShopDrawer, the arrange bar, open-shop, open-settings, credits, the floor switch.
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
    // 15. Window focus: the zero-credit re-check; later: the store re-read and settleSpends.
    win.addEventListener('focus', () => watch?.focusRecheck(), { signal });
    // 16. later: the write-access notice, store drawer refresh, logo colours.
    // 17. later: the self-test. The mirror to the small view, and usage counting:
    if (watch) every(5000, () => watch.mirror());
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
    // 20. Visibility re-arms the check; the first check; later: the day check.
    doc.addEventListener('visibilitychange', () => watch?.scheduleCheck(), { signal });
    watch?.start();
    // 21. later: first-store stamps.
  }

  function makeShop(): Stage | null {
    const host = doc.getElementById('stage');
    if (!host || !env.makeStage) return null;
    let made: Stage;
    try {
      made = env.makeStage(host, events);
    } catch (error) {
      // Without WebGL the page still runs its panels.
      console.error(error);
      return null;
    }
    const now = settings.get();
    made.maxPeople = now.maxShoppers;
    made.storeType = now.storeType;
    if (activeStore) {
      made.store = { name: activeStore.name, logo: activeStore.logo, domain: activeStore.domain, color: activeStore.color ?? null, handle: activeStore.handle };
      if (activeStore.typeChosen) made.storeType = activeStore.type;
    }
    // One build with everything known; it overtakes the stage's own first build.
    void made.build(now.look);
    return made;
  }

  /** The shopper of a visitor in the shop; nobody until the stage is there. */
  function personOf(visitorId: string): PersonLike | null {
    return stage?.people.get(visitorId) ?? null;
  }

  function openPanels(): OpenPanels {
    const shown = (id: string): boolean => {
      const el = doc.getElementById(id);
      return el !== null && !el.hidden;
    };
    return {
      notice: notice?.isOpen ?? false,
      welcome: shown('welcome'),
      settings: (doc.getElementById('settings') as HTMLDialogElement | null)?.open ?? false,
      floorMenu: shown('floor-menu'),
      // later: the store, jobs and Shop drawers.
      storeDrawer: false, jobs: false, shop: false,
      profile: profile?.open ?? false,
    };
  }

  return {
    account, activeStore, isMiniView, isMac, source, watch, stage, settings, events, feed, profile, notice, shownCounts, kindCounts,
    selectPerson, fetchProfile,
    stop() {
      listening.abort();
      for (const t of timers) clearInterval(t);
      watch?.stop();
      for (const off of unsubscribers) off();
    },
  };
}

/** An event to every window through the host; nothing without it. */
function sendToWindows(bridge: HostBridge | null, event: string, payload: unknown): void {
  if (!bridge) return;
  try {
    bridge.emit(event, payload).catch(() => {});
  } catch {
    // A failing bridge must not stop the loop.
  }
}

// Tests boot the page themselves, each on a fresh document.
if ((import.meta as { env?: { MODE?: string } }).env?.MODE !== 'test') {
  boot({
    win: window, bridge: hostBridge(window), storage: pageStorage(), reload: () => window.location.reload(),
    makeStage: (host, events) => new Stage(host, events),
  });
}
