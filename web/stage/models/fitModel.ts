// Fitting a loaded model: scaled to its height in tiles, its footprint centred on the origin
// and its lowest point on the floor, its materials prepared for the look and the stage's night.
import * as THREE from 'three';
import { addClothTint } from '../kit/clothTint';
import type { StageCache } from '../kit/stageCache';
import { clothBoxes } from './modelTables';

/** A box given in `root`'s frame, taken into `mesh`'s own frame (as an axis-aligned box). */
export function boxInMeshFrame(root: THREE.Object3D, mesh: THREE.Object3D, min: THREE.Vector3, max: THREE.Vector3): THREE.Box3 {
  root.updateMatrixWorld(true);
  const toMesh = new THREE.Matrix4().copy(mesh.matrixWorld).invert().multiply(root.matrixWorld);
  const out = new THREE.Box3();
  for (let i = 0; i < 8; i++) {
    const corner = new THREE.Vector3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    out.expandByPoint(corner.applyMatrix4(toMesh));
  }
  return out;
}

function standardMaterialsOf(mesh: THREE.Mesh): THREE.MeshStandardMaterial[] {
  const list = Array.isArray(mesh.material) ? mesh.material : [mesh.material];
  return list.filter((m): m is THREE.MeshStandardMaterial => (m as THREE.MeshStandardMaterial).isMeshStandardMaterial === true);
}

export function fitModel(cache: StageCache, scene: THREE.Object3D, height: number, yaw: number, look: string, name?: string): THREE.Group {
  scene.rotation.y += yaw;
  scene.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(scene);
  const size = box.getSize(new THREE.Vector3());
  const s = size.y > 0 ? height / size.y : 1;
  const p = scene.position.clone();
  scene.scale.multiplyScalar(s);
  scene.position.set(
    -s * ((box.min.x + box.max.x) / 2 - p.x),
    -s * (box.min.y - p.y),
    -s * ((box.min.z + box.max.z) / 2 - p.z),
  );
  const group = new THREE.Group();
  group.add(scene);
  group.updateMatrixWorld(true);

  const cloth = look === 'village' && yaw === 0 && name ? clothBoxes[name] : undefined;
  group.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    mesh.castShadow = true;
    mesh.receiveShadow = true;
    if ((mesh as THREE.SkinnedMesh).isSkinnedMesh) mesh.frustumCulled = false;
    for (const material of standardMaterialsOf(mesh)) {
      if (material.map) material.map.anisotropy = 4;
      if (look === 'village') {
        if (material.map) {
          material.emissive.set('#ffffff');
          material.emissiveMap = material.map;
          cache.night.registerGlow(material, 0.38);
          material.metalness = 0;
          material.roughness = 0.9;
          material.metalnessMap = null;
          material.roughnessMap = null;
        }
        if (cloth) {
          const local = boxInMeshFrame(group, mesh, new THREE.Vector3(...cloth.min), new THREE.Vector3(...cloth.max));
          addClothTint(cache.night.cloth, material, local.min, local.max);
        }
      } else {
        material.metalness = 0;
        material.roughness = 0.82;
        material.metalnessMap = null;
        material.roughnessMap = null;
      }
      material.needsUpdate = true;
    }
  });
  return group;
}
