// Trophies that are new on the shelf pop in: they grow from nothing, overshoot a little and settle.
export const popMs = 480;

/** The scale at progress p (0 to 1) of a pop towards `target`: an ease-out with overshoot. */
export function popScale(target: number, p: number): number {
  const q = Math.min(1, Math.max(0, p)) - 1;
  return Math.max(0.001, target * (1 + 2.70158 * q ** 3 + 1.70158 * q ** 2));
}

/** The ids earned now that were not earned before. */
export function newTrophies(before: ReadonlyArray<{ id: string }>, after: ReadonlyArray<{ id: string }>): string[] {
  const had = new Set(before.map((t) => t.id));
  return after.map((t) => t.id).filter((id) => !had.has(id));
}

interface Scalable {
  scale: { x: number; setScalar(s: number): unknown };
}

/** The pops under way: each object grows to the scale it had when its pop began. */
export class TrophyPops {
  private readonly pops: Array<{ object: Scalable; start: number; scale: number }> = [];

  start(object: Scalable, now: number): void {
    const running = this.pops.find((p) => p.object === object);
    const scale = running ? running.scale : object.scale.x;
    if (running) running.start = now;
    else this.pops.push({ object, start: now, scale });
    object.scale.setScalar(popScale(scale, 0));
  }

  /** Moves every pop on to `now`; a finished one stands at its full scale and is dropped. */
  step(now: number): void {
    for (let i = this.pops.length - 1; i >= 0; i--) {
      const pop = this.pops[i]!;
      const p = (now - pop.start) / popMs;
      pop.object.scale.setScalar(popScale(pop.scale, p));
      if (p >= 1) this.pops.splice(i, 1);
    }
  }

  /** Ends every pop at once (a rebuild made new objects). */
  clear(): void {
    for (const pop of this.pops) pop.object.scale.setScalar(pop.scale);
    this.pops.length = 0;
  }

  get running(): number {
    return this.pops.length;
  }
}
