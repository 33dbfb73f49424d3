import { describe, expect, it } from 'vitest';
import { blendPose, defaultPose, easeFlight, easeNight, fitFrustum, fitFrustumBeside, shopFraming, snapAngles } from '../../../../web/stage/view/cameraPose';

describe('framing', () => {
  it('aims at the middle of the floor, higher with the upper floor shown', () => {
    expect(shopFraming(14, 11, false)).toEqual({ target: [7, 0.9, 4.3], view: 8.2, wide: 10.25 });
    const up = shopFraming(14, 11, true);
    expect(up.target).toEqual([7, 2.6, 4.3]);
    expect(up.view).toBeCloseTo(9.7, 9);
    expect(shopFraming(21, 11, false).view).toBeCloseTo(12.3, 9);
  });

  it.each([
    // aspect, half-width, half-height
    [0.5, 10.25, 20.5],
    [1, 10.25, 10.25],
    [3, 24.6, 8.2],
  ])('at aspect %s the view is %s across and %s tall (halves)', (aspect, halfWidth, halfHeight) => {
    const f = fitFrustum(8.2, 10.25, aspect);
    expect(f.right).toBeCloseTo(halfWidth, 9);
    expect(f.left).toBeCloseTo(-halfWidth, 9);
    expect(f.top).toBeCloseTo(halfHeight, 9);
    expect(f.bottom).toBeCloseTo(-halfHeight, 9);
    expect(f.right).toBeGreaterThanOrEqual(10.25 - 1e-9);
    expect(f.top).toBeGreaterThanOrEqual(8.2 - 1e-9);
  });

  it('survives a host with no size', () => {
    const f = fitFrustum(8.2, 10.25, Number.NaN);
    expect(Number.isFinite(f.left) && Number.isFinite(f.top)).toBe(true);
  });
});

describe('framing beside the panels', () => {
  it.each([
    // host width, height, covered on the left, covered at the top, covered on the right
    [1660, 900, 478, 70, 0],
    [1120, 600, 478, 70, 0],
    [600, 500, 0, 0, 0],
    // a drawer open on the right, with and without the feed's rail on the left
    [1660, 900, 478, 70, 494],
    [1660, 900, 0, 70, 386],
  ])('a %s × %s host with %s px on the left, %s px on top and %s px on the right covered keeps the least view in the rest', (w, h, cover, top, right) => {
    const f = fitFrustumBeside(8.2, 10.25, w, h, cover, top, right);
    const perPixel = (f.right - f.left) / w;
    expect((f.top - f.bottom) / h).toBeCloseTo(perPixel, 9);
    // The uncovered part, in world units, is centred on the aim and holds the least view.
    const freeLeft = f.left + cover * perPixel;
    const freeRight = f.right - right * perPixel;
    const freeTop = f.top - top * perPixel;
    expect(freeLeft).toBeCloseTo(-freeRight, 9);
    expect(freeTop).toBeCloseTo(-f.bottom, 9);
    expect(freeRight).toBeGreaterThanOrEqual(10.25 - 1e-9);
    expect(freeTop).toBeGreaterThanOrEqual(8.2 - 1e-9);
  });

  it.each([[5000, 0, 0.45], [0, 5000, 0.35], [3000, 3000, 0.35]])('never lets the panels and drawers take the width (%s px left, %s px right: %s of it stays free)', (cover, right, free) => {
    const f = fitFrustumBeside(8.2, 10.25, 1000, 600, cover, 0, right);
    expect(Number.isFinite(f.left) && Number.isFinite(f.right)).toBe(true);
    const perPixel = (f.right - f.left) / 1000;
    // What stays free holds the least view across.
    expect((f.right - f.left) / 2).toBeGreaterThanOrEqual(10.25 / free - 1e-6);
    expect(perPixel).toBeGreaterThan(0);
  });
});

describe('squaring after a drag', () => {
  it.each([
    [0.15, 0.5, 0.001, 0.5],
    [0.17, 0.5, 0.17, 0.5],
    [1, 0.1, 1, 0],
    [1, Math.PI / 2 - 0.1, 1, Math.PI / 2],
    [1, 0.78, 1, 0.78],
  ])('phi %s theta %s becomes %s, %s', (phi, theta, wantPhi, wantTheta) => {
    expect(snapAngles(phi, theta)).toEqual({ phi: wantPhi, theta: wantTheta });
  });
});

describe('flights', () => {
  it('eases cubically in and out', () => {
    expect(easeFlight(0)).toBe(0);
    expect(easeFlight(0.25)).toBeCloseTo(0.0625, 9);
    expect(easeFlight(0.5)).toBeCloseTo(0.5, 9);
    expect(easeFlight(0.75)).toBeCloseTo(0.9375, 9);
    expect(easeFlight(1)).toBe(1);
  });

  it('blends every part of the pose', () => {
    const a = defaultPose();
    const b = { target: [10, 2, 4] as [number, number, number], radius: 30, phi: 0.5, theta: 1.5, zoom: 2, view: 10, wide: 20 };
    const half = blendPose(a, b, 0.5);
    const want = { target: [5, 1, 2], radius: 40, phi: 0.75, theta: 1.14, zoom: 1.5, view: 8.75, wide: 14.6875 };
    half.target.forEach((v, i) => expect(v).toBeCloseTo(want.target[i]!, 9));
    for (const key of ['radius', 'phi', 'theta', 'zoom', 'view', 'wide'] as const) expect(half[key]).toBeCloseTo(want[key], 9);
    expect(blendPose(a, b, 1)).toEqual(b);
  });
});

describe('night', () => {
  it('moves at most 0.5 a second towards its aim', () => {
    expect(easeNight(0, 1, 0.5)).toBe(0.25);
    expect(easeNight(0, 0.5, 1.5)).toBe(0.5);
    expect(easeNight(1, 0, 0.1)).toBeCloseTo(0.95, 9);
  });
});
