import { describe, expect, it } from 'vitest';
import { freshLayout } from '../../../../web/stage/layout';
import { nearestFreeSeat, seatsOf, type Chair } from '../../../../web/stage/people/seats';

const layout = freshLayout();
const chair = (id: string, x: number, z: number, yaw = 0, floor = 0): Chair => ({ id, x, z, yaw, floor });

describe('seats', () => {
  it('no armchair, no seat', () => {
    expect(seatsOf(layout, [], 'soft-clay')).toEqual([]);
    expect(nearestFreeSeat([], new Set(), [5, 5])).toBeNull();
  });

  it('an armchair offers two seats with the look’s offsets, keyed by its id', () => {
    const seats = seatsOf(layout, [chair('acc-1', 4.5, 3.5)], 'village');
    expect(seats.map((s) => s.key)).toEqual(['acc-1:0', 'acc-1:1']);
    expect(seats[0]!.at[0]).toBeCloseTo(4.5 - 0.34, 9);
    expect(seats[0]!.at[1]).toBeCloseTo(3.5 + 0.08, 9);
    expect(seats[1]!.front[0]).toBeCloseTo(4.5 + 0.8 * 0.34, 9);
    expect(seats[1]!.front[1]).toBeCloseTo(3.5 + 0.66, 9);
    expect(seats[0]!.y).toBe(0.42);
    expect(seatsOf(layout, [chair('acc-1', 4.5, 3.5)], 'soft-clay')[0]!.y).toBe(0.38);
  });

  it('a turned chair turns its seats with it', () => {
    const [seat] = seatsOf(layout, [chair('acc-1', 4.5, 3.5, Math.PI / 2)], 'soft-clay');
    // Facing +x: the front lies to the +x side.
    expect(seat!.front[0]).toBeCloseTo(4.5 + 0.66, 9);
    expect(seat!.yaw).toBeCloseTo(Math.PI / 2, 9);
  });

  it.each([
    ['upstairs', chair('acc-1', 4.5, 3.5, 0, 1)],
    ['facing the door', chair('acc-1', 0.6, 8.9)],
    ['facing the back wall', chair('acc-1', 4.5, 0.5, Math.PI)],
  ])('a chair %s offers no seat', (_name, c) => {
    expect(seatsOf(layout, [c], 'soft-clay')).toEqual([]);
  });

  it('the free seat is the nearest one nobody holds, within 8', () => {
    const seats = seatsOf(layout, [chair('near', 4.5, 5.5), chair('far', 9.5, 5.5)], 'soft-clay');
    expect(seats).toHaveLength(4);
    expect(nearestFreeSeat(seats, new Set(), [4, 6.5])?.key).toBe('near:0');
    expect(nearestFreeSeat(seats, new Set(['near:0', 'near:1']), [4, 6.5])?.key).toBe('far:0');
    expect(nearestFreeSeat(seats, new Set(), [-5, 6.5])).toBeNull();
  });
});
