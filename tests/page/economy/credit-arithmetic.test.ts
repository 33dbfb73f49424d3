import { describe, expect, it } from 'vitest';
import { creditsPerHour, hoursOfCredits } from '../../../web/economy/credit-arithmetic';
import { checkRates } from '../../../web/settings/settings';

describe('creditsPerHour', () => {
  it.each([
    [3600, 1], [1800, 2], [1200, 3], [600, 6], [300, 12], [60, 60], [30, 120], [10, 360], [5, 720],
    [1, 3300], // capped at the service client's 55 calls a minute
    [7, 514], // 3600 / 7 = 514.29, rounded
    [8, 450],
    [7200, 1], // 0.5 rounds up
  ])('every %i s costs %i an hour', (seconds, perHour) => {
    expect(creditsPerHour(seconds)).toBe(perHour);
  });

  it('covers every offered check rate', () => {
    expect(checkRates.map(creditsPerHour)).toEqual([1, 2, 3, 6, 12, 60, 120, 360, 720, 3300]);
  });
});

describe('hoursOfCredits', () => {
  it.each([
    [-10, 60, 0],
    [0, 60, 0],
    [60, 60, 1],
    [90, 60, 1.5],
    [3300, 1, 1],
    [6, 3600, 6],
  ])('%i credits every %i s last %f h', (credits, seconds, hours) => {
    expect(hoursOfCredits(credits, seconds)).toBeCloseTo(hours, 10);
  });
});
