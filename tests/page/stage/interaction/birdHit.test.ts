import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { birdDistance, nearestBird } from '../../../../web/stage/interaction/birdHit';

// A ray along -z at height y, x = 0, starting at z = 10.
const rayAt = (y: number, x = 0) => new THREE.Ray(new THREE.Vector3(x, y, 10), new THREE.Vector3(0, 0, -1));
const feet = new THREE.Vector3(0, 0, 2);

describe('where a click reaches a bird', () => {
  it.each([
    ['through the middle of its body', 0.14, 0, 8],
    ['0.21 above its middle', 0.35, 0, 8],
    ['0.21 to the side of its middle', 0.14, 0.21, 8],
    ['0.23 above its middle', 0.37, 0, null],
    ['0.23 below its middle, under its feet', -0.09, 0, null],
    ['0.23 to the side', 0.14, 0.23, null],
  ])('a ray %s', (_name, y, x, distance) => {
    const d = birdDistance(rayAt(y, x), feet);
    if (distance === null) expect(d).toBeNull();
    else expect(d).toBeCloseTo(distance);
  });

  it('picks the bird nearest along the ray', () => {
    const birds = [new THREE.Vector3(0, 0, 1), new THREE.Vector3(0.1, 0, 4), new THREE.Vector3(3, 0, 6)];
    expect(nearestBird(rayAt(0.14), birds, (b) => b)?.bird).toBe(birds[1]);
    expect(nearestBird(rayAt(2), birds, (b) => b)).toBeNull();
  });
});
