// Looks at a model in its parent's frame: its box, and rays straight down onto it.
import * as THREE from 'three';

export function localBox(model: THREE.Object3D): THREE.Box3 {
  model.updateWorldMatrix(true, true);
  const box = new THREE.Box3().setFromObject(model);
  if (box.isEmpty() || !model.parent) return box;
  return box.applyMatrix4(model.parent.matrixWorld.clone().invert());
}

/** The height in the parent's frame where a ray straight down at (x, z) meets the model; null on a miss. */
export function topAt(model: THREE.Object3D, x: number, z: number, fromY: number): number | null {
  model.updateWorldMatrix(true, true);
  const toWorld = model.parent?.matrixWorld ?? new THREE.Matrix4();
  const origin = new THREE.Vector3(x, fromY, z).applyMatrix4(toWorld);
  const below = new THREE.Vector3(x, fromY - 1, z).applyMatrix4(toWorld);
  const ray = new THREE.Raycaster(origin, below.sub(origin).normalize());
  const hit = ray.intersectObject(model, true)[0];
  if (!hit) return null;
  return hit.point.applyMatrix4(toWorld.clone().invert()).y;
}
