import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { floorTaken } from '../../../../web/stage/interaction/floorTaken';

const block = (w: number, h: number, d: number, x: number, y: number, z: number) => {
  const mesh = new THREE.Mesh(new THREE.BoxGeometry(w, h, d));
  mesh.position.set(x, y + h / 2, z);
  return mesh;
};

describe('what stands on the floor', () => {
  it('keeps the meshes of things that stand on a floor, with their owner', () => {
    const root = new THREE.Group();
    const holder = new THREE.Group();
    holder.add(block(1, 0.5, 1, 2, 0, 3));
    const hidden = block(1, 1, 1, 6, 0, 6);
    hidden.visible = false;
    root.add(
      holder,
      block(14, 0.02, 11, 7, -0.02, 5.5), // the floor: too flat and too big
      block(0.5, 0.8, 0.5, 8, 0, 2), // owned by nobody
      block(4, 1, 0.5, 5, 0, 1), // a counter 4 long: too big
      block(0.5, 0.5, 0.5, 4, 2.9, 4), // a shelf that starts above 2.6
      block(0.5, 0.4, 0.5, 4, 3.5, 4), // upstairs, ending above 3.3
      hidden,
    );
    const taken = floorTaken(root, (node) => (node === holder ? 'acc-1' : undefined));
    expect(taken).toHaveLength(2);
    const [first, second] = taken;
    expect(first![4]).toBe('acc-1');
    expect(first![0]).toBeCloseTo(1.5);
    expect(first![1]).toBeCloseTo(2.5);
    expect(first![2]).toBeCloseTo(2.5);
    expect(first![3]).toBeCloseTo(3.5);
    expect(first![5]).toBeCloseTo(0);
    expect(second![4]).toBe('');
  });
});
