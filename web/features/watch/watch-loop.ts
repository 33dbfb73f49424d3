// The watch loop of the main view: one timer checks the store at the merchant's rate, each
// check spends a credit, what came back is replayed at the pace it happened, failures back
// off by fault word, and the credit gate pauses the loop when credits run low or out.
// Everything it touches is injected, so the whole machine runs on fake timers in tests.
import { creditsLeft, type Balance } from '../../service/account';
import type { ActivitySource } from '../../service/activity-source';
import { faultOf } from '../../service/activity-error';
import type { ShopperEvent } from '../../service/events';
import { defaultHiddenRate, defaultOpenRate, fastestRate, type Settings } from '../../settings/settings';
import type { PageEventName, PageEvents } from '../../host/events';
import type { Notice } from '../../ui/notice';
import { creditPackFor, rateSeconds } from './credit-math';
import { FastRateGuard } from './fast-rate';
import { ReplayQueue, splitFlood } from './replay-queue';
import {
  fastRateNotice, isPlanFault, lowCreditsNotice, outOfCreditsNotice, planFaultNotice, slowedDownNotice,
} from './watch-notices';
import { watchStatusOf, type WatchSnapshot, type WatchStatus } from './watch-texts';

/** Retry waits after network failures in a row, in seconds; the last repeats. */
export const retrySteps = [5, 15, 30, 60] as const;
/** With a service client at zero credits, one check this long after the last finds new credits. */
export const zeroCreditRecheckMs = 600_000;
/** On focus at zero credits, a check when the last one is older than this. */
export const focusRecheckMs = 20_000;
export const burstWaitS = 5;
export const busyWaitS = 10;
/** The longest wait the service may ask for; a larger one is taken as this. */
export const longestServiceWaitS = 600;
/** The wait after a fault word this page has no rule for. */
export const unknownFaultWaitS = 60;
export const statsAfterCheckMs = 50;

export const waitNotes = {
  burst: 'Waiting: Pellax asked to slow down',
  busy: 'Waiting: Pellax is busy',
  offline: 'Pellax cannot be reached',
  noAnswer: 'Pellax did not answer',
  unknown: 'Waiting: Pellax gave an answer the app does not know',
} as const;

const networkWords = new Set(['offline', 'unavailable', 'failed']);

export interface WatchClock {
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(timer: unknown): void;
}

/** Where replayed events go: the shop's `Stage.ingest`. */
export interface EventSink {
  ingest(event: ShopperEvent): void;
}

export interface WatchDeps {
  clock: WatchClock;
  source: ActivitySource;
  account: { balance(): Balance; spend(n: number): void };
  /** The service client's own members; null on the demo account. */
  service: { lastCharge(): string | null } | null;
  settings: { get(): Settings; set(partial: Partial<Settings>): void };
  hidden(): boolean;
  stage: EventSink | null;
  /**
   * Takes an event the shop will not act out, one of more than it can show at once: it is
   * still counted and remembered for the day.
   */
  count?(event: ShopperEvent): void;
  /** How many of one check's events the shop and the feed can show; the rest are counted only. */
  showLimit?(): number;
  /** Finds the event's product picture in place before it is shown. */
  findPicture?(event: ShopperEvent): void;
  notices: { readonly isOpen: boolean; show(notice: Notice): void } | null;
  /** To the small view; the page drops it without the host's bridge. */
  emit<E extends PageEventName>(event: E, payload: PageEvents[E]): void;
  /** Draws the speed card and the credits box. */
  view?: { showStatus(s: WatchSnapshot): void; showCredits(s: WatchSnapshot): void } | null;
  /** The page's numbers, redrawn shortly after each check. */
  showStats?(): void;
  /** After credits were drawn: panels that show them refresh. */
  creditsShown?(): void;
  openBuyCredits(pack: number): void;
  openServiceSettings(): void;
}

export class WatchLoop {
  credits: number;
  lastCheckAt = 0;
  retryAt = 0;
  failureCount = 0;
  waitNote: string | null = null;
  userPaused = false;
  heldPaused = false;
  lowNoticeShown = false;
  outNoticeShown = false;
  readonly planNoticesShown = new Set<string>();
  watchStatus: WatchStatus = 'live';
  readonly fastRate: FastRateGuard;
  private checkTimer: unknown = null;
  private readonly replays = new Set<unknown>();
  private readonly replayQueue: ReplayQueue;
  private inFlight = false;
  private dueWhileInFlight = false;
  private stopped = false;

  constructor(private readonly deps: WatchDeps) {
    this.credits = creditsLeft(deps.account.balance());
    this.replayQueue = new ReplayQueue(deps.clock, {
      show: (event) => this.replayEvent(event),
      count: (event) => this.countEvent(event),
      counted: () => deps.showStats?.(),
    });
    this.fastRate = new FastRateGuard(deps.settings, {
      noticeOpen: () => deps.notices?.isOpen ?? false,
      ask: (key, old, goFast) => deps.notices?.show(fastRateNotice({
        key, old, credits: this.credits, creditsKnown: this.creditsKnown, keep: () => {}, goFast,
      })),
    });
  }

  /** Whether `credits` is a real figure. */
  get creditsKnown(): boolean {
    return this.deps.account.balance().known !== false;
  }

  get checkArmed(): boolean {
    return this.checkTimer !== null;
  }

  get checking(): boolean {
    return this.inFlight;
  }

  /** The rate in force: the hidden rate while the page is hidden. */
  currentRate(): number {
    const s = this.deps.settings.get();
    return this.deps.hidden() ? s.rateHidden : s.rateOpen;
  }

  /** Once the page's panels are there: draw, arm the first check, and let the credit gate speak. */
  start(): void {
    this.showCredits();
    this.scheduleCheck();
    this.checkCredits();
  }

  /** Clears every timer the loop owns; nothing runs after. */
  stop(): void {
    this.stopped = true;
    this.clearCheckTimer();
    for (const t of this.replays) this.deps.clock.clearTimeout(t);
    this.replays.clear();
    this.replayQueue.stop();
  }

  snapshot(): WatchSnapshot {
    const s = this.deps.settings.get();
    return {
      credits: this.credits,
      creditsKnown: this.creditsKnown,
      balance: this.deps.account.balance(),
      waitNote: this.waitNote,
      userPaused: this.userPaused,
      heldPaused: this.heldPaused,
      rateOpen: s.rateOpen,
      lowCredits: s.lowCredits,
    };
  }

  scheduleCheck(): void {
    this.clearCheckTimer();
    this.showStatus();
    if (this.stopped || this.userPaused || this.heldPaused) return;
    const now = this.deps.clock.now();
    if (this.creditsKnown && this.credits <= 0) {
      // Only the service can hand out new credits; one check now and then finds them.
      if (!this.deps.service) return;
      this.armCheck(this.lastCheckAt === 0 ? 0 : this.lastCheckAt + zeroCreditRecheckMs - now);
      return;
    }
    const due = Math.max(this.lastCheckAt + rateSeconds(this.currentRate()) * 1000, this.retryAt);
    this.armCheck(due - now);
  }

  /** One check. A check due while another still waits for its answer runs after it. */
  async runCheck(): Promise<void> {
    if (this.stopped) return;
    if (this.inFlight) {
      this.dueWhileInFlight = true;
      return;
    }
    this.inFlight = true;
    try {
      await this.check();
    } finally {
      this.inFlight = false;
      if (this.dueWhileInFlight && !this.stopped) {
        this.dueWhileInFlight = false;
        this.scheduleCheck();
      }
    }
  }

  private async check(): Promise<void> {
    const { clock, account } = this.deps;
    const now = clock.now();
    const previous = this.lastCheckAt === 0 ? now : this.lastCheckAt;
    this.lastCheckAt = now;
    account.spend(1);
    if (this.creditsKnown) this.credits = Math.max(0, this.credits - 1);
    this.showCredits();
    let events: ShopperEvent[];
    try {
      events = await this.deps.source.poll(now);
    } catch (error) {
      if (this.stopped) return;
      this.syncCredits();
      this.onCheckFailed(error);
      return;
    }
    if (this.stopped) return;
    this.syncCredits();
    this.failureCount = 0;
    if (this.waitNote !== null) {
      this.waitNote = null;
      this.showStatus();
    }
    // The stretch since the previous check plays back in real time, one check late. A time
    // past this check (a wrong clock) plays at the end of the stretch, never later. Of a flood,
    // the latest that the shop and the feed can show are played; the rest are counted.
    const stretch = now - previous;
    const { counted, shown } = splitFlood(events, this.deps.showLimit?.() ?? Infinity);
    const at = clock.now();
    this.replayQueue.add(shown.map((event) => ({ at: at + replayDelay(event.t, previous, stretch), event })), counted);
    const stats = clock.setTimeout(() => {
      this.replays.delete(stats);
      this.deps.showStats?.();
    }, statsAfterCheckMs);
    this.replays.add(stats);
    this.slowDownAfterExtra();
    // Out of credits the ordinary way arms the zero-credit re-check just as a quota fault does.
    if (this.checkCredits() || (this.creditsKnown && this.credits <= 0)) this.scheduleCheck();
  }

  replayEvent(event: ShopperEvent): void {
    this.deps.findPicture?.(event);
    this.deps.stage?.ingest(event);
    this.deps.emit('vantor-event', event);
  }

  /** An event counted without being shown; the small view counts it too. */
  countEvent(event: ShopperEvent): void {
    this.deps.count?.(event);
    this.deps.emit('vantor-event', { ...event, countOnly: true });
  }

  syncCredits(): void {
    if (!this.creditsKnown) return;
    const left = creditsLeft(this.deps.account.balance());
    if (left === this.credits) return;
    this.credits = left;
    this.showCredits();
  }

  onCheckFailed(error: unknown): void {
    const { word, wait } = faultOf(error);
    const now = this.deps.clock.now();
    if (!networkWords.has(word)) this.failureCount = 0;
    const serviceWait = Math.min(wait, longestServiceWaitS);
    if (word === 'burst') {
      this.hold(now, Math.max(serviceWait, burstWaitS), waitNotes.burst);
    } else if (word === 'busy') {
      this.hold(now, Math.max(serviceWait, busyWaitS), waitNotes.busy);
    } else if (networkWords.has(word)) {
      const step = retrySteps[Math.min(this.failureCount, retrySteps.length - 1)] as number;
      this.failureCount += 1;
      if (this.failureCount === 1) {
        // The first failure in a row is quiet: most are a moment's trouble.
        this.retryAt = now + step * 1000;
        this.scheduleCheck();
      } else {
        this.hold(now, step, word === 'offline' ? waitNotes.offline : waitNotes.noAnswer);
      }
    } else if (word === 'quota') {
      this.credits = 0;
      this.showCredits();
      this.checkCredits();
      this.scheduleCheck();
    } else if (isPlanFault(word)) {
      this.heldPaused = true;
      this.clearCheckTimer();
      this.waitNote = null;
      this.showStatus();
      if (!this.planNoticesShown.has(word)) {
        this.planNoticesShown.add(word);
        this.deps.notices?.show(planFaultNotice(word, () => this.deps.openServiceSettings()));
      }
    } else {
      // A word this page has no rule for: say so and try again a little later.
      this.hold(now, Math.max(serviceWait, unknownFaultWaitS), waitNotes.unknown);
    }
  }

  private hold(now: number, seconds: number, note: string): void {
    this.retryAt = now + seconds * 1000;
    this.waitNote = note;
    this.showStatus();
    this.scheduleCheck();
  }

  slowDownAfterExtra(): void {
    if (this.deps.service?.lastCharge() !== 'extra') return;
    const s = this.deps.settings.get();
    const change: Partial<Settings> = {};
    if (s.rateOpen === fastestRate) change.rateOpen = defaultOpenRate;
    if (s.rateHidden === fastestRate) change.rateHidden = defaultHiddenRate;
    if (Object.keys(change).length === 0) return;
    this.deps.settings.set(change);
    this.deps.notices?.show(slowedDownNotice());
  }

  /** The credit gate: whether the loop may go on. */
  checkCredits(): boolean {
    if (!this.creditsKnown) return !this.heldPaused && !this.userPaused;
    if (this.credits <= 0) {
      this.clearCheckTimer();
      this.showStatus();
      if (!this.outNoticeShown) {
        this.outNoticeShown = true;
        this.deps.notices?.show(outOfCreditsNotice(() => this.buyCredits()));
      }
      return false;
    }
    this.outNoticeShown = false;
    if (this.credits <= this.deps.settings.get().lowCredits && !this.lowNoticeShown) {
      this.lowNoticeShown = true;
      this.heldPaused = true;
      this.clearCheckTimer();
      this.showStatus();
      const rateOpen = this.deps.settings.get().rateOpen;
      this.deps.notices?.show(lowCreditsNotice(this.credits, rateOpen, () => this.keepWatching(), () => this.buyCredits()));
      return false;
    }
    return !this.heldPaused && !this.userPaused;
  }

  buyCredits(): void {
    const s = this.deps.settings.get();
    this.deps.openBuyCredits(creditPackFor(s.rateOpen, s.rateHidden));
  }

  keepWatching(): void {
    this.heldPaused = false;
    this.scheduleCheck();
  }

  /** The pause button: a held pause is lifted first; otherwise the merchant's pause flips. */
  pressPause(): void {
    if (this.heldPaused) this.heldPaused = false;
    else this.userPaused = !this.userPaused;
    this.scheduleCheck();
  }

  /** Window focus at zero credits: a check now when the last is old enough. */
  focusRecheck(): void {
    if (!this.deps.service || !this.creditsKnown || this.credits > 0) return;
    if (this.deps.clock.now() - this.lastCheckAt <= focusRecheckMs) return;
    this.clearCheckTimer();
    void this.runCheck();
  }

  /** The low-credit limit changed: above it, the notice may come again. */
  lowCreditsChanged(): void {
    if (this.credits > this.deps.settings.get().lowCredits) this.lowNoticeShown = false;
    this.showCredits();
  }

  /** A check rate changed here or in the other window. */
  rateChanged(fromOtherWindow: boolean): void {
    if (this.fastRate.confirm(fromOtherWindow)) return;
    this.scheduleCheck();
    this.showCredits();
  }

  showCredits(): void {
    this.deps.emit('vantor-credits', this.creditsKnown ? this.credits : null);
    this.deps.view?.showCredits(this.snapshot());
    this.showStatus();
    this.deps.creditsShown?.();
  }

  showStatus(): void {
    const snapshot = this.snapshot();
    this.watchStatus = watchStatusOf(snapshot);
    this.deps.emit('vantor-status', this.watchStatus);
    this.deps.view?.showStatus(snapshot);
  }

  /** The small view hears status and credits again every few seconds. */
  mirror(): void {
    this.deps.emit('vantor-status', this.watchStatus);
    this.deps.emit('vantor-credits', this.creditsKnown ? this.credits : null);
  }

  private armCheck(ms: number): void {
    this.checkTimer = this.deps.clock.setTimeout(() => {
      this.checkTimer = null;
      void this.runCheck();
    }, Math.max(0, ms));
  }

  private clearCheckTimer(): void {
    if (this.checkTimer !== null) this.deps.clock.clearTimeout(this.checkTimer);
    this.checkTimer = null;
  }
}

/** When an event replays after its check: its offset from the previous check, within the stretch. */
export function replayDelay(t: number, previous: number, stretch: number): number {
  const offset = t - previous;
  if (!Number.isFinite(offset) || offset <= 0) return 0;
  return Math.min(offset, Math.max(0, stretch));
}
