// The shop's simulation clock. Drawn frames and a slow timer both advance it from the same
// last-advance time, so no stretch of time is simulated twice; after a long pause it catches
// up on at most five minutes, in small steps so walks and holds stay exact. Time not yet
// simulated is owed and can be paid off in slices, so a long catch-up never holds the page.
export const catchUpLimit = 300;
export const longestStep = 0.1;
const smallestStep = 0.0005;

export class SimClock {
  private last: number | null = null;
  private owedSeconds = 0;

  /** Seconds of shop time still to simulate. */
  get owed(): number {
    return this.owedSeconds;
  }

  /** Adds the wall time since the last advance (ms) to what is owed, never more than five minutes in all. */
  owe(wallMs: number): void {
    if (this.last === null) {
      this.last = wallMs;
      return;
    }
    const since = Math.max(0, (wallMs - this.last) / 1000);
    this.last = wallMs;
    this.owedSeconds = Math.min(catchUpLimit, this.owedSeconds + since);
  }

  /**
   * Steps through what is owed, calling `step` with each dt in seconds, until all is paid or
   * `enough` answers true after a step; answers the seconds simulated.
   */
  pay(step: (dt: number) => void, enough: () => boolean = () => false): number {
    let simulated = 0;
    while (this.owedSeconds >= smallestStep) {
      const dt = Math.min(longestStep, this.owedSeconds);
      this.owedSeconds -= dt;
      step(dt);
      simulated += dt;
      if (enough()) break;
    }
    if (this.owedSeconds < smallestStep) this.owedSeconds = 0;
    return simulated;
  }

  /** Simulates the wall time since the last advance (ms) at once, calling `step` with each dt in seconds. */
  advance(wallMs: number, step: (dt: number) => void): number {
    this.owe(wallMs);
    return this.pay(step);
  }
}
