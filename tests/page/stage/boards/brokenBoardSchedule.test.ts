import { describe, expect, it } from 'vitest';
import { brokenBoardFrame, glitchSlices, secondGlitchAt, shopperCountText } from '../../../../web/stage/boards/brokenBoardSchedule';

describe('404 board schedule', () => {
  it.each([
    // seconds, path known, reduced motion, face, glitching
    [0, true, false, 0, true],
    [0.23, true, false, 0, true],
    [0.3, true, false, 0, false],
    [1.4, true, false, 0, true], // cycle 0: second glitch at 1.4
    [1.55, true, false, 0, false],
    [4.6, true, false, 1, true],
    [4.7, false, false, 0, true],
    [5.0, true, false, 1, false],
    [4.6 + 1.4 + 0.1, true, false, 1, false], // cycle 1 glitches later: 1.4 + 7919 mod 23 / 10
    [4.6 + secondGlitchAt(1) + 0.05, true, false, 1, true],
    [9.3, true, false, 0, true],
    [9.6, true, false, 0, false],
    [0.1, true, true, 0, false],
    [4.7, true, true, 1, false],
    [9.3, true, true, 0, false],
  ])('at %s s (path %s, still %s): face %i, glitch %s', (t, known, still, face, glitching) => {
    const f = brokenBoardFrame(t, known, still);
    expect(f.face).toBe(face);
    expect(f.glitch >= 0).toBe(glitching);
  });

  it('places the second glitch from the cycle number', () => {
    expect(secondGlitchAt(0)).toBeCloseTo(1.4);
    expect(secondGlitchAt(1)).toBeCloseTo(1.4 + (7919 % 23) / 10);
    for (let c = 0; c < 50; c++) {
      expect(secondGlitchAt(c)).toBeGreaterThanOrEqual(1.4);
      expect(secondGlitchAt(c)).toBeLessThanOrEqual(3.6);
    }
  });

  it('steps the glitch frame 14 times a second', () => {
    expect(brokenBoardFrame(0.0, false, false).glitch).toBe(0);
    expect(brokenBoardFrame(0.08, false, false).glitch).toBe(1);
    expect(brokenBoardFrame(0.15, false, false).glitch).toBe(2);
  });

  it('cuts four slices of 8 to 29 px shifted by at most 22 px, the same for the same frame', () => {
    for (let frame = 0; frame < 200; frame++) {
      const slices = glitchSlices(frame, 496);
      expect(slices).toHaveLength(4);
      for (const s of slices) {
        expect(s.h).toBeGreaterThanOrEqual(8);
        expect(s.h).toBeLessThanOrEqual(29);
        expect(Math.abs(s.dx)).toBeLessThanOrEqual(22);
        expect(s.y).toBeGreaterThanOrEqual(0);
        expect(s.y + s.h).toBeLessThanOrEqual(496);
      }
      expect(glitchSlices(frame, 496)).toEqual(slices);
    }
  });

  it.each([
    [0, '1', ' shopper today'], [1, '1', ' shopper today'], [2, '2', ' shoppers today'], [1234, '1,234', ' shoppers today'], [Number.NaN, '1', ' shopper today'],
  ])('count %s reads %s%s', (n, num, tail) => {
    expect(shopperCountText(n)).toEqual({ n: num, tail });
  });
});
