// Paying off the shop time owed after a pause in slices of about 40 ms, with the page free to
// do its own work in between, so a long catch-up never holds the page.
import { SimClock } from './simClock';

/** The longest stretch a catch-up holds the page before it lets other work run. */
const sliceMs = 40;

export interface CatchUpNeeds {
  /** One simulation step of dt seconds. */
  step(dt: number): void;
  /** Whether the stage has stopped for good. */
  stopped(): boolean;
  /** Milliseconds of a steady clock that times the slices; the page's own when absent. */
  monotonic?: () => number;
  /** Runs the next slice once the page has had its turn; a zero-delay timer when absent. */
  yieldTo?: (next: () => void) => void;
}

export class CatchUp {
  private readonly clock = new SimClock();
  /** Cancels the next slice of a catch-up under way. */
  private resume: (() => void) | null = null;

  constructor(private readonly needs: CatchUpNeeds) {}

  /** Seconds of shop time still to catch up on. */
  get behind(): number {
    return this.clock.owed;
  }

  /** Owes the wall time since the last advance and pays the first slice of it; answers the seconds simulated. */
  advance(wallMs: number): number {
    this.clock.owe(wallMs);
    return this.paySlice();
  }

  /** Cancels the next slice of a catch-up under way. */
  cancel(): void {
    this.resume?.();
    this.resume = null;
  }

  private paySlice(): number {
    const tick = this.needs.monotonic ?? (() => performance.now());
    const from = tick();
    const simulated = this.clock.pay((dt) => this.needs.step(dt), () => tick() - from >= sliceMs);
    if (this.clock.owed > 0 && !this.resume && !this.needs.stopped()) {
      const go = () => {
        this.resume = null;
        if (!this.needs.stopped()) this.paySlice();
      };
      if (this.needs.yieldTo) {
        this.resume = () => {};
        this.needs.yieldTo(go);
      } else {
        const handle = setTimeout(go, 0);
        this.resume = () => clearTimeout(handle);
      }
    }
    return simulated;
  }
}
