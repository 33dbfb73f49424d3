// The pavement and the road around the shop, so the street outside has somewhere to stand.
import * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { flagstoneMaterial } from '../kit/materials';
import { streetLevel } from '../layout/outdoor';

export function buildGround(cache: StageCache, w: number, d: number, village: boolean): THREE.Group {
  const g = new THREE.Group();
  g.name = 'ground';
  const pavementTop = -0.36;
  const pw = w + 10.2;
  const pd = d + 2.6;
  const slab = new THREE.Mesh(
    new THREE.BoxGeometry(pw, pavementTop - streetLevel, pd),
    village ? flagstoneMaterial(cache) : new THREE.MeshStandardMaterial({ color: '#d9cfc4', roughness: 1 }),
  );
  slab.position.set(w / 2, (pavementTop + streetLevel) / 2, (d + 0.1) / 2);
  slab.receiveShadow = true;
  const kerb = new THREE.Mesh(new THREE.BoxGeometry(pw + 0.1, 0.08, 0.18), new THREE.MeshStandardMaterial({ color: '#c2b6aa', roughness: 1 }));
  kerb.position.set(w / 2, pavementTop - 0.02, d + 1.35);
  const road = new THREE.Mesh(new THREE.PlaneGeometry(160, 160), new THREE.MeshStandardMaterial({ color: village ? '#b9ab9c' : '#b7aba2', roughness: 1 }));
  road.rotation.x = -Math.PI / 2;
  road.position.set(w / 2, streetLevel, d / 2);
  road.receiveShadow = true;
  const lines = new THREE.Group();
  for (let x = -40; x < w + 40; x += 3) {
    const dash = new THREE.Mesh(new THREE.PlaneGeometry(1.4, 0.14), new THREE.MeshBasicMaterial({ color: '#f3ebe0' }));
    dash.rotation.x = -Math.PI / 2;
    dash.position.set(x, streetLevel + 0.005, d + 4.6);
    lines.add(dash);
  }
  g.add(slab, kerb, road, lines);
  g.traverse((node) => { node.matrixAutoUpdate = false; node.updateMatrix(); });
  g.updateMatrixWorld(true);
  return g;
}
