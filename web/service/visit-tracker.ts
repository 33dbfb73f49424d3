// Each live visitor's running visit: a visit ends after half an hour without events, and the
// next event starts a new one with a fresh visitor record. Every visit begins with an enter.
import type { ActivityKey } from './activity-kinds';
import type { Visitor } from './events';
import { visitorFor } from './live-visitor';
import type { ServiceSession } from './service-activity';

/** A visit ends after this long without events. */
export const visitGapMs = 1_800_000;
/** Past this many visitors, visits that have ended are forgotten. */
export const visitorsCap = 3_000;

export interface Visit {
  v: Visitor;
  /** Time of the visit's latest event, ms since the epoch. */
  last: number;
}

export interface VisitStep {
  visitor: Visitor;
  /** The visit starts here without an enter of its own: one goes before the event. */
  enterFirst: boolean;
}

export class VisitTracker {
  readonly visitors = new Map<string, Visit>();

  /** `signedIn` is told about a running visit whose visitor has just signed in. */
  constructor(private readonly signedIn: (visitor: Visitor) => void) {}

  /** The visit an event at `t` belongs to; null when the event adds nothing (a second enter). */
  step(key: string, t: number, kind: ActivityKey, session: ServiceSession): VisitStep | null {
    const old = this.visitors.get(key);
    const fresh = old === undefined || t - old.last > visitGapMs;
    const visitor = fresh ? visitorFor(key, session) : old.v;
    this.visitors.set(key, { v: visitor, last: old === undefined ? t : Math.max(t, old.last) });
    if (!fresh && !visitor.signedIn && session.customer === true) {
      visitor.signedIn = true;
      this.signedIn(visitor);
    }
    if (!fresh && kind === 'enter') return null;
    return { visitor, enterFirst: fresh && kind !== 'enter' };
  }

  /** Over the cap, forgets every visit that ended by `now`. */
  cap(now: number): void {
    if (this.visitors.size <= visitorsCap) return;
    for (const [key, visit] of this.visitors) {
      if (now - visit.last > visitGapMs) this.visitors.delete(key);
    }
  }
}
