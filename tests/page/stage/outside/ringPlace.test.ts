import { describe, expect, it } from 'vitest';
import { ringPlace, type RingSubject } from '../../../../web/stage/outside/ringPlace';

const at = (over: Partial<RingSubject> = {}): RingSubject => ({ x: 4, y: 0, z: 5, shown: true, floor: 0, onStairs: false, ...over });

describe('the selection ring', () => {
  it.each([
    ['nobody selected', null, 0, false],
    ['a shopper on the ground floor shown', at(), 0, true],
    ['hidden by solo view', at({ shown: false }), 0, false],
    ['upstairs while the ground floor shows', at({ floor: 1, y: 3.5 }), 0, false],
    ['upstairs while the upper floor shows', at({ floor: 1, y: 3.5 }), 1, true],
    ['on the ground floor while the upper floor shows', at(), 1, false],
    ['on the stairs', at({ onStairs: true, y: 1.2 }), 1, true],
  ] as const)('%s', (_name, subject, level, visible) => {
    expect(ringPlace(subject, level, 0).visible).toBe(visible);
  });

  it.each([
    ['inside, 0.03 above the feet', at(), 0.03],
    ['outside the shop, 0.05 above the feet', at({ x: -1.5, y: -0.36 }), -0.31],
    ['upstairs', at({ floor: 1, y: 3.5 }), 3.53],
  ])('lies %s', (_name, subject, y) => {
    const place = ringPlace(subject, subject.floor, 0);
    expect(place.y).toBeCloseTo(y, 9);
    expect([place.x, place.z]).toEqual([subject.x, subject.z]);
  });

  it.each([
    [0, 1],
    [Math.PI / 6.4, 1.035],
    [Math.PI / 3.2 + Math.PI / 6.4, 0.965],
  ])('breathes: at %f s its scale is %f', (now, scale) => {
    expect(ringPlace(at(), 0, now).scale).toBeCloseTo(scale, 9);
  });
});
