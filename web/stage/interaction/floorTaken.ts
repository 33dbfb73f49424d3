// What stands on the floor, for things that look for a free place of their own: every shown mesh
// of a size that stands on a floor (not the walls, ceilings or the floor itself), with its owner.
import * as THREE from 'three';

/** [min x, min z, max x, max z, owner id or an empty text, min y] */
export type TakenBox = [number, number, number, number, string, number];

/** The meshes shown under `root` that reach above 0.03, start at or below 2.6, end at or below 3.3 and are at most 3 on a side. */
export function floorTaken(root: THREE.Object3D, ownerOf: (node: THREE.Object3D) => string | undefined): TakenBox[] {
  const taken: TakenBox[] = [];
  root.updateMatrixWorld(true);
  const box = new THREE.Box3();
  const visit = (node: THREE.Object3D, owner: string) => {
    if (!node.visible) return;
    const own = ownerOf(node) ?? owner;
    const mesh = node as THREE.Mesh;
    if (mesh.isMesh && mesh.geometry) {
      if (!mesh.geometry.boundingBox) mesh.geometry.computeBoundingBox();
      box.copy(mesh.geometry.boundingBox!).applyMatrix4(mesh.matrixWorld);
      const { min, max } = box;
      const fits = !box.isEmpty() && max.y > 0.03 && min.y <= 2.6 && max.y <= 3.3
        && max.x - min.x <= 3 && max.y - min.y <= 3 && max.z - min.z <= 3;
      if (fits) taken.push([min.x, min.z, max.x, max.z, own, min.y]);
    }
    for (const child of node.children) visit(child, own);
  };
  visit(root, '');
  return taken;
}
