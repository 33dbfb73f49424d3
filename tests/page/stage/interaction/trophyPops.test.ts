import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { newTrophies, popMs, popScale, TrophyPops } from '../../../../web/stage/interaction/trophyPops';

describe('a trophy popping in', () => {
  it.each([
    [0, 0.001],
    [0.25, 1.3 * (1 + 2.70158 * (-0.75) ** 3 + 1.70158 * 0.75 ** 2)],
    [0.5, 1.3 * 1.0876975],
    [1, 1.3],
    [2, 1.3],
  ])('at progress %s stands at scale %s of 1.3', (p, scale) => {
    expect(popScale(1.3, p)).toBeCloseTo(Math.max(0.001, scale), 6);
  });

  it('overshoots before it settles', () => {
    const peak = Math.max(...Array.from({ length: 99 }, (_, i) => popScale(1, (i + 1) / 100)));
    expect(peak).toBeGreaterThan(1.05);
  });

  it('pops only the trophies new on the shelf', () => {
    expect(newTrophies([{ id: 'first_order' }], [{ id: 'first_order' }, { id: 'record_day' }])).toEqual(['record_day']);
    expect(newTrophies([{ id: 'first_order' }], [])).toEqual([]);
  });

  it('grows an object from nothing to the scale it had over 480 ms, then lets it go', () => {
    const pops = new TrophyPops();
    const cup = new THREE.Object3D();
    cup.scale.setScalar(1.3);
    pops.start(cup, 1000);
    expect(cup.scale.x).toBeCloseTo(0.001);
    pops.step(1000 + popMs / 2);
    expect(cup.scale.x).toBeCloseTo(1.3 * 1.0876975, 5);
    pops.step(1000 + popMs);
    expect(cup.scale.x).toBeCloseTo(1.3);
    expect(pops.running).toBe(0);
  });

  it('a pop started again keeps the full scale as its aim', () => {
    const pops = new TrophyPops();
    const cup = new THREE.Object3D();
    cup.scale.setScalar(1.3);
    pops.start(cup, 0);
    pops.step(100);
    pops.start(cup, 100);
    pops.step(100 + popMs);
    expect(cup.scale.x).toBeCloseTo(1.3);
  });
});
