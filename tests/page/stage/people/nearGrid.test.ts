import { beforeEach, describe, expect, it } from 'vitest';
import { CrowdRules } from '../../../../web/stage/people/keepApart';
import { NearGrid, type Neighbours } from '../../../../web/stage/people/nearGrid';
import { Person } from '../../../../web/stage/people/person';
import { seeded } from '../../service/seeded';
import { freshPeople, state, stubFigure, visitor } from '../people';

beforeEach(() => freshPeople());

/** The all-pairs rule: everyone after a person counts as near it. */
class Everyone implements Neighbours {
  private placed: boolean[] = [];
  reset(count: number) {
    this.placed = new Array<boolean>(count).fill(false);
  }
  put(index: number) {
    this.placed[index] = true;
  }
  near(_x: number, _z: number, _floor: number, after: number) {
    const all: number[] = [];
    for (let i = after + 1; i < this.placed.length; i++) if (this.placed[i]) all.push(i);
    return all;
  }
}

interface Placing {
  x: number;
  z: number;
  floor?: number;
  /** Where a walker is headed. */
  to?: [number, number];
  staff?: boolean;
  leaving?: boolean;
}

function person(i: number, p: Placing): Person {
  const one = new Person(visitor(`p${i}`), stubFigure(), state, p.staff ?? false);
  one.place(p.x, p.z, [p.x, p.z + 1], p.floor ?? 0);
  if (p.to) one.path = [[p.to[0], p.to[1], p.floor ?? 0]];
  if (p.leaving) one.leaving = true;
  return one;
}

/** Runs the crowd rules for 3 s on a fresh copy of the placings; answers where everyone ends. */
function settle(placings: Placing[], grid?: Neighbours): number[][] {
  freshPeople();
  const people = placings.map((p, i) => person(i, p));
  const shoppers = people.filter((p) => !p.staff);
  const staff = people.filter((p) => p.staff);
  const rules = new CrowdRules(grid);
  const world = { layout: state.layout, shoppers, staff, selected: null, cats: [], shown: () => true };
  for (let step = 1; step <= 60; step++) rules.keepApart(world, step * 0.05, 0.05);
  return people.map((p) => [p.root.position.x, p.root.position.z, p.ease]);
}

const random = seeded(41);
const within = (x0: number, z0: number, size: number): Placing => ({ x: x0 + random() * size, z: z0 + random() * size });

const crowds: Array<[string, Placing[]]> = [
  ['a tight knot of forty standing shoppers', Array.from({ length: 40 }, () => within(4, 4, 2))],
  ['sixty over the whole floor, a third of them walking', Array.from({ length: 60 }, (_v, i) => ({
    ...within(0.6, 0.6, 8.5), ...(i % 3 === 0 ? { to: [random() * 9, random() * 9] as [number, number] } : {}),
  }))],
  ['everyone on one point', Array.from({ length: 12 }, () => ({ x: 5, z: 5 }))],
  ['pairs straddling the grid lines just inside the gap', [1, 2, 3, 4, 5].flatMap((k) => [
    { x: k - 0.315, z: 3 }, { x: k + 0.315, z: 3 }, { x: 6, z: k - 0.3199 }, { x: 6, z: k + 0.3199 },
  ])],
  ['a tight line whose pushes travel along it', Array.from({ length: 20 }, (_v, i) => ({ x: 1 + i * 0.3, z: 6 }))],
  ['two floors on the same spots', Array.from({ length: 16 }, (_v, i) => ({ x: 3 + (i % 8) * 0.2, z: 3, floor: i < 8 ? 0 : 1 }))],
  ['assistants at home and shoppers leaving among a crowd', Array.from({ length: 24 }, (_v, i) => ({
    ...within(2, 2, 1.6), staff: i % 8 === 0, leaving: i % 5 === 1,
  }))],
  ['walkers crossing a queue outside and in the doorway', Array.from({ length: 18 }, (_v, i) => ({
    x: -1.4 + (i % 6) * 0.35, z: 9 + Math.floor(i / 6) * 0.3, ...(i % 2 ? { to: [4, 9.5] as [number, number] } : {}),
  }))],
  ['knots far beyond the floor the grid covers, on every side and a high floor', Array.from({ length: 24 }, (_v, i) => ({
    x: [-40, 90, 5, 5][i % 4]! + (i % 3) * 0.25, z: [5, 5, -40, 90][i % 4]! + (i % 5) * 0.2, floor: i % 7 === 0 ? 6 : 0,
  }))],
];

describe('keeping people apart with the grid', () => {
  it.each(crowds)('%s ends exactly where the all-pairs rule puts them', (_name, placings) => {
    const byGrid = settle(placings);
    const byPairs = settle(placings, new Everyone());
    expect(byGrid).toEqual(byPairs);
  });

  it('moves people in these crowds at all, so the comparison has something to compare', () => {
    for (const [, placings] of crowds) {
      const ended = settle(placings);
      expect(ended.some(([x, z], i) => Math.hypot(x! - placings[i]!.x, z! - placings[i]!.z) > 0.01)).toBe(true);
    }
  });
});

describe('the grid', () => {
  it('finds everyone on the floor within its cell size, later in the order, and only on that floor', () => {
    const grid = new NearGrid(1);
    const spots: Array<[number, number, number]> = [[0.5, 0.5, 0], [1.49, 0.5, 0], [1.51, 0.5, 0], [0.5, 0.5, 1], [-0.3, -0.2, 0], [2.6, 2.6, 0]];
    grid.reset(spots.length);
    spots.forEach(([x, z, f], i) => grid.put(i, x, z, f));
    const near = grid.near(0.5, 0.5, 0, -1);
    for (const [i, [x, z, f]] of spots.entries()) {
      if (f === 0 && Math.hypot(x - 0.5, z - 0.5) < 1) expect(near).toContain(i);
    }
    expect(near).not.toContain(3);
    expect(near).not.toContain(5);
    expect(grid.near(0.5, 0.5, 0, 1)).toEqual(near.filter((i) => i > 1));
  });

  it('follows a person that moves to another cell', () => {
    const grid = new NearGrid(1);
    grid.reset(2);
    grid.put(0, 0.5, 0.5, 0);
    grid.put(1, 5.5, 5.5, 0);
    expect(grid.near(5.5, 5.5, 0, -1)).toEqual([1]);
    grid.put(0, 5.2, 5.6, 0);
    expect(grid.near(5.5, 5.5, 0, -1)).toEqual([0, 1]);
    expect(grid.near(0.5, 0.5, 0, -1)).toEqual([]);
  });
});
