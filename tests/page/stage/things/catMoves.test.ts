import { describe, expect, it } from 'vitest';
import { CatMoves, PathWalk, sitSeconds, tillSeat, type CatWorld, type Point } from '../../../../web/stage/character/catMoves';
import { catCard } from '../../../../web/stage/character/characterCards';

const straight: CatWorld = {
  path: (from, to) => [from, to],
  tillSpot: () => ({ at: [4.55, 5.35], face: Math.PI / 2 }),
};

function steps(cat: CatMoves, seconds: number, dt = 0.05) {
  let pose = cat.step(0);
  for (let t = 0; t < seconds; t += dt) pose = cat.step(dt);
  return pose;
}

describe('the shop cat', () => {
  it('hops at an order, walks 3 tiles to the till at 0.85 a second, sits 25 s and walks home', () => {
    const cat = new CatMoves([1.55, 5.35], 0.7, straight);
    cat.order(false, false);
    let highest = 0;
    for (let t = 0; t < 0.9; t += 0.05) highest = Math.max(highest, cat.step(0.05).y);
    expect(highest).toBeGreaterThan(0.1);
    expect(highest).toBeLessThanOrEqual(0.14);
    expect(cat.state).toBe('to-till');
    steps(cat, 3 / 0.85 - 0.2);
    expect(cat.state).toBe('to-till');
    steps(cat, 0.4);
    expect(cat.state).toBe('sitting');
    expect(cat.yaw).toBe(Math.PI / 2);
    steps(cat, sitSeconds - 0.5);
    expect(cat.state).toBe('sitting');
    steps(cat, 1);
    expect(cat.state).toBe('to-home');
    steps(cat, 4);
    expect(cat.state).toBe('home');
    expect([cat.x, cat.z, cat.yaw]).toEqual([1.55, 5.35, 0.7]);
  });

  it('stays 25 s from a second order that comes while it sits', () => {
    const cat = new CatMoves([1.55, 5.35], 0.7, straight);
    cat.order(false, false);
    steps(cat, 0.9 + 3 / 0.85 + 0.2);
    expect(cat.state).toBe('sitting');
    steps(cat, 20);
    cat.order(false, false);
    steps(cat, sitSeconds - 0.5);
    expect(cat.state).toBe('sitting');
    steps(cat, 1);
    expect(cat.state).toBe('to-home');
  });

  it.each([
    ['reduced motion', true, false],
    ['arranging', false, true],
  ])('under %s an order sends it nowhere', (_what, calm, arranging) => {
    const cat = new CatMoves([1.55, 5.35], 0.7, straight);
    cat.order(calm, arranging);
    const pose = steps(cat, 5);
    expect(cat.state).toBe('home');
    if (calm) expect(pose.y).toBe(0);
  });

  it('leaves the till at once when the shop empties, and arranging puts it home', () => {
    const cat = new CatMoves([1.55, 5.35], 0.7, straight);
    cat.order(false, false);
    steps(cat, 5);
    expect(cat.state).toBe('sitting');
    cat.emptied();
    expect(cat.state).toBe('to-home');
    cat.arrange(true);
    expect([cat.state, cat.x, cat.z]).toEqual(['home', 1.55, 5.35]);
  });

  it('stays home when there is no way to the till', () => {
    const cat = new CatMoves([1.55, 5.35], 0.7, { path: () => null, tillSpot: () => null });
    cat.order(false, false);
    steps(cat, 2);
    expect(cat.state).toBe('home');
  });

  it.each([
    ['asleep', true, false, 1.1],
    ['awake', false, false, 1.1],
    ['calm', false, true, 0.3],
  ])('a click plays its %s reaction for %s s', (_what, asleep, calm, seconds) => {
    const cat = new CatMoves([0, 0], 0, straight);
    cat.click(asleep, calm);
    const mid = cat.step(seconds / 2);
    expect(mid.scaleXZ !== 1 || mid.scaleY !== 1 || mid.y !== 0).toBe(true);
    const after = cat.step(seconds);
    expect([after.scaleXZ, after.scaleY, after.spin]).toEqual([1, 1, 0]);
    if (!asleep && !calm) {
      const cat2 = new CatMoves([0, 0], 0, straight);
      cat2.click(false, false);
      expect(cat2.step(0.52).y).toBeCloseTo(0.22, 2);
    }
  });

  it('sits 0.78 from the counter’s facing point toward its queue, facing the till', () => {
    const seat = tillSeat([12, 4], [12, 6], [12, 8]);
    expect(seat.at[0]).toBeCloseTo(12, 6);
    expect(seat.at[1]).toBeCloseTo(4.78, 6);
    expect(seat.face).toBeCloseTo(Math.PI, 6);
  });

  it('walks a bent path at its length', () => {
    const walk = new PathWalk([[0, 0], [1, 0], [1, 1]] as Point[]);
    expect(walk.step(1.5).at).toEqual([1, 0.5]);
    expect(walk.done).toBe(false);
    walk.step(1);
    expect(walk.done).toBe(true);
    expect(walk.where().at).toEqual([1, 1]);
  });

  it.each([
    [true, 0, 'Off to the till: an order has just come in.'],
    [false, 2, 'Awake: there are shoppers in. When an order comes in it goes and sits by the till.'],
    [false, 0, 'Asleep: the shop is empty. It wakes when the first shopper comes in.'],
  ])('its card on a trip %s with %s shoppers in reads %s', (trip, present, sub) => {
    expect(catCard(trip, present)).toEqual({ title: 'Shop cat', sub, rows: [] });
  });
});
