// Plays the checks' events back in bounded slices. However many events a check brings, one
// turn of the page's thread replays only one shown event or a batch of counted ones, so the
// page stays free to draw, to answer clicks and to run the next check on time.
import type { ShopperEvent } from '../../service/events';

/**
 * Shown events replayed in one turn: one, since each may make a shopper, a feed row, sounds,
 * the numbers and a mirrored event.
 */
export const shownPerSlice = 1;
/** Counted-only events taken in one turn: each is a count and a line of today's memory. */
export const countedPerSlice = 100;

export interface ReplayClock {
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(timer: unknown): void;
}

export interface ReplayHandlers {
  /** An event the shop acts out and the feed shows. */
  show(event: ShopperEvent): void;
  /** An event only counted: more came at once than the shop and the feed can show. */
  count(event: ShopperEvent): void;
  /** After a turn that counted events: the numbers are redrawn once. */
  counted(): void;
}

/**
 * Of one check's events (sorted by time), those the page shows: the latest `limit`. The rest
 * are counted only.
 */
export function splitFlood<T>(events: readonly T[], limit: number): { counted: T[]; shown: T[] } {
  const keep = Math.max(0, Math.floor(limit));
  const cut = Math.max(0, events.length - keep);
  return { counted: events.slice(0, cut), shown: events.slice(cut) };
}

export class ReplayQueue {
  /** Shown events with the time each is due, in the order due. */
  private shown: Array<{ at: number; event: ShopperEvent }> = [];
  private counted: ShopperEvent[] = [];
  private timer: unknown = null;
  private armedFor = Infinity;

  constructor(private readonly clock: ReplayClock, private readonly handlers: ReplayHandlers) {}

  /** Adds a check's events: the shown ones each at its due time, the counted ones at once. */
  add(shown: ReadonlyArray<{ at: number; event: ShopperEvent }>, counted: readonly ShopperEvent[]): void {
    if (shown.length > 0) {
      // Whole milliseconds, as timers keep them: a timer never fires before its event is due.
      const whole = shown.map((s) => ({ at: Number.isFinite(s.at) ? Math.ceil(s.at) : this.clock.now(), event: s.event }));
      // Stable: events due at the same moment keep the order they came in.
      this.shown = [...this.shown, ...whole].sort((a, b) => a.at - b.at);
    }
    this.counted.push(...counted);
    this.arm();
  }

  stop(): void {
    this.disarm();
    this.shown = [];
    this.counted = [];
  }

  private arm(): void {
    const now = this.clock.now();
    const due = this.counted.length > 0 ? now : this.shown[0]?.at;
    if (due === undefined) {
      this.disarm();
      return;
    }
    const at = Math.max(now, due);
    if (this.timer !== null && this.armedFor <= at) return;
    this.disarm();
    this.armedFor = at;
    this.timer = this.clock.setTimeout(() => {
      this.timer = null;
      this.armedFor = Infinity;
      this.slice();
    }, at - now);
  }

  private disarm(): void {
    if (this.timer !== null) this.clock.clearTimeout(this.timer);
    this.timer = null;
    this.armedFor = Infinity;
  }

  /** One turn: a batch of counted events, else the few shown events that are due. */
  private slice(): void {
    try {
      if (this.counted.length > 0) {
        const batch = this.counted.splice(0, countedPerSlice);
        for (const event of batch) this.handlers.count(event);
        this.handlers.counted();
      } else {
        const now = this.clock.now();
        let n = 0;
        // A timer may fire a moment early; what is due within a millisecond plays now.
        while (n < shownPerSlice && this.shown.length > 0 && (this.shown[0] as { at: number }).at <= now + 1) {
          const next = this.shown.shift() as { event: ShopperEvent };
          n += 1;
          this.handlers.show(next.event);
        }
      }
    } finally {
      // One event that fails to replay never stalls the rest.
      this.arm();
    }
  }
}
