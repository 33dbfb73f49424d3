// The quiet-hours shutter: down once nobody has been in the shop for ten minutes, rolled a
// little each frame, always up while arranging. How far the lowest one is down dims the lights.

export const quietAfterMs = 600_000;
export const rollPerFrame = 0.012;
export const lookAgainSeconds = 5;

export interface ShutterFacts {
  present: number;
  /** Milliseconds since the epoch of the last shopper seen (0 when none). */
  lastSeen: number;
  /** When the page started, milliseconds since the epoch. */
  pageStart: number;
  now: number;
  arranging: boolean;
}

/** Whether the shutter should be down. */
export function shutterWanted(f: ShutterFacts): boolean {
  if (f.arranging || f.present > 0) return false;
  return f.now - Math.max(f.lastSeen || 0, f.pageStart) >= quietAfterMs;
}

export class ShutterRoll {
  /** How far down, 0..1. */
  amount = 0;
  down = false;
  private sinceLook = 0;

  /** Looks at the facts again (every update, and every five seconds from `tick`). */
  look(f: ShutterFacts): void {
    this.down = shutterWanted(f);
    this.sinceLook = 0;
  }

  /** One frame: looks again when five seconds have passed, then rolls toward its target. */
  tick(seconds: number, calm: boolean, facts: () => ShutterFacts): number {
    this.sinceLook += Math.max(0, seconds);
    if (this.sinceLook >= lookAgainSeconds) this.look(facts());
    const target = this.down ? 1 : 0;
    if (calm) this.amount = target;
    else if (this.amount < target) this.amount = Math.min(target, this.amount + rollPerFrame);
    else if (this.amount > target) this.amount = Math.max(target, this.amount - rollPerFrame);
    return this.amount;
  }
}

/** The largest amount any shutter reported this frame. */
export class QuietLevel {
  private frame = 0;
  private reported = 0;

  report(amount: number): void {
    if (amount > this.frame) this.frame = amount;
  }

  /** Closes the frame: its largest report becomes the quiet amount. */
  endFrame(): number {
    this.reported = this.frame;
    this.frame = 0;
    return this.reported;
  }

  get amount(): number {
    return this.reported;
  }

  reset(): void {
    this.frame = 0;
    this.reported = 0;
  }
}
