// How many tool calls the page makes per store: at most 55 in a clock minute, none while
// the service has asked that store to wait. Calls count when they start, so overlapping
// calls share the budget.

export const callsPerMinute = 55;

/** After a full minute, the next call waits until this long after the minute turns. */
const afterMinuteTurnsMs = 250;

export interface BudgetClock {
  now(): number;
  /** Resolves after about `ms` milliseconds. */
  sleep(ms: number): Promise<void>;
}

export class CallBudget {
  private readonly minute = new Map<string, { minute: number; calls: number }>();
  private readonly holdUntil = new Map<string, number>();

  constructor(private readonly clock: BudgetClock) {}

  /** Waits until a call for `key` may be made, and counts it. */
  async turn(key: string): Promise<void> {
    for (;;) {
      const now = this.clock.now();
      const held = this.holdUntil.get(key) ?? 0;
      if (held > now) {
        await this.clock.sleep(held - now);
        continue;
      }
      const m = Math.floor(now / 60_000);
      const record = this.minute.get(key);
      if (!record || record.minute !== m) {
        this.minute.set(key, { minute: m, calls: 1 });
        return;
      }
      if (record.calls < callsPerMinute) {
        record.calls += 1;
        return;
      }
      await this.clock.sleep((m + 1) * 60_000 + afterMinuteTurnsMs - now);
    }
  }

  /** No call for `key` in the next `secs` seconds. */
  hold(key: string, secs: number): void {
    if (!Number.isFinite(secs) || secs <= 0) return;
    const until = this.clock.now() + secs * 1000;
    this.holdUntil.set(key, Math.max(this.holdUntil.get(key) ?? 0, until));
  }

  /** Milliseconds since the epoch before which no call for `key` is made; 0 when none. */
  heldUntil(key: string): number {
    return this.holdUntil.get(key) ?? 0;
  }
}
