import { beforeEach, describe, expect, it } from 'vitest';
import type { ShopperEvent } from '../../../web/service/events';
import { Person } from '../../../web/stage/people/person';
import { ringTarget } from '../../../web/stage/people/ringTarget';
import { queueSpots, windowSpots } from '../../../web/stage/paths/spots';
import { claims, ev, freshPeople, run, shopper, state } from './people';

type Heard = Array<[string, string]>;
const listen = (heard: Heard) => (p: Person, e: ShopperEvent) => heard.push([p.visitor.id, e.activity]);

beforeEach(() => freshPeople());

describe('window shopping', () => {
  it('reports enter, homepage and leave in one step, looks for 2 s and walks back to the street', () => {
    const heard: Heard = [];
    const p = shopper('w1');
    const v = p.visitor;
    for (const a of ['enter', 'homepage', 'leave'] as const) p.push(ev(v, a));
    p.update(0.1, 0.1, listen(heard));
    expect(heard).toEqual([['w1', 'enter'], ['w1', 'homepage'], ['w1', 'leave']]);
    expect(p.bubble?.label).toBe('Looked in the window and walked on');
    expect(p.spotKey).toBe('window:0');
    const arrived = run([p], 20, listen(heard), () => p.pose === 'look', 0.1, 0.1);
    expect(p.pos).toEqual(windowSpots[0]);
    const left = run([p], 20, listen(heard), () => p.pose !== 'look', 0.1, arrived);
    expect(left - arrived).toBeCloseTo(2, 0);
    expect(claims.spots.has('window:0')).toBe(false);
    run([p], 30, listen(heard), () => p.gone, 0.1, left);
    expect(p.gone).toBe(true);
    expect(heard).toHaveLength(3);
  });

  it('walks in instead when the visitor did more than look, or when every window spot is taken', () => {
    const browsing = shopper('b1');
    for (const a of ['enter', 'product_view', 'leave'] as const) browsing.push(ev(browsing.visitor, a));
    browsing.update(0.1, 0.1, () => {});
    expect(browsing.peeking).toBe(false);

    windowSpots.forEach((_s, i) => claims.spots.add(`window:${i}`));
    const blocked = shopper('b2');
    for (const a of ['enter', 'leave'] as const) blocked.push(ev(blocked.visitor, a));
    blocked.update(0.1, 0.1, () => {});
    expect(blocked.peeking).toBe(false);
    expect(blocked.current?.activity).toBe('enter');
  });
});

describe('acting events out', () => {
  it('hurries with three or more waiting events and holds each pose secs / 1.8', () => {
    const heard: Heard = [];
    const p = shopper('h1');
    for (const a of ['enter', 'product_view', 'collection', 'search', 'filter'] as const) p.push(ev(p.visitor, a));
    p.update(0.1, 0.1, listen(heard));
    expect(p.current?.activity).toBe('enter');
    const t0 = run([p], 60, listen(heard), () => heard.length === 1, 0.05, 0.1);
    // enter's hold is 1 s, and three events still wait.
    expect(p.until - t0).toBeCloseTo(1 / 1.8, 5);
  });

  it('swaps the basket for a bag on an order and leaves with a purchase', () => {
    const heard: Heard = [];
    const p = shopper('o1');
    for (const a of ['enter', 'add_to_cart'] as const) p.push(ev(p.visitor, a));
    run([p], 30, listen(heard), () => heard.length === 2);
    expect(p.figure.carried.basket).toBe(true);
    p.push(ev(p.visitor, 'order'));
    run([p], 60, listen(heard), () => heard.length === 3, 0.1, 30);
    expect(p.bought).toBe(true);
    expect(p.figure.carried).toEqual({ basket: false, bag: true });
    p.push(ev(p.visitor, 'leave'));
    run([p], 60, listen(heard), () => heard.length === 4, 0.1, 90);
    expect(p.bubble?.label).toBe('Left with a purchase');
    expect(p.leaving).toBe(true);
  });

  it('leaves by itself 180 s after its last event began, and says so like any other leave', () => {
    const heard: Heard = [];
    const p = shopper('i1');
    p.push(ev(p.visitor, 'enter'));
    run([p], 179, listen(heard));
    expect(p.leaving).toBe(false);
    run([p], 3, listen(heard), () => p.leaving, 0.1, 179);
    expect(p.leaving).toBe(true);
    expect(heard.at(-1)).toEqual(['i1', 'leave']);
    expect(p.current?.activity).toBe('leave');
    expect(p.bubble?.label).toBe('Left without buying');
  });

  it('skips an event whose kind it does not know', () => {
    const p = shopper('u1');
    p.push({ ...ev(p.visitor, 'enter'), activity: 'teleport' as never });
    p.update(0.1, 0.1, () => {});
    expect(p.current).toBeNull();
  });
});

describe('rings around a station', () => {
  const spots: Array<[number, number]> = [[4.5, 3.45], [4.5, 4.55]];
  const look: [number, number] = [3.5, 4];
  it.each([
    [0, [4.5, 3.45]],
    [1, [4.5, 4.55]],
  ])('claim %i stands on the station spot', (a, want) => {
    expect(ringTarget(spots, look, a, 15, 12)).toEqual(want);
  });
  it('third and fourth stand 0.8 further out, shifted 0.4; the fifth 1.6 out, unshifted', () => {
    const out = (a: number) => ringTarget(spots, look, a, 15, 12);
    const [bx, bz] = spots[0]!;
    const f = [bx - look[0], bz - look[1]];
    const len = Math.hypot(f[0]!, f[1]!);
    const [fx, fz] = [f[0]! / len, f[1]! / len];
    expect(out(2)[0]).toBeCloseTo(bx + 0.8 * fx - 0.4 * fz, 9);
    expect(out(2)[1]).toBeCloseTo(bz + 0.8 * fz + 0.4 * fx, 9);
    expect(out(4)[0]).toBeCloseTo(bx + 1.6 * fx, 9);
    expect(out(4)[1]).toBeCloseTo(bz + 1.6 * fz, 9);
  });
  it('keeps every target on the floor, the street station included', () => {
    expect(ringTarget([[-3.6, 9.5]], [-6, 9.5], 0, 15, 12)).toEqual([0.55, 9.5]);
    expect(ringTarget([[14.9, 11.9]], [10, 10], 3, 15, 12)).toEqual([14.55, 11.55]);
  });
  it('claims the lowest free spot number at a station', () => {
    const a = shopper('r1');
    const b = shopper('r2');
    claims.spots.add('rack:0');
    a.push(ev(a.visitor, 'collection'));
    a.update(0.1, 0.1, () => {});
    b.push(ev(b.visitor, 'collection'));
    b.update(0.1, 0.1, () => {});
    expect([a.spotKey, b.spotKey]).toEqual(['rack:1', 'rack:2']);
  });
});

describe('the till queue', () => {
  it('a third shopper takes queue place 2 and steps forward as places free, each step within 1.5 s', () => {
    const line = queueSpots(state.layout);
    expect(line.length).toBeGreaterThanOrEqual(3);
    const heard: Heard = [];
    const people = ['q1', 'q2', 'q3'].map((id) => shopper(id));
    for (const p of people) p.push(ev(p.visitor, 'checkout'));
    run(people, 60, listen(heard), () => heard.length === 3);
    expect(people.map((p) => p.lineAt)).toEqual([0, 1, 2]);
    const third = people[2]!;
    expect(third.pos[0]).toBeCloseTo(line[2]![0], 5);
    // The first one pays and goes.
    people[0]!.release();
    let t = run(people, 5, listen(heard), () => third.lineAt === 1);
    expect(third.lineAt).toBe(1);
    expect(people[1]!.lineAt).toBe(0);
    const stepAt = t;
    t = run(people, 5, listen(heard), () => third.shuffle === null, 0.1, t);
    expect(t - stepAt).toBeLessThanOrEqual(1.5 + 1e-9);
    expect(third.spotKey).toBe('counter:1');
    people[1]!.release();
    run(people, 5, listen(heard), () => third.lineAt === 0 && third.shuffle === null, 0.1, t);
    expect(third.lineAt).toBe(0);
    expect(third.pos[0]).toBeCloseTo(line[0]![0], 1);
    expect(third.pos[1]).toBeCloseTo(line[0]![1], 1);
  });
});

describe('sitting', () => {
  it('a returning shopper with two past events and one queued sits 4 to 7 s; a queued leave stands it up', () => {
    const seat = { key: 'chair:0', at: [6, 8] as [number, number], front: [6, 7.4] as [number, number], y: 0.45, yaw: Math.PI };
    claims.seatFinder = () => (claims.seats.has(seat.key) ? null : seat);
    // Every draw answers 0.1: below the rest chance, and a sit of 4.3 s.
    claims.random = () => 0.1;
    const p = shopper('s1', { returning: true });
    for (const a of ['enter', 'product_view', 'collection'] as const) p.push(ev(p.visitor, a));
    const heard: Heard = [];
    run([p], 60, listen(heard), () => p.bench?.phase === 'sit');
    expect(p.bench?.phase).toBe('sit');
    expect(claims.seats.has('chair:0')).toBe(true);
    p.push(ev(p.visitor, 'leave'));
    run([p], 1, listen(heard), () => p.bench?.phase === 'off', 0.1, 60);
    expect(p.bench?.phase).toBe('off');
    run([p], 3, listen(heard), () => p.bench === null, 0.1, 61);
    expect(p.bench).toBeNull();
    expect(claims.seats.size).toBe(0);
  });
});

describe('taking over after a rebuild', () => {
  it('keeps the story, queues the event it was still walking to first, and carries the bag', () => {
    const old = shopper('t1');
    for (const a of ['enter', 'add_to_cart', 'order', 'product_view', 'search'] as const) old.push(ev(old.visitor, a));
    const heard: Heard = [];
    run([old], 120, listen(heard), () => heard.length === 3);
    run([old], 120, listen(heard), () => old.current?.activity === 'product_view' && old.walking, 0.05, 120);
    expect(old.walking).toBe(true);
    const fresh = shopper('t1-new');
    fresh.takeOver(old);
    expect(fresh.history.map((e) => e.activity)).toEqual(['enter', 'add_to_cart', 'order']);
    expect(fresh.queue.map((e) => e.activity)).toEqual(['product_view', 'search']);
    expect(fresh.bought).toBe(true);
    expect(fresh.figure.carried).toEqual({ basket: false, bag: true });
    expect(fresh.lastActive).toBe(old.lastActive);
  });
});

