// A watch loop on fake timers: a scripted source, a small account, a real settings store
// in memory, and recorders for notices, mirror events and replayed events.
import { vi } from 'vitest';
import { ActivityError } from '../../../../web/service/activity-error';
import { creditsLeft, type Balance } from '../../../../web/service/account';
import type { ShopperEvent } from '../../../../web/service/events';
import { SettingsStore } from '../../../../web/settings/settings-store';
import type { Settings } from '../../../../web/settings/settings';
import { memoryStorage } from '../../../../web/settings/storage';
import type { Notice } from '../../../../web/ui/notice';
import { WatchLoop } from '../../../../web/features/watch/watch-loop';
import { speedCardTexts } from '../../../../web/features/watch/watch-texts';
import { event as eventOf, visitor } from '../../ui/fixtures';

export const T0 = Date.UTC(2026, 9, 14, 15, 0, 0);

/** What one poll answers: events, a fault to throw, or a promise the test settles. */
export type Answer = ShopperEvent[] | ActivityError | Error | Promise<ShopperEvent[]>;

export interface HarnessOptions {
  credits?: number;
  known?: boolean;
  service?: boolean;
  lastCharge?: string | null;
  settings?: Partial<Settings>;
  hidden?: boolean;
  /** Answers in turn; when they run out every poll answers no events. */
  answers?: Answer[];
  /** How many of one check's events the page shows; the rest are counted only. */
  showLimit?: number;
}

export interface NoticeRecord {
  notices: Notice[];
  isOpen: boolean;
  show(notice: Notice): void;
  /** Runs the open notice's action with that label and closes it. */
  choose(label: string): void;
  /** Escape: the dismiss, else the only action; false when the card only pulses. */
  escape(): boolean;
}

function noticeRecord(): NoticeRecord {
  const rec: NoticeRecord = {
    notices: [],
    isOpen: false,
    show(notice) {
      rec.notices.push(notice);
      rec.isOpen = true;
    },
    choose(label) {
      const open = rec.notices[rec.notices.length - 1];
      const action = open?.actions.find((a) => a.label === label);
      if (!rec.isOpen || !action) throw new Error(`no open notice with the action ${label}`);
      rec.isOpen = false;
      action.run();
    },
    escape() {
      const open = rec.notices[rec.notices.length - 1] as Notice;
      if (open.dismiss) {
        rec.isOpen = false;
        open.dismiss();
        return true;
      }
      return false;
    },
  };
  return rec;
}

export function makeHarness(options: HarnessOptions = {}) {
  vi.setSystemTime(T0);
  const credits = options.credits ?? 1000;
  const balance: Balance = { allowance: credits, used: 0, extra: 0, resetsOn: T0 + 10 * 86_400_000, freeResets: 0, freeResetsExpire: null };
  if (options.known === false) balance.known = false;
  const account = {
    balance: () => balance,
    spend(n: number) {
      const fromAllowance = Math.min(n, Math.max(0, balance.allowance - balance.used));
      balance.used += fromAllowance;
      balance.extra = Math.max(0, balance.extra - (n - fromAllowance));
    },
  };
  const settings = new SettingsStore(memoryStorage());
  settings.set({ ...options.settings });
  const answers = [...(options.answers ?? [])];
  /** When each poll was asked, relative to T0 in ms. */
  const polls: number[] = [];
  const source = {
    async poll(now: number): Promise<ShopperEvent[]> {
      polls.push(now - T0);
      const next = answers.shift();
      if (next === undefined) return [];
      if (next instanceof Error) throw next;
      return next;
    },
  };
  const emitted: Array<{ event: string; payload: unknown }> = [];
  const ingested: Array<{ at: number; event: ShopperEvent }> = [];
  const counted: ShopperEvent[] = [];
  /** Events shown or counted in each turn of the timers, the busiest turns first read off. */
  const turns = { current: 0, most: 0 };
  const work = () => {
    turns.current += 1;
    turns.most = Math.max(turns.most, turns.current);
  };
  const notices = noticeRecord();
  const bought: number[] = [];
  let openedSettings = 0;
  let statsShown = 0;
  const env = { hidden: options.hidden ?? false, lastCharge: options.lastCharge ?? null };
  const loop = new WatchLoop({
    clock: {
      now: () => Date.now(),
      setTimeout: (fn, ms) => setTimeout(() => {
        turns.current = 0;
        fn();
      }, ms),
      clearTimeout: (t) => clearTimeout(t as ReturnType<typeof setTimeout>),
    },
    source,
    account,
    service: options.service ? { lastCharge: () => env.lastCharge } : null,
    settings,
    hidden: () => env.hidden,
    stage: { ingest: (event) => { work(); ingested.push({ at: Date.now() - T0, event }); } },
    count: (event) => { work(); counted.push(event); },
    ...(options.showLimit !== undefined ? { showLimit: () => options.showLimit as number } : {}),
    notices,
    emit: (event, payload) => emitted.push({ event, payload }),
    showStats: () => { statsShown++; },
    openBuyCredits: (pack) => bought.push(pack),
    openServiceSettings: () => { openedSettings++; },
  });
  // The boot's settings reactions, as the page wires them.
  settings.subscribe((_now, changed, fromOther) => {
    if (changed.has('rateOpen') || changed.has('rateHidden')) loop.rateChanged(fromOther);
    if (changed.has('lowCredits')) loop.lowCreditsChanged();
  });
  return {
    loop, settings, balance, polls, answers, emitted, ingested, counted, notices, bought, env,
    /** The most events shown or counted in one turn of the timers. */
    get busiestTurn() { return turns.most; },
    get openedSettings() { return openedSettings; },
    get statsShown() { return statsShown; },
    /** Moves fake time on, letting every poll's answer settle on the way. */
    advance: (ms: number) => vi.advanceTimersByTimeAsync(ms),
    /** The status text the speed card shows now. */
    statusText: () => speedCardTexts(loop.snapshot()).statusText,
    setHidden(hidden: boolean) {
      env.hidden = hidden;
      loop.scheduleCheck();
    },
    /** The loop's mirror events of one name, payloads only. */
    sent: (name: string) => emitted.filter((e) => e.event === name).map((e) => e.payload),
  };
}

export const fault = (why: string, wait: number | null = null): ActivityError => new ActivityError(why, wait, `${why}: test`);

export function shopperEvent(id: string, t: number): ShopperEvent {
  return eventOf(visitor(id), 'homepage', {}, t);
}

export { creditsLeft };
