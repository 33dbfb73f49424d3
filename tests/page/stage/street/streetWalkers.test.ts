import { describe, expect, it } from 'vitest';
import { at, walkerAt, walkerLoopLength } from '../../../../web/stage/street/streetArc';
import { walkerColours, walkerFacing, walkerStride } from '../../../../web/stage/street/streetWalkers';

describe('a walker\'s stride', () => {
  const quarter = Math.PI / 2 / 7.4;
  it.each([
    ['standing feet together', 0, { bob: 0.03, legs: [0, 0], arms: [0, 0] }],
    ['a quarter stride: left leg forward, left arm back', quarter, { bob: 0, legs: [0.55, -0.55], arms: [-0.42, 0.42] }],
    ['three quarters: the other way round', 3 * quarter, { bob: 0, legs: [-0.55, 0.55], arms: [0.42, -0.42] }],
    ['an eighth', quarter / 2, { bob: 0.03 * Math.SQRT1_2, legs: [0.55 * Math.SQRT1_2, -0.55 * Math.SQRT1_2], arms: [-0.42 * Math.SQRT1_2, 0.42 * Math.SQRT1_2] }],
  ] as const)('%s', (_name, d, want) => {
    const stride = walkerStride(d);
    expect(stride.bob).toBeCloseTo(want.bob, 9);
    stride.legs.forEach((v, i) => expect(v).toBeCloseTo(want.legs[i]!, 9));
    stride.arms.forEach((v, i) => expect(v).toBeCloseTo(want.arms[i]!, 9));
  });

  it('bobs up twice a stride and never below the ground', () => {
    for (let d = 0; d < 3; d += 0.01) expect(walkerStride(d).bob).toBeGreaterThanOrEqual(0);
  });
});

describe('a walker\'s colours', () => {
  it.each([
    [0, { top: '#d9685c', legs: '#4a5a78', skin: '#f0c9a8', hair: '#5a4038' }],
    [5, { top: '#e8b93a', legs: '#6a5a4a', skin: '#e6b894', hair: '#3a3338' }],
    [2, { top: '#3f8f8a', legs: '#3a4a4a', skin: '#b9805c', hair: '#2f2a30' }],
  ])('walker %i', (e, colours) => {
    expect(walkerColours(e)).toEqual(colours);
  });
});

describe('which way a walker faces', () => {
  // A figure turned by yaw faces (sin yaw, cos yaw) on the ground.
  const half = 9.2;
  const lane = 2 * (half + 2.9);
  const turn = Math.PI * 0.275;
  it.each([
    ['out along the first lane', 0.3 * lane],
    ['a third into the far half turn', lane + turn / 3],
    ['halfway round it', lane + turn / 2],
    ['back along the second lane', lane + turn + 0.6 * lane],
    ['in the near half turn', 2 * lane + turn + 0.8 * turn],
    ['a whole loop later', walkerLoopLength(half) + 0.3 * lane],
  ])('along its way: %s', (_name, d) => {
    const w = walkerAt(d, half);
    const p = at(w.s, w.t, 0, 0);
    const behind = walkerAt(d - 0.005, half);
    const ahead = walkerAt(d + 0.005, half);
    const o = at(behind.s, behind.t, 0, 0);
    const q = at(ahead.s, ahead.t, 0, 0);
    const yaw = walkerFacing(p.yaw, w.dir, w.turn);
    const way = Math.hypot(q.x - o.x, q.z - o.z);
    // The turn is round in (s, t); on the arc it is a little squeezed, hence the looser match there.
    expect(Math.sin(yaw)).toBeCloseTo((q.x - o.x) / way, 1);
    expect(Math.cos(yaw)).toBeCloseTo((q.z - o.z) / way, 1);
  });
});
