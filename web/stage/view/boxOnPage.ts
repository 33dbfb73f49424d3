// Where a box in the scene falls on the page: the bounding rectangle of its eight corners.
import * as THREE from 'three';

export interface PageRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** A non-empty box's rectangle on screen, in page pixels. */
export function boxOnPage(box: THREE.Box3, camera: THREE.Camera, canvas: HTMLCanvasElement): PageRect {
  const rect = canvas.getBoundingClientRect();
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  for (const x of [box.min.x, box.max.x]) for (const y of [box.min.y, box.max.y]) for (const z of [box.min.z, box.max.z]) {
    const v = new THREE.Vector3(x, y, z).project(camera);
    const px = rect.left + ((v.x + 1) / 2) * rect.width;
    const py = rect.top + ((1 - v.y) / 2) * rect.height;
    left = Math.min(left, px);
    right = Math.max(right, px);
    top = Math.min(top, py);
    bottom = Math.max(bottom, py);
  }
  return { left, top, right, bottom };
}
