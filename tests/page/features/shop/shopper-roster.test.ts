// Who is in the shop, told from events alone, follows the drawn shop's rules: a new visitor
// only while there is room, out on leaving or after three quiet minutes.
import { describe, expect, it } from 'vitest';
import { ShopperRoster, rosterStayMs } from '../../../../web/features/shop/shopper-roster';
import type { ActivityKey } from '../../../../web/service/activity-kinds';
import { event, visitor } from '../../ui/fixtures';

type Step = [at: number, who: string, kind: ActivityKey];

describe('the shoppers inside, from the events', () => {
  it.each<{ name: string; limit: number; steps: Step[]; at: number; inside: string[] }>([
    { name: 'a full shop lets nobody new in', limit: 2, steps: [[0, 'a', 'enter'], [0, 'b', 'enter'], [0, 'c', 'enter']], at: 0, inside: ['a', 'b'] },
    { name: 'room made by a leaver lets the next one in', limit: 2, steps: [[0, 'a', 'enter'], [0, 'b', 'enter'], [1, 'a', 'leave'], [2, 'c', 'product_view']], at: 2, inside: ['b', 'c'] },
    { name: 'a leave of someone never inside changes nothing', limit: 5, steps: [[0, 'a', 'leave']], at: 0, inside: [] },
    { name: 'three quiet minutes and the shopper has gone', limit: 5, steps: [[0, 'a', 'enter'], [0, 'b', 'enter'], [rosterStayMs, 'b', 'search']], at: rosterStayMs + 1, inside: ['b'] },
    { name: 'one who went quietly comes in afresh', limit: 1, steps: [[0, 'a', 'enter'], [rosterStayMs + 1, 'b', 'enter']], at: rosterStayMs + 1, inside: ['b'] },
  ])('$name', ({ limit, steps, at, inside }) => {
    const roster = new ShopperRoster(() => limit);
    for (const [t, who, kind] of steps) roster.take(event(visitor(who), kind, {}, t), t);
    expect(roster.count(at)).toBe(inside.length);
    expect(roster.seeds(at).map((e) => e.visitor.id)).toEqual(inside);
  });

  it('a shopper is put back doing its latest thing, but never at an order it had already', () => {
    const roster = new ShopperRoster(() => 5);
    roster.take(event(visitor('a'), 'enter', {}, 0), 0);
    roster.take(event(visitor('a'), 'add_to_cart', {}, 1), 1);
    roster.take(event(visitor('b'), 'product_view', {}, 2), 2);
    roster.take(event(visitor('b'), 'order', { amount: 5 }, 3), 3);
    expect(roster.seeds(3).map((e) => `${e.visitor.id} ${e.activity}`)).toEqual(['a add_to_cart', 'b product_view']);
  });
});
