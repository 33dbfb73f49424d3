// The demo store's activity: visitors arrive in slots, walk their journeys one step at a
// time, and every step becomes a shopper event at its own time. Randomness is injected, so
// a run with a seeded source replays exactly.
import type { ActivitySource } from './activity-source';
import type { Random } from './chance';
import { demoJourney, type DemoStep } from './demo-journey';
import { loadDemoCatalogue } from './demo-store';
import { demoVisitor } from './demo-visitor';
import type { ShopperEvent, Visitor } from './events';

interface Visit {
  visitor: Visitor;
  /** Steps not yet made, first one next. */
  steps: DemoStep[];
  /** When the next step happens, ms since the epoch. */
  nextAt: number;
}

/** Most visits at once unless told otherwise. */
export const demoBusy = 9;

export class DemoSource implements ActivitySource {
  /** Most visits at once; a slot that finds the shop full is lost. */
  busy = demoBusy;
  readonly sessions: Visit[] = [];
  pending: ShopperEvent[] = [];
  /** Time of the last advance; 0 before the first. */
  clock = 0;
  nextVisitorAt = 0;
  private started = false;

  /** The handle is not used: there is one demo catalogue. */
  constructor(readonly handle: string | null, private readonly random: Random = Math.random) {
    loadDemoCatalogue();
  }

  async poll(now: number): Promise<ShopperEvent[]> {
    this.advance(now);
    const made = this.pending;
    this.pending = [];
    return made;
  }

  advance(now: number): void {
    if (!this.started) {
      this.started = true;
      this.clock = now;
      this.nextVisitorAt = now;
    }
    while (this.nextVisitorAt <= now) {
      if (this.sessions.length < this.busy) {
        const visitor = demoVisitor(this.nextVisitorAt, this.random);
        this.sessions.push({ visitor, steps: demoJourney(visitor, this.random), nextAt: this.nextVisitorAt });
      }
      this.nextVisitorAt += 1500 + this.random() * (40000 / this.busy);
    }
    for (const visit of this.sessions) {
      while (visit.steps.length > 0 && visit.nextAt <= now) {
        const step = visit.steps.shift() as DemoStep;
        this.pending.push({ ...step, t: visit.nextAt, visitor: visit.visitor });
        visit.nextAt += 2500 + this.random() * 5500;
      }
    }
    for (let i = this.sessions.length - 1; i >= 0; i--) {
      if ((this.sessions[i] as Visit).steps.length === 0) this.sessions.splice(i, 1);
    }
    this.pending.sort((a, b) => a.t - b.t);
    this.clock = now;
  }
}
