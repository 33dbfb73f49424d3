import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { ShopBag } from '../../../../web/stage/boards/shopBag';
import { brandPalette } from '../../../../web/stage/boards/brandPalette';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

const meshes = (o: THREE.Object3D) => {
  const out: THREE.Mesh[] = [];
  o.traverse((n) => { if ((n as THREE.Mesh).isMesh) out.push(n as THREE.Mesh); });
  return out;
};

describe('shop bag', () => {
  it('builds a bag in the store colours that shares its geometry and materials', () => {
    const bags = new ShopBag();
    const make = bags.maker({ name: 'fern', color: '#3f8f8a' }, 'soft-clay', null);
    const [a, b] = [make(), make()];
    const [ma, mb] = [meshes(a), meshes(b)];
    expect(ma).toHaveLength(2);
    expect(ma[0]!.geometry).toBe(mb[0]!.geometry);
    expect(ma[0]!.material).toEqual(mb[0]!.material);
    const sides = (ma[0]!.material as THREE.MeshStandardMaterial[])[0]!;
    expect(`#${sides.color.getHexString()}`).toBe(brandPalette('#3f8f8a', 'soft-clay')!.dark);
  });

  it('tints the paper-bag model with the store base and hangs it from the hand', () => {
    const model = new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.42, 0.16), new THREE.MeshStandardMaterial());
    model.position.y = 0.21;
    const bags = new ShopBag();
    const bag = bags.maker({ name: 'fern', color: '#d2604a' }, 'village', model)();
    const body = meshes(bag).find((m) => (m.geometry as THREE.BoxGeometry).parameters?.height === 0.42)!;
    expect(`#${(body.material as THREE.MeshStandardMaterial).color.getHexString()}`).toBe(brandPalette('#d2604a', 'village')!.base);
    const top = new THREE.Box3().setFromObject(body).max.y;
    expect(top).toBeCloseTo(0.03);
    // the decal on each side
    expect(meshes(bag).filter((m) => m !== body)).toHaveLength(2);
  });

  it('uses the plain paper colour without a store colour', () => {
    const model = new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.42, 0.16), new THREE.MeshStandardMaterial());
    const bag = new ShopBag().maker({ name: 'fern' }, 'village', model)();
    expect(`#${(meshes(bag)[0]!.material as THREE.MeshStandardMaterial).color.getHexString()}`).toBe('#ead6b4');
  });
});
