// Where the pointer's ray meets a thing as it is drawn: parts that are hidden (arrange hints
// outside arrange mode, a floor not shown) are passed through, as the eye would.
import type * as THREE from 'three';

/** Distance along the ray to the nearest drawn part of `root`, or null when it misses. */
export function shownHit(ray: THREE.Raycaster, root: THREE.Object3D): number | null {
  if (!root.visible) return null;
  for (const hit of ray.intersectObject(root, true)) {
    let node: THREE.Object3D | null = hit.object;
    while (node && node !== root && node.visible) node = node.parent;
    if (node === root) return hit.distance;
  }
  return null;
}
