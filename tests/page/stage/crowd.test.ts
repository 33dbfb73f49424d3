import { beforeEach, describe, expect, it } from 'vitest';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { Crowd } from '../../../web/stage/core/crowd';
import { SimClock } from '../../../web/stage/core/simClock';
import { Person } from '../../../web/stage/people/person';
import { claims, ev, freshPeople, state, stubFigure, visitor } from './people';

interface Heard {
  event: ShopperEvent;
  person: Person | null;
}

function crowd(maxPeople: number): { crowd: Crowd; heard: Heard[]; goneIds: string[] } {
  const heard: Heard[] = [];
  const goneIds: string[] = [];
  const c = new Crowd({
    started() {},
    report: (event, person) => heard.push({ event, person }),
    makeShopper: (v: Visitor) => new Person(v, stubFigure(), state),
    gone: (p) => goneIds.push(p.visitor.id),
    chores: () => null,
    shown: () => true,
  });
  c.maxPeople = maxPeople;
  return { crowd: c, heard, goneIds };
}

beforeEach(() => freshPeople());

describe('intake at the admission limit', () => {
  it('a visitor beyond maxPeople gets no figure, yet every event is heard once', () => {
    const { crowd: c, heard } = crowd(2);
    const [a, b, late] = ['a', 'b', 'late'].map((id) => visitor(id));
    c.ingest(ev(a!, 'enter'));
    c.ingest(ev(b!, 'enter'));
    c.ingest(ev(late!, 'enter'));
    c.ingest(ev(late!, 'order', { amount: 40 }));
    expect([...c.people.keys()]).toEqual(['a', 'b']);
    expect(heard.map((h) => [h.event.visitor.id, h.event.activity, h.person])).toEqual([
      ['late', 'enter', null], ['late', 'order', null],
    ]);
    // A visitor already inside keeps getting its events; lowering the limit sends nobody away.
    c.maxPeople = 1;
    c.ingest(ev(a!, 'product_view'));
    expect(c.people.get('a')!.queue.map((e) => e.activity)).toEqual(['enter', 'product_view']);
  });

  it('a leave for a visitor not in the shop, and events for a shopper already leaving, still reach the page', () => {
    const { crowd: c, heard } = crowd(30);
    const stranger = visitor('stranger');
    c.ingest(ev(stranger, 'leave'));
    expect(c.people.size).toBe(0);
    const v = visitor('walker');
    c.ingest(ev(v, 'enter'));
    c.ingest(ev(v, 'product_view'));
    c.ingest(ev(v, 'leave'));
    for (let i = 0; i < 200 && !c.people.get('walker')?.leaving; i++) c.step(0.1);
    expect(c.people.get('walker')!.leaving).toBe(true);
    c.ingest(ev(v, 'order', { amount: 12 }));
    const kinds = heard.map((h) => `${h.event.visitor.id}:${h.event.activity}:${h.person ? 'figure' : 'none'}`);
    expect(kinds).toEqual([
      'stranger:leave:none', 'walker:enter:figure', 'walker:product_view:figure', 'walker:leave:figure', 'walker:order:none',
    ]);
  });

  it('reports events still queued behind a leave when the shopper is gone', () => {
    const { crowd: c, heard, goneIds } = crowd(30);
    const v = visitor('q');
    c.ingest(ev(v, 'enter'));
    c.ingest(ev(v, 'leave'));
    c.ingest(ev(v, 'search'));
    for (let i = 0; i < 600 && c.people.size; i++) c.step(0.1);
    expect(goneIds).toEqual(['q']);
    expect(heard.map((h) => h.event.activity)).toEqual(['enter', 'leave', 'search']);
    expect(heard.at(-1)!.person).toBeNull();
  });

  it('a window shopper is gone after its look, and a later event makes a new shopper', () => {
    const { crowd: c, heard } = crowd(30);
    const v = visitor('peek');
    for (const a of ['enter', 'homepage', 'leave'] as const) c.ingest(ev(v, a));
    c.step(0.1);
    expect(heard.map((h) => h.event.activity)).toEqual(['enter', 'homepage', 'leave']);
    const first = c.people.get('peek');
    for (let i = 0; i < 300 && c.people.has('peek'); i++) c.step(0.1);
    expect(c.people.has('peek')).toBe(false);
    c.ingest(ev(v, 'enter'));
    expect(c.people.get('peek')).not.toBe(first);
  });

  it('cuts a leaving walk short once outBy has passed', () => {
    const { crowd: c } = crowd(30);
    const v = visitor('stuck');
    c.ingest(ev(v, 'enter'));
    c.ingest(ev(v, 'leave'));
    for (let i = 0; i < 200 && !c.people.get('stuck')?.leaving; i++) c.step(0.1);
    const p = c.people.get('stuck')!;
    p.ease = 0;
    // Freeze it: a person that never gets anywhere.
    p.update = () => {};
    const outBy = p.outBy;
    while (c.now <= outBy) c.step(0.1);
    c.step(0.1);
    expect(c.people.has('stuck')).toBe(false);
  });
});

describe('the simulation clock', () => {
  it('after 600 s hidden simulates exactly 300 s in steps of at most 0.1 s', () => {
    const clock = new SimClock();
    clock.advance(1_000, () => {});
    const steps: number[] = [];
    const simulated = clock.advance(1_000 + 600_000, (dt) => steps.push(dt));
    expect(simulated).toBeCloseTo(300, 9);
    expect(steps.reduce((s, d) => s + d, 0)).toBeCloseTo(300, 9);
    expect(Math.max(...steps)).toBeLessThanOrEqual(0.1);
    expect(steps.length).toBe(3000);
  });

  it.each([
    [33, 0.033, 1],
    [250, 0.25, 3],
    [0.3, 0, 0],
  ])('after %f ms it simulates %f s in %i steps', (ms, seconds, count) => {
    const clock = new SimClock();
    clock.advance(0, () => {});
    const steps: number[] = [];
    expect(clock.advance(ms, (dt) => steps.push(dt))).toBeCloseTo(seconds, 9);
    expect(steps).toHaveLength(count);
  });

  it('never simulates the same time twice when two drivers advance it', () => {
    const clock = new SimClock();
    clock.advance(0, () => {});
    let total = 0;
    for (const at of [100, 500, 500, 530, 1000]) clock.advance(at, (dt) => { total += dt; });
    expect(total).toBeCloseTo(1, 9);
  });
});

describe('keeping apart', () => {
  it('pushes a close pair apart, the walking one giving way to the standing one', async () => {
    const { CrowdRules, personGap } = await import('../../../web/stage/people/keepApart');
    const rules = new CrowdRules();
    const keepApart = (shoppers: Person[], staff: Person[]) => rules.keepApart({ layout: state.layout, shoppers, staff, selected: null, cats: [], shown: () => true }, 0, 0.05);
    const standing = new Person(visitor('s'), stubFigure(), state);
    const walking = new Person(visitor('w'), stubFigure(), state);
    standing.root.position.set(5, 0, 5);
    walking.root.position.set(5.3, 0, 5);
    walking.path = [[9, 5, 0]];
    for (let i = 0; i < 40; i++) keepApart([standing, walking], []);
    expect(standing.pos).toEqual([5, 5]);
    expect(walking.pos[0] - 5).toBeGreaterThan(personGap - 0.01);
  });

  it('parts two people standing exactly on top of each other, half and half', async () => {
    const { CrowdRules } = await import('../../../web/stage/people/keepApart');
    const rules = new CrowdRules();
    const keepApart = (shoppers: Person[], staff: Person[]) => rules.keepApart({ layout: state.layout, shoppers, staff, selected: null, cats: [], shown: () => true }, 0, 0.05);
    const a = new Person(visitor('a'), stubFigure(), state);
    const b = new Person(visitor('b'), stubFigure(), state);
    a.root.position.set(4, 0, 4);
    b.root.position.set(4, 0, 4);
    keepApart([a, b], []);
    const [ax, az] = a.pos;
    const [bx, bz] = b.pos;
    expect(Math.hypot(bx - ax, bz - az)).toBeGreaterThan(0.2);
    expect((ax + bx) / 2).toBeCloseTo(4, 9);
    expect((az + bz) / 2).toBeCloseTo(4, 9);
  });
});
