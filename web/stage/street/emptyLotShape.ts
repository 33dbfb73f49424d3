// The plot at the end of the street that invites another store, when the look has no model
// for it: a soft rounded slab with a plus sign standing over it.
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';

const bar = (w: number, h: number, material: THREE.Material) => {
  const mesh = new THREE.Mesh(new RoundedBoxGeometry(w, h, 0.16, 3, 0.07), material);
  mesh.position.y = 0.98;
  return mesh;
};

/** A slab 2.6 × 0.14 × 2.2 with an upright plus of two bars 0.64 long, 0.98 above the ground; its own geometries and materials. */
export function emptyLotShape(): THREE.Group {
  const lot = new THREE.Group();
  const slab = new THREE.Mesh(new RoundedBoxGeometry(2.6, 0.14, 2.2, 3, 0.06), new THREE.MeshStandardMaterial({ color: '#f2b896', roughness: 1, metalness: 0 }));
  slab.position.y = 0.07;
  const grey = new THREE.MeshStandardMaterial({ color: '#9a97a0', roughness: 1, metalness: 0 });
  lot.add(slab, bar(0.64, 0.16, grey), bar(0.16, 0.64, grey));
  return lot;
}
