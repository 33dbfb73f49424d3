import { describe, expect, it } from 'vitest';
import { bandSlices } from '../../../../web/stage/street/streetBand';

describe('a band with rounded ends', () => {
  it.each([
    ['the pavement', -20, 20, -2.1, 4.3, 1],
    ['the road', -20.25, 20.25, -2.35, 6.6, 1.25],
  ])('%s keeps its corners on circles of the radius', (_name, s0, s1, t0, t1, r) => {
    const slices = bandSlices(s0, s1, t0, t1, r);
    expect(slices[0]!.s).toBe(s0);
    expect(slices.at(-1)!.s).toBe(s1);
    // the flat ends lie between the rounded corners
    expect(slices[0]!.from).toBeCloseTo(t0 + r, 9);
    expect(slices[0]!.to).toBeCloseTo(t1 - r, 9);
    for (const slice of slices) {
      const into = Math.min(slice.s - s0, s1 - slice.s);
      if (into >= r) {
        expect([slice.from, slice.to]).toEqual([t0, t1]);
        continue;
      }
      // corner centres at (s0 + r, t0 + r) and (s0 + r, t1 - r), mirrored at the other end
      const ds = r - into;
      expect(Math.hypot(ds, t0 + r - slice.from)).toBeCloseTo(r, 9);
      expect(Math.hypot(ds, slice.to - (t1 - r))).toBeCloseTo(r, 9);
    }
    // in order along the street, 14 slices through the straight middle and each end rounded in steps
    for (let i = 1; i < slices.length; i++) expect(slices[i]!.s).toBeGreaterThan(slices[i - 1]!.s);
    expect(slices.filter((x) => x.s >= s0 + r && x.s <= s1 - r)).toHaveLength(15);
    expect(slices.filter((x) => x.s < s0 + r).length).toBeGreaterThanOrEqual(4);
  });

  it('a band shorter than its two ends rounds it as far as it can', () => {
    const slices = bandSlices(0, 1, 0, 4, 1.25);
    const middle = slices.reduce((a, b) => (Math.abs(b.s - 0.5) < Math.abs(a.s - 0.5) ? b : a));
    expect(middle.from).toBeCloseTo(0, 9);
    expect(middle.to).toBeCloseTo(4, 9);
    for (const slice of slices) expect(slice.to).toBeGreaterThanOrEqual(slice.from);
  });
});
