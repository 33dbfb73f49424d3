import { describe, expect, it } from 'vitest';
import { centreIsGood, seasonSpot, type PlacementFloor } from '../../../../web/features/purchases/season-placement';

const floor = (extra: Partial<PlacementFloor> = {}): PlacementFloor => ({ width: 14, depth: 11, upstairs: false, obstacles: [], spots: [], ...extra });
const small = { u: 0.4, d: 0.4, height: 1 };
const tall = { u: 0.4, d: 0.4, height: 1.5 };

describe('centreIsGood', () => {
  it.each([
    ['an open spot', floor(), small, [5, 5], true],
    ['too near the left wall (0.05 to spare)', floor(), small, [0.44, 5], false],
    ['just inside the left wall', floor(), small, [0.46, 5], true],
    ['past the front', floor(), small, [5, 10.6], false],
    ['in front of the door', floor(), small, [2, 9.5], false],
    ['beside the door zone', floor(), small, [2, 7.85], true],
    ['in the stairwell strip with an upper floor', floor({ upstairs: true }), small, [12.5, 5], false],
    ['the same place without an upper floor', floor(), small, [12.5, 5], true],
    ['0.15 clear of a low piece’s obstacle', floor({ obstacles: [{ x0: 5.56, z0: 4, x1: 6, z1: 6 }] }), small, [5, 5], true],
    ['closer than 0.15 to an obstacle', floor({ obstacles: [{ x0: 5.5, z0: 4, x1: 6, z1: 6 }] }), small, [5, 5], false],
    ['a tall piece needs 0.3', floor({ obstacles: [{ x0: 5.6, z0: 4, x1: 6, z1: 6 }] }), tall, [5, 5], false],
    ['a standing spot within reach + 0.3', floor({ spots: [[5.6, 5.3]] }), small, [5, 5], false],
    ['a standing spot farther than reach + 0.3', floor({ spots: [[5.75, 5]] }), small, [5, 5], true],
  ] as const)('%s', (_name, f, piece, at, good) => {
    expect(centreIsGood(f, piece, [at[0], at[1]])).toBe(good);
  });
});

describe('seasonSpot', () => {
  it('a piece whose own place is good stays', () => {
    expect(seasonSpot('scarecrow', floor(), small, [1, 0.72], null)).toBeNull();
  });

  it('a piece off the floor stays', () => {
    expect(seasonSpot('scarecrow', floor({ spots: [[1, 0.72]] }), small, [-1, 3], null)).toBeNull();
  });

  it('a blocked first piece moves to its next good candidate', () => {
    // The first candidate (1, 0.72) has a queue spot on it; the next is (0.9, 6.2).
    expect(seasonSpot('scarecrow', floor({ spots: [[1, 0.72]] }), small, [1, 0.72], null)).toEqual([0.9, 6.2]);
  });

  it('candidates are clamped 0.08 inside the floor before they are checked', () => {
    // A wide piece at the second candidate (0.9, 6.2) is pushed right to keep 0.08 from the wall.
    const wide = { u: 1, d: 0.4, height: 1 };
    const spot = seasonSpot('scarecrow', floor({ spots: [[1, 0.72]] }), wide, [1, 0.72], null);
    expect(spot?.[0]).toBeCloseTo(1.08);
    expect(spot?.[1]).toBeCloseTo(6.2);
  });

  it('a second piece tries beside its partner first: −x of the partner’s box', () => {
    const partner = { x0: 4, z0: 4, x1: 5, z1: 5 };
    const f = floor({ spots: [[1.82, 1.68]] });
    const spot = seasonSpot('pumpkins', f, small, [1.82, 1.68], partner);
    // Partner centre 4.5; half size 0.5 + 0.4 + 0.12 = 1.02 to the left.
    expect(spot?.[0]).toBeCloseTo(3.48);
    expect(spot?.[1]).toBeCloseTo(4.5);
  });

  it('a second piece may stand 0.12 beside its partner but never on it', () => {
    const partner = { x0: 4, z0: 4, x1: 5, z1: 5 };
    // its own place is on the partner: it moves, to the −x side of it
    expect(seasonSpot('pumpkins', floor({ spots: [[1.82, 1.68]] }), small, [4.5, 4.5], partner)).toEqual([3.48, 4.5]);
    // already 0.12 beside the partner: it stays
    expect(seasonSpot('pumpkins', floor(), small, [3.48, 4.5], partner)).toBeNull();
    // a first piece keeps its clearance from everything
    expect(seasonSpot('scarecrow', floor({ obstacles: [partner] }), small, [3.48, 4.5], partner)).not.toBeNull();
  });

  it('with no good candidate the piece stays where it was added', () => {
    const everywhere = [{ x0: 0, z0: 0, x1: 14, z1: 11 }];
    expect(seasonSpot('scarecrow', floor({ obstacles: everywhere }), small, [1, 0.72], null)).toBeNull();
  });

  it('a piece outside the pairs is never moved', () => {
    expect(seasonSpot('wreath', floor({ spots: [[1, 0.72]] }), small, [1, 0.72], null)).toBeNull();
  });
});
