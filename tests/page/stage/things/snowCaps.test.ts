import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { snowCapPoints } from '../../../../web/stage/seasons/seasonalDressing';

const material = new THREE.MeshBasicMaterial();

/** A holder at (x, 0, z) with one mesh in it, its world matrices up to date. */
function holding(geometry: THREE.BufferGeometry, x = 0, z = 0, turn = 0): THREE.Object3D {
  const holder = new THREE.Group();
  holder.position.set(x, 0, z);
  holder.rotation.z = turn;
  holder.add(new THREE.Mesh(geometry, material));
  holder.updateMatrixWorld(true);
  return holder;
}

const table = () => {
  // a table top 1.2 × 0.8 at height 0.75 on a thin leg
  const g = new THREE.Group();
  const top = new THREE.Mesh(new THREE.BoxGeometry(1.2, 0.05, 0.8), material);
  top.position.y = 0.75;
  const leg = new THREE.Mesh(new THREE.CylinderGeometry(0.04, 0.04, 0.75), material);
  leg.position.y = 0.375;
  g.add(top, leg);
  g.position.set(3, 0, 2);
  g.updateMatrixWorld(true);
  return g;
};

describe('where snow settles on an outdoor thing', () => {
  it.each([
    ['a flat-topped box: on its top only', holding(new THREE.BoxGeometry(1, 0.6, 1), 2, 5), (p: THREE.Vector3) => Math.abs(p.y - 0.3) < 1e-6],
    ['a ball: only where its surface faces up', holding(new THREE.SphereGeometry(0.5, 24, 16)), (p: THREE.Vector3) => p.y >= 0.5 * 0.72 - 0.02],
    ['a table: on the top, not on the ground beneath', table(), (p: THREE.Vector3) => Math.abs(p.y - 0.775) < 1e-6],
  ])('%s', (_name, holder, onTop) => {
    const points = snowCapPoints('bench', holder);
    expect(points.length).toBeGreaterThan(3);
    expect(points.every(onTop)).toBe(true);
  });

  it.each([
    ['a box turned on its edge (no face looks up enough)', holding(new THREE.BoxGeometry(1, 1, 1), 0, 0, Math.PI / 4)],
    ['an upright panel seen edge-on', holding(new THREE.PlaneGeometry(1, 1))],
    ['an empty holder', new THREE.Group()],
  ])('none on %s', (_name, holder) => {
    expect(snowCapPoints('board', holder)).toEqual([]);
  });

  it('keeps at most 46, each at least 0.45 of an eighth of the thing apart', () => {
    const wide = holding(new THREE.BoxGeometry(40, 0.2, 40));
    const points = snowCapPoints('street-bench-0', wide);
    expect(points.length).toBe(46);
    const spacing = 0.45 * (40 / 8);
    for (let i = 0; i < points.length; i++) for (let j = i + 1; j < points.length; j++) {
      expect(points[i]!.distanceTo(points[j]!)).toBeGreaterThanOrEqual(spacing - 1e-9);
    }
  });

  it('falls the same way for the same id, and another way for another', () => {
    const box = () => holding(new THREE.BoxGeometry(2, 0.5, 2));
    const a = snowCapPoints('street-bench-0', box()).map((p) => p.toArray());
    expect(snowCapPoints('street-bench-0', box()).map((p) => p.toArray())).toEqual(a);
    expect(snowCapPoints('street-bench-1', box()).map((p) => p.toArray())).not.toEqual(a);
  });
});
