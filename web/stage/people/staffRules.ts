// The shop assistants' shared rules, run once per simulation step: who serves at the till,
// which small chore an idle assistant picks next, and greeting shoppers who come near.
import type { Point } from '../layout/layoutTables';
import type { BrowseSpot } from '../paths/spots';
import type { ChoreKind, Person } from './person';

export const choreTimes: Readonly<Record<ChoreKind, readonly [number, number]>> = {
  clasp: [3, 5], drum: [2.5, 4], sway: [4, 6], stretch: [2.2, 3], look: [4, 6], whistle: [4, 6.5], tidy: [4, 6], wipe: [3.5, 5],
};

export interface CounterInfo {
  /** The counter stands on the ground floor, present and not removed. */
  present: boolean;
  look: Point;
  firstSpot: Point | null;
}

export interface ChoreContext {
  reducedMotion: boolean;
  arranging: boolean;
  /** The assistant calling attention for the assistant panel, or null. */
  caller: Person | null;
  counter: CounterInfo;
  browseSpots: (from: Point) => BrowseSpot[];
  cats: readonly Point[];
}

const dist = (a: Point, b: Point) => Math.hypot(a[0] - b[0], a[1] - b[1]);

/** Per assistant, when its next chore may start. */
export class ChoreClock {
  private readonly next = new Map<Person, number>();

  at(person: Person, now: number): number {
    let at = this.next.get(person);
    if (at === undefined) {
      at = now + 2 + 6 * person.claims.random();
      this.next.set(person, at);
    }
    return at;
  }

  set(person: Person, at: number): void {
    this.next.set(person, at);
  }
}

export function assignServing(staff: readonly Person[], shoppers: readonly Person[], counter: CounterInfo): void {
  let served: Person | null = null;
  let server: Person | null = null;
  if (counter.present && counter.firstSpot) {
    served = shoppers.find((p) => {
      const kind = p.current?.activity;
      return (kind === 'checkout' || kind === 'order') && !p.leaving && !p.walking && p.floor === 0 && !p.onStairs
        && dist(p.pos, counter.firstSpot!) <= 0.8;
    }) ?? null;
    if (served) {
      let best = Infinity;
      for (const s of staff) {
        if (!s.home) continue;
        const d = dist(s.home, counter.look);
        if (d < best) {
          best = d;
          server = s;
        }
      }
      if (best >= 2.4) server = null;
    }
  }
  for (const s of staff) s.serving = s === server && served ? served.pos : null;
}

export function chooseChores(staff: readonly Person[], shoppers: readonly Person[], now: number, ctx: ChoreContext, clock: ChoreClock): void {
  assignServing(staff, shoppers, ctx.counter);
  for (const s of staff) {
    if (ctx.arranging) {
      s.endChore(true);
      clock.set(s, now + 4);
      continue;
    }
    if (s.serving || s === ctx.caller) {
      s.endChore();
      clock.set(s, now + 3 + 3 * s.claims.random());
      continue;
    }
    if (s.doing === 'tidy' && s.away && shoppers.some((p) => p.floor === 0 && !p.leaving
      && Math.abs(p.pos[0] - s.pos[0]) < 0.75 && Math.abs(p.pos[1] - s.pos[1]) < 0.75)) {
      s.endChore();
      continue;
    }
    if (!s.free || !s.home || now < clock.at(s, now)) continue;
    const kinds: ChoreKind[] = ctx.reducedMotion
      ? ['clasp', 'sway', 'look', 'whistle']
      : ['clasp', 'sway', 'stretch', 'look', 'whistle', 'tidy', 'tidy'];
    if (ctx.counter.present && dist(s.home, ctx.counter.look) < 2.2) {
      kinds.push('drum');
      if (!ctx.reducedMotion) kinds.push('wipe', 'wipe');
    }
    let kind = kinds[Math.floor(s.claims.random() * kinds.length)]!;
    let to: BrowseSpot | null = null;
    if (kind === 'tidy') {
      const options = ctx.browseSpots(s.home).filter((spot) =>
        !shoppers.some((p) => p.floor === 0 && dist(p.pos, spot.at) < 1.3)
        && !staff.some((o) => o !== s && dist(o.pos, spot.at) < 1)
        && !ctx.cats.some((c) => dist(c, spot.at) < 0.8));
      to = options.length ? options[Math.floor(s.claims.random() * options.length)]! : null;
      if (!to) kind = 'clasp';
    }
    const [low, high] = choreTimes[kind];
    const secs = low + (high - low) * s.claims.random();
    s.startChore(kind, now, secs, { to, notes: !ctx.reducedMotion });
    clock.set(s, now + secs + (to ? 4 : 0) + 5 + 9 * s.claims.random());
  }
}

/** Bit masks of the assistants that have greeted each shopper. */
export type Greeted = Map<Person, number>;

export function greetShoppers(staff: readonly Person[], shoppers: readonly Person[], now: number, greeted: Greeted, shown: (p: Person) => boolean): void {
  staff.forEach((s, i) => {
    if (s.busy) return;
    const bit = 1 << i;
    const shopper = shoppers.find((p) => p.floor === 0 && !p.onStairs && !p.leaving && shown(p)
      && ((greeted.get(p) ?? 0) & bit) === 0 && dist(p.pos, s.pos) <= 2.2);
    if (!shopper) return;
    greeted.set(shopper, (greeted.get(shopper) ?? 0) | bit);
    s.hello(now, shopper.pos, 1.5);
  });
}
