import { describe, expect, it } from 'vitest';
import { bulbColour, bulbString, freeRuns, heapSteps, scatterKeep } from '../../../../web/stage/seasons/dressingLayout';
import { seededRandom } from '../../../../web/stage/kit/seededRandom';

describe('the season dressing’s layout', () => {
  it.each([
    [[], [[0, 14]]],
    [[[4.5, 5.2]], [[0, 4.5], [5.2, 14]]],
    // A gap shorter than 0.9 between two hung things is skipped.
    [[[4, 5], [5.8, 7]], [[0, 4], [7, 14]]],
    [[[6, 7], [6.5, 8]], [[0, 6], [8, 14]]],
    [[[-1, 0.5], [13.5, 15]], [[0.5, 13.5]]],
    [[[0, 14]], []],
  ] as Array<[Array<[number, number]>, Array<[number, number]>]>)('bulbs along 0..14 with %j in the way run along %j', (blocked, runs) => {
    expect(freeRuns(0, 14, blocked)).toEqual(runs);
  });

  it('sags between supports about every 1.25 with a bulb every six points', () => {
    const s = bulbString(0, 5);
    expect(s.along[0]).toBe(0);
    expect(s.along[s.along.length - 1]).toBe(5);
    // Four spans: supports at every twelfth point do not sag.
    for (let k = 0; k < s.along.length; k += 12) expect(s.drop[k]).toBeCloseTo(0, 9);
    expect(Math.max(...s.drop)).toBeCloseTo(0.09, 9);
    expect(s.bulbs).toEqual([3, 9, 15, 21, 27, 33, 39, 45]);
  });

  it('spaces heaps 0.45 to 0.8 apart and leaves one in ten out', () => {
    const all = heapSteps(0, 40, seededRandom(19));
    const gaps = all.slice(1).map((x, k) => x - all[k]!);
    expect(Math.min(...gaps)).toBeGreaterThanOrEqual(0.45 - 1e-9);
    expect(Math.max(...gaps)).toBeLessThanOrEqual(1.6 + 1e-9);
    expect(gaps.filter((g) => g > 0.8 + 1e-9).length).toBeGreaterThan(0);
  });

  it.each([[0, 1], [8, 1], [12.5, 0.5], [17, 0], [30, 0]])('keeps scatter %s tiles from the centre at %s', (distance, keep) => {
    expect(scatterKeep(distance)).toBeCloseTo(keep, 9);
  });

  it('steps the bulbs’ colours every 1.5 s, and holds them under reduced motion', () => {
    expect([0, 1, 2].map((k) => bulbColour(k, 0, false))).toEqual([0, 1, 2]);
    expect([0, 1, 2].map((k) => bulbColour(k, 1.6, false))).toEqual([1, 2, 3]);
    expect([0, 1, 2].map((k) => bulbColour(k, 7.5, false))).toEqual([0, 1, 2]);
    expect([0, 1, 2].map((k) => bulbColour(k, 100, true))).toEqual([0, 1, 2]);
  });
});
