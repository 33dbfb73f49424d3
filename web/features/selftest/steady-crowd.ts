// A crowd that stays: a fixed number of demo visitors who keep browsing and never leave, so a
// frame measurement has that many shoppers in the shop the whole time it runs.
import type { Random } from '../../service/chance';
import { demoJourney, type DemoStep } from '../../service/demo-journey';
import { loadDemoCatalogue } from '../../service/demo-store';
import { demoVisitor } from '../../service/demo-visitor';
import type { ShopperEvent, Visitor } from '../../service/events';

/** Events a shopper is kept ahead by: fewer queued than this and more are given. */
const keepQueued = 2;
const giveAtOnce = 3;

export class SteadyCrowd {
  private readonly visitors: Visitor[] = [];
  private readonly ahead = new Map<string, DemoStep[]>();

  /** `queued` answers how many events a visitor has waiting in the shop, null when not in it (or on the way out). */
  constructor(count: number, private readonly random: Random, private readonly queued: (id: string) => number | null) {
    loadDemoCatalogue();
    for (let i = 0; i < count; i++) this.visitors.push(demoVisitor(0, random));
  }

  /** What to send now so that every visitor is in the shop with something to do. */
  events(now: number): ShopperEvent[] {
    const made: ShopperEvent[] = [];
    for (const visitor of this.visitors) {
      const waiting = this.queued(visitor.id);
      if (waiting === null) made.push({ t: now, visitor, activity: 'enter' });
      else if (waiting < keepQueued) {
        for (let n = 0; n < giveAtOnce; n++) made.push({ ...this.nextStep(visitor), t: now, visitor });
      }
    }
    return made;
  }

  private nextStep(visitor: Visitor): DemoStep {
    let steps = this.ahead.get(visitor.id);
    while (!steps || steps.length === 0) {
      steps = demoJourney(visitor, this.random).filter((s) => s.activity !== 'enter' && s.activity !== 'leave');
      this.ahead.set(visitor.id, steps);
    }
    return steps.shift() as DemoStep;
  }
}
