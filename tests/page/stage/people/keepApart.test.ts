import { beforeEach, describe, expect, it, vi } from 'vitest';
import { addUpstairs } from '../../../../web/stage/layout';
import { freeFloorPoint } from '../../../../web/stage/paths/spots';
import { stairLanding } from '../../../../web/stage/paths/stairs';
import { CrowdRules, personGap, type CatPlace } from '../../../../web/stage/people/keepApart';
import type { Person } from '../../../../web/stage/people/person';
import { freshPeople, shopper, state } from '../people';

beforeEach(() => freshPeople());

function world(shoppers: Person[], options: { staff?: Person[]; selected?: Person | null; cats?: CatPlace[] } = {}) {
  return {
    layout: state.layout, shoppers, staff: options.staff ?? [], selected: options.selected ?? null,
    cats: options.cats ?? [], shown: () => true,
  };
}

function at(id: string, x: number, z: number, floor = 0): Person {
  const p = shopper(id);
  p.place(x, z, [x, z + 1], floor);
  return p;
}

/** Runs the rules alone (people do not walk) from time `from` for `seconds`. */
function hold(rules: CrowdRules, w: ReturnType<typeof world>, seconds: number, dt = 0.05, from = 0): number {
  let now = from;
  const steps = Math.round(seconds / dt);
  for (let i = 0; i < steps; i++) {
    now += dt;
    rules.keepApart(w, now, dt);
  }
  return now;
}

describe('pairs', () => {
  it('two standing shoppers on one point part along the direction their indices give, half and half', () => {
    const a = at('a', 5, 5);
    const b = at('b', 5, 5);
    new CrowdRules().keepApart(world([a, b]), 0.05, 0.05);
    const dx = b.pos[0] - a.pos[0];
    const dz = b.pos[1] - a.pos[1];
    const d = Math.hypot(dx, dz);
    expect(d).toBeCloseTo(personGap * 0.45, 6);
    expect(dx / d).toBeCloseTo(Math.cos(1), 6);
    expect(dz / d).toBeCloseTo(Math.sin(1), 6);
    expect(a.pos[0] + b.pos[0]).toBeCloseTo(10, 9);
  });

  it('a walker meeting a stander ahead does all the moving and sidesteps', () => {
    const stander = at('s', 5, 5);
    const walker = at('w', 4.6, 5);
    walker.path = [[9, 5.05, 0]];
    new CrowdRules().keepApart(world([stander, walker]), 0.05, 0.05);
    expect(stander.pos).toEqual([5, 5]);
    expect(walker.pos[0]).toBeLessThan(4.6);
    expect(walker.pos[1]).toBeGreaterThan(5.05);
    expect(walker.ease).toBeLessThanOrEqual(0.3);
  });

  it('keeps the side of a sidestep for 1.2 s', () => {
    const rules = new CrowdRules();
    const stander = at('s', 5, 5);
    const walker = at('w', 4.6, 5);
    walker.path = [[9, 5.05, 0]];
    rules.keepApart(world([stander, walker]), 0.05, 0.05);
    const way = rules.sides.get(walker)!.way;
    // The heading now points the other way round the stander; the side stays.
    walker.root.position.set(4.6, 0, 5);
    walker.path = [[9, 4.9, 0]];
    rules.keepApart(world([stander, walker]), 0.5, 0.05);
    expect(rules.sides.get(walker)!.way).toBe(way);
    walker.root.position.set(4.6, 0, 5);
    rules.keepApart(world([stander, walker]), 1.4, 0.05);
    expect(rules.sides.get(walker)!.way).toBe(-way);
  });

  it('an assistant at home never moves for a standing shopper', () => {
    const assistant = shopper('staff');
    Object.defineProperty(assistant, 'staff', { value: true });
    assistant.place(5, 5, [5, 6]);
    (assistant as { home: [number, number] | null }).home = [5, 5];
    const s = at('s', 5.2, 5);
    new CrowdRules().keepApart(world([s], { staff: [assistant] }), 0.05, 0.05);
    expect(assistant.pos).toEqual([5, 5]);
    expect(s.pos[0]).toBeGreaterThan(5.2);
  });
});

describe('stuck walkers', () => {
  it.each([
    ['near its goal: stops after 0.45 s', [6, 5], 0.4, 0.5, 'settle'],
    ['far from its goal: reroutes once after 1 s', [10, 5], 0.95, 1.05, 'reroute'],
    ['far from its goal: gives up walking after 2.5 s', [10, 5], 2.45, 2.55, 'settle'],
  ] as const)('%s', (_name, goal, before, after, what) => {
    const rules = new CrowdRules();
    const p = at('p', 5, 5);
    p.path = [[goal[0], goal[1], 0]];
    const reroute = vi.spyOn(p, 'reroute').mockImplementation(() => {});
    const settle = vi.spyOn(p, 'settle');
    const spy = what === 'settle' ? settle : reroute;
    const w = world([p]);
    rules.keepApart(w, 0, 0.05);
    hold(rules, w, before, 0.05, 0);
    expect(spy).not.toHaveBeenCalled();
    hold(rules, w, after - before, 0.05, before);
    expect(spy).toHaveBeenCalledTimes(1);
    if (what === 'reroute') {
      hold(rules, w, 1, 0.05, after);
      expect(reroute).toHaveBeenCalledTimes(1);
    }
  });

  it('a walker that keeps moving is never stopped', () => {
    const rules = new CrowdRules();
    const p = at('p', 1, 5);
    p.path = [[12, 5, 0]];
    const settle = vi.spyOn(p, 'settle');
    let now = 0;
    for (let i = 0; i < 60; i++) {
      now += 0.05;
      p.root.position.x += 0.1;
      rules.keepApart(world([p]), now, 0.05);
    }
    expect(settle).not.toHaveBeenCalled();
  });

  it('one stuck on the stairs passes through others for 1.5 s after 1.5 s', () => {
    addUpstairs(state.layout);
    const rules = new CrowdRules();
    const w = state.layout.shopWidth;
    const p = at('p', w - 0.79, 3);
    p.onStairs = true;
    p.path = [[w - 0.79, 0.86, 1]];
    hold(rules, world([p]), 1.45);
    expect(rules.through.has(p)).toBe(false);
    hold(rules, world([p]), 0.1, 0.05, 1.45);
    expect(rules.through.get(p)).toBeGreaterThan(1.5);
  });
});

describe('stairs', () => {
  it('two people climbing the same way end at least 0.62 apart, the gap never shrinking', () => {
    addUpstairs(state.layout);
    const rules = new CrowdRules();
    const w = state.layout.shopWidth;
    const route: Array<[number, number, number]> = [[w - 0.79, 0.86, 1], [w - 1.5, 0.86, 1]];
    const leader = at('lead', w - 0.79, 4.3);
    const follower = at('follow', w - 0.79, 4.7);
    leader.path = route.map((p) => [...p] as [number, number, number]);
    follower.path = route.map((p) => [...p] as [number, number, number]);
    let now = 0;
    let least = Infinity;
    for (let i = 0; i < 12; i++) {
      now += 0.05;
      for (const p of [leader, follower]) p.update(0.05, now, () => {});
      rules.keepApart(world([leader, follower]), now, 0.05);
      if (leader.onStairs && follower.onStairs) least = Math.min(least, follower.pos[1] - leader.pos[1]);
    }
    expect(least).toBeGreaterThanOrEqual(0.4 - 1e-9);
    expect(follower.pos[1] - leader.pos[1]).toBeGreaterThanOrEqual(0.62);
  });

  it('a walker near the stair landing passes through others', () => {
    addUpstairs(state.layout);
    const [lx, lz] = stairLanding(state.layout, 0);
    const walker = at('w', lx - 1, lz);
    walker.path = [[lx, lz, 0]];
    const stander = at('s', lx - 0.8, lz);
    new CrowdRules().keepApart(world([stander, walker]), 0.05, 0.05);
    expect(walker.pos).toEqual([lx - 1, lz]);
    expect(stander.pos).toEqual([lx - 0.8, lz]);
  });
});

describe('cats', () => {
  it.each([
    ['lying at the door pushes nobody', [0.9, 9.5], [1.1, 9.5], false],
    ['in the middle of the shop keeps people 0.5 away', [5, 5], [5.2, 5], true],
  ] as const)('a cat %s', (_name, cat, person, pushes) => {
    const p = at('p', person[0], person[1]);
    const w = world([p], { cats: [{ at: [cat[0], cat[1]], floor: 0 }] });
    new CrowdRules().keepApart(w, 0.05, 0.05);
    if (pushes) expect(p.pos[0]).toBeGreaterThan(person[0]);
    else expect(p.pos).toEqual([person[0], person[1]]);
  });

  it('a cat beside the stair landing pushes nobody', () => {
    addUpstairs(state.layout);
    const [lx, lz] = stairLanding(state.layout, 0);
    const p = at('p', lx - 1.2, lz);
    new CrowdRules().keepApart(world([p], { cats: [{ at: [lx - 1, lz], floor: 0 }] }), 0.05, 0.05);
    expect(p.pos).toEqual([lx - 1.2, lz]);
  });
});

describe('making room', () => {
  it('pushes a tight group out to at most 1.3 within 1.2 s, onto free floor only', () => {
    const rules = new CrowdRules();
    const chosen = at('chosen', 6, 6);
    const others = [at('a', 6.3, 6), at('b', 6, 6.4), at('c', 5.5, 5.6), at('d', 6, 6)];
    const all = [chosen, ...others];
    const before = others.map((p) => Math.min(Math.hypot(p.pos[0] - 6, p.pos[1] - 6) + 0.5, 1.3));
    rules.makeRoom(chosen, all);
    expect(rules.room?.who.length).toBe(4);
    const w = world(all, { selected: chosen });
    let now = 0;
    for (let i = 0; i < 24; i++) {
      now += 0.05;
      rules.keepApart(w, now, 0.05);
      for (const p of others) expect(freeFloorPoint(state.layout, p.pos[0], p.pos[1])).toBe(true);
    }
    others.forEach((p, i) => {
      const d = Math.hypot(p.pos[0] - chosen.pos[0], p.pos[1] - chosen.pos[1]);
      expect(d).toBeGreaterThanOrEqual(Math.min(before[i]!, 0.64) - 0.05);
      expect(d).toBeLessThanOrEqual(1.3 + 0.3);
    });
    hold(rules, w, 0.2, 0.05, now);
    expect(rules.room).toBeNull();
  });

  it('makes no room around a shopper still in the doorway', () => {
    const rules = new CrowdRules();
    const chosen = at('chosen', 0.3, 9.5);
    rules.makeRoom(chosen, [chosen, at('a', 0.5, 9.5)]);
    expect(rules.room).toBeNull();
  });
});

describe('floor bounds', () => {
  it.each([
    ['beyond the side wall', 0, [20, 5], [null, 5]],
    ['against the door wall away from the door', 0, [0.35, 4], [0.55, 4]],
    ['in the doorway, too far along the wall', 0, [0, 11], [0, 10]],
    ['upstairs beyond the back wall', 1, [5, 0.1], [5, 0.3]],
    ['outside the shop', 0, [-3, 2], [-3, 2]],
  ] as const)('a shopper %s is put back', (_name, floor, from, to) => {
    const p = at('p', from[0], from[1], floor);
    new CrowdRules().keepApart(world([p]), 0.05, 0.05);
    expect(p.pos[0]).toBeCloseTo(to[0] ?? state.layout.shopWidth - 0.35, 9);
    expect(p.pos[1]).toBeCloseTo(to[1], 9);
  });
});

describe('bookkeeping', () => {
  it('forgets people who are gone', () => {
    const rules = new CrowdRules();
    const p = at('p', 5, 5);
    p.path = [[10, 5, 0]];
    rules.keepApart(world([p]), 0.05, 0.05);
    expect(rules.stuck.has(p)).toBe(true);
    rules.keepApart(world([]), 0.1, 0.05);
    expect(rules.stuck.has(p)).toBe(false);
  });
});
