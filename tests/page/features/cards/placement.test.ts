import { describe, expect, it } from 'vitest';
import { placeHoverTag, placeStationCard, placeThingTip } from '../../../../web/features/cards/placement';
import { floatingTipPlace, tipShift } from '../../../../web/features/skeleton/tips';

const vp = { width: 1000, height: 800 };

describe('placeHoverTag', () => {
  it.each([
    [{ x: 500, y: 400 }, { left: 450, top: 342 }],
    [{ x: 10, y: 400 }, { left: 8, top: 342 }],
    [{ x: 995, y: 400 }, { left: 892, top: 342 }],
    [{ x: 500, y: 20 }, { left: 450, top: 8 }],
  ])('at %j goes to %j', (point, want) => {
    expect(placeHoverTag(point, { width: 100, height: 40 }, vp)).toEqual(want);
  });
});

describe('placeStationCard', () => {
  const size = { width: 200, height: 150 };
  it('goes 12px above the box when there is room', () => {
    expect(placeStationCard({ x: 0, y: 0 }, { left: 400, top: 400, right: 500, bottom: 450 }, size, vp)).toEqual({ left: 350, top: 238 });
  });
  it('opens below a station near the top of the window', () => {
    expect(placeStationCard({ x: 450, y: 120 }, { left: 400, top: 100, right: 500, bottom: 150 }, size, vp)).toEqual({ left: 350, top: 162 });
  });
  it('centres on the visible part of a box cut by the window edge', () => {
    expect(placeStationCard({ x: 0, y: 0 }, { left: -300, top: 500, right: 100, bottom: 550 }, size, vp).left).toBe(12);
    expect(placeStationCard({ x: 0, y: 0 }, { left: 700, top: 500, right: 1300, bottom: 550 }, size, vp).left).toBe(750);
  });
  it('uses the point without a box: above it, or below when that would come above 84px', () => {
    expect(placeStationCard({ x: 500, y: 400 }, null, size, vp)).toEqual({ left: 400, top: 234 });
    expect(placeStationCard({ x: 500, y: 200 }, null, size, vp)).toEqual({ left: 400, top: 220 });
    expect(placeStationCard({ x: 500, y: 700 }, { left: 0, top: 100, right: 1000, bottom: 790 }, size, vp).top).toBe(534);
  });
  it('stays 12px above the bottom when it must go below the point', () => {
    expect(placeStationCard({ x: 500, y: 150 }, null, { width: 200, height: 700 }, vp).top).toBe(88);
  });
});

describe('placeThingTip', () => {
  const size = { width: 150, height: 40 };
  it.each([
    [{ x: 100, y: 100 }, null, { left: 116, top: 120 }],
    [{ x: 900, y: 100 }, null, { left: 738, top: 120 }],
    [{ x: 100, y: 780 }, null, { left: 116, top: 728 }],
    [{ x: 2, y: 2 }, null, { left: 18, top: 22 }],
    [{ x: 500, y: 700 }, { left: 300, top: 740, right: 750, bottom: 790 }, { left: 516, top: 648 }],
  ])('at %j (avoiding %j) goes to %j', (point, avoid, want) => {
    expect(placeThingTip(point, size, vp, avoid)).toEqual(want);
  });
});

describe('tooltips', () => {
  it.each([
    [{ left: 500, right: 540, width: 40 }, 100, 'centre', 0],
    [{ left: 950, right: 990, width: 40 }, 100, 'centre', -28],
    [{ left: 0, right: 20, width: 20 }, 100, 'centre', 48],
    [{ left: 950, right: 995, width: 45 }, 100, 'end', -3],
    [{ left: 10, right: 40, width: 30 }, 100, 'end', 68],
  ] as const)('shifts a bubble over %j of width %i (%s) by %i', (anchor, width, align, want) => {
    expect(tipShift(anchor, width, align, 1000)).toBe(want);
  });

  it('places the floating tip below, or above near the bottom, inside the window', () => {
    expect(floatingTipPlace({ left: 20, top: 100, bottom: 120 }, { width: 300, height: 50 }, vp)).toEqual({ left: 20, top: 126 });
    expect(floatingTipPlace({ left: 900, top: 760, bottom: 780 }, { width: 300, height: 50 }, vp)).toEqual({ left: 692, top: 704 });
  });
});
