import { describe, expect, it } from 'vitest';
import { activityKeys, isActivityKey } from '../../../web/service/activity-kinds';
import { demoJourney } from '../../../web/service/demo-journey';
import { DemoSource } from '../../../web/service/demo-source';
import { demoAccountHost, shippingProtection } from '../../../web/service/demo-store';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { bottomPalette, hairPalette, skinPalette, topPalette } from '../../../web/service/events';
import { demoVisitor } from '../../../web/service/demo-visitor';
import { seeded } from './seeded';

const start = Date.UTC(2026, 9, 14, 15, 0, 0);
const seeds = Array.from({ length: 1000 }, (_, i) => i + 1);

/** Polls a seeded source every `every` ms for `span` ms; answers every poll's events. */
async function run(seed: number, span = 240_000, every = 7_000): Promise<{ source: DemoSource; polls: ShopperEvent[][] }> {
  const source = new DemoSource('bramble-and-button', seeded(seed));
  const polls: ShopperEvent[][] = [];
  for (let now = start; now <= start + span; now += every) {
    polls.push(await source.poll(now));
    want(source.sessions.length <= source.busy, 'more visits than busy');
  }
  return { source, polls };
}

function byVisitor(events: ShopperEvent[]): Map<string, ShopperEvent[]> {
  const visits = new Map<string, ShopperEvent[]>();
  for (const e of events) {
    const list = visits.get(e.visitor.id) ?? [];
    list.push(e);
    visits.set(e.visitor.id, list);
  }
  return visits;
}

/** Problems found by the plain checks below; a loop of a million `expect`s is too slow. */
let problems: string[] = [];
function want(ok: boolean, what: string): void {
  if (!ok && problems.length < 20) problems.push(what);
}

/** Replays a visit's cart from its events and checks every order amount against it. */
function checkOrders(visit: ShopperEvent[]): number {
  let cart: number[] = [];
  const handles: string[] = [];
  let protectedOrder = false;
  let orders = 0;
  for (const e of visit) {
    if (e.activity === 'add_to_cart') {
      cart.push(e.price as number);
      handles.push(e.handle as string);
    } else if (e.activity === 'cart_page') {
      if (cart.length) protectedOrder = true;
    } else if (e.activity === 'remove_from_cart') {
      if (e.product === shippingProtection.product) protectedOrder = false;
      else {
        const at = handles.indexOf(e.handle as string);
        want(at >= 0, `removed ${e.handle} that is not in the cart`);
        handles.splice(at, 1);
        cart.splice(at, 1);
      }
    } else if (e.activity === 'order') {
      const expected = Math.round((cart.reduce((a, b) => a + b, 0) + (protectedOrder ? 2.98 : 0)) * 100) / 100;
      want(e.amount === expected, `order ${e.amount}, cart ${expected}`);
      want(e.handle === handles[0], 'order names the first product of the cart');
      cart = [];
      handles.length = 0;
      protectedOrder = false;
      orders++;
    }
  }
  return orders;
}

const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function checkVisitor(v: Visitor, arrival: number): void {
  want(v.sessionStart === arrival, 'sessionStart is the arrival');
  want(!('factsKnown' in v) && !('signedIn' in v), 'no factsKnown or signedIn');
  want(v.vip === v.lifetimeSpend > 700, `vip ${v.vip} with spend ${v.lifetimeSpend}`);
  if (!v.returning) {
    want(v.name === null && v.email === null && v.orders === 0 && v.lifetimeSpend === 0 && !v.vip,
      `a new visitor carries facts: ${JSON.stringify(v)}`);
  } else {
    const each = v.lifetimeSpend / v.orders;
    want(v.orders >= 1 && v.orders <= 6 && Number.isInteger(each) && each >= 60 && each <= 239,
      `returning ${v.orders} orders, ${v.lifetimeSpend} spent`);
  }
  if (v.name !== null) {
    const [first, last] = v.name.split(' ') as [string, string];
    want(v.email === `${first.toLowerCase()}.${last.toLowerCase()}@example.com`, `e-mail ${v.email}`);
  } else {
    want(v.email === null, 'e-mail without a name');
  }
  want((skinPalette as readonly string[]).includes(v.look.skin) && (hairPalette as readonly string[]).includes(v.look.hair)
    && (topPalette as readonly string[]).includes(v.look.top) && (bottomPalette as readonly string[]).includes(v.look.bottom)
    && Number.isInteger(v.look.hairStyle) && v.look.hairStyle >= 0 && v.look.hairStyle <= 5, `look ${JSON.stringify(v.look)}`);
  want(uuid.test(v.id), `id ${v.id}`);
}

describe('DemoSource over a thousand seeds', () => {
  it('keeps every rule of visits, visitors, journeys and orders', async () => {
    const kindsSeen = new Set<string>();
    let orders = 0;
    let returningNamed = 0;
    let vips = 0;
    problems = [];
    for (const seed of seeds) {
      const { polls } = await run(seed);
      const [first] = polls as [ShopperEvent[]];
      want(first.length === 1 && first[0]?.activity === 'enter' && first[0]?.t === start, `first poll of seed ${seed}`);
      for (const poll of polls) {
        for (let i = 1; i < poll.length; i++) want((poll[i] as ShopperEvent).t >= (poll[i - 1] as ShopperEvent).t, 'sorted');
      }
      for (const [, visit] of byVisitor(polls.flat())) {
        const head = visit[0] as ShopperEvent;
        want(head.activity === 'enter', `a visit starts with ${head.activity}`);
        checkVisitor(head.visitor, head.t);
        visit.forEach((e, i) => {
          want(isActivityKey(e.activity), `unknown kind ${e.activity}`);
          kindsSeen.add(e.activity);
          want(e.visitor === head.visitor, 'one visitor record per visit');
          if (i > 0) {
            const gap = e.t - (visit[i - 1] as ShopperEvent).t;
            want(gap >= 2500 && gap < 8000, `steps ${gap} ms apart`);
          }
          if (e.activity === 'leave') want(i === visit.length - 1, 'nothing after leave');
          if (e.amount !== undefined) want(e.activity === 'order', 'amount only on orders');
        });
        orders += checkOrders(visit);
        if (head.visitor.name) returningNamed++;
        if (head.visitor.vip) vips++;
      }
    }
    expect(problems).toEqual([]);
    expect([...kindsSeen].sort()).toEqual([...activityKeys].sort());
    expect(orders).toBeGreaterThan(0);
    expect(returningNamed).toBeGreaterThan(0);
    expect(vips).toBeGreaterThan(0);
  });

  it('answers the same events for the same seed', async () => {
    const a = (await run(42, 60_000)).polls.flat();
    const b = (await run(42, 60_000)).polls.flat();
    expect(JSON.stringify(b)).toBe(JSON.stringify(a));
    expect(a.length).toBeGreaterThan(5);
  });

  it('makes a gap of hours at once, sorted, with no more than busy visits', async () => {
    for (const seed of seeds.slice(0, 200)) {
      const source = new DemoSource(null, seeded(seed));
      await source.poll(start);
      const later = start + 3 * 3_600_000;
      const gap = await source.poll(later);
      expect(gap.every((e, i) => i === 0 || e.t >= (gap[i - 1] as ShopperEvent).t)).toBe(true);
      expect(gap.every((e) => e.t > start && e.t <= later)).toBe(true);
      const visitors = new Set(gap.map((e) => e.visitor.id));
      expect(visitors.size).toBeLessThanOrEqual(source.busy);
      expect(source.clock).toBe(later);
      expect(source.nextVisitorAt).toBeGreaterThan(later);
    }
  });

  it('lets the busy limit be raised', async () => {
    const source = new DemoSource(null, seeded(7));
    source.busy = 24;
    await source.poll(start);
    const gap = await source.poll(start + 3_600_000);
    expect(new Set(gap.map((e) => e.visitor.id)).size).toBeGreaterThan(9);
  });
});

describe('demo journeys', () => {
  it('always run from enter to leave, and a broken landing that leaves has three steps', () => {
    problems = [];
    let shortBroken = 0;
    let referrals = 0;
    for (const seed of seeds) {
      const random = seeded(seed);
      const visitor = demoVisitor(start, random);
      const steps = demoJourney(visitor, random).map((s) => s.activity);
      want(steps[0] === 'enter' && steps[steps.length - 1] === 'leave'
        && steps.filter((s) => s === 'enter' || s === 'leave').length === 2, `journey ${steps.join(' ')}`);
      if (steps[1] === 'not_found' && steps[2] === 'leave') {
        want(steps.length === 3, `broken landing ${steps.join(' ')}`);
        shortBroken++;
      }
      if (visitor.referrer === demoAccountHost) {
        want(visitor.source === 'referral' && (steps[1] === 'cart_page' || steps[1] === 'not_found'),
          `referral lands on ${steps[1]}`);
        referrals++;
      }
    }
    expect(problems).toEqual([]);
    expect(shortBroken).toBeGreaterThan(0);
    expect(referrals).toBeGreaterThan(0);
  });
});
