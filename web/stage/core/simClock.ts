// The shop's simulation clock. Drawn frames and a slow timer both advance it from the same
// last-advance time, so no stretch of time is simulated twice; after a long pause it catches
// up on at most five minutes, in small steps so walks and holds stay exact.
export const catchUpLimit = 300;
export const longestStep = 0.1;
const smallestStep = 0.0005;

export class SimClock {
  private last: number | null = null;

  /** Simulates the wall time since the last advance (ms), calling `step` with each dt in seconds. */
  advance(wallMs: number, step: (dt: number) => void): number {
    if (this.last === null) {
      this.last = wallMs;
      return 0;
    }
    let left = Math.min(catchUpLimit, Math.max(0, (wallMs - this.last) / 1000));
    this.last = wallMs;
    let simulated = 0;
    while (left >= smallestStep) {
      const dt = Math.min(longestStep, left);
      step(dt);
      simulated += dt;
      left -= dt;
    }
    return simulated;
  }
}
