// The arrange hints (outlines and turn handles): shown only while arranging and only for things on
// the floor shown; the hovered, picked or held thing's hints come up to full strength, the others
// stay faint, and each eases towards its aim frame by frame.
import * as THREE from 'three';
import type { ArrangePick } from './arrangePick';

export const faintHint = 0.1;

/** The next strength of a hint easing from `current` towards `aim` over `seconds`. */
export function hintStep(current: number, aim: number, seconds: number): number {
  const next = current + (aim - current) * Math.min(1, 8 * Math.max(0, seconds));
  return Math.abs(aim - next) < 0.01 ? aim : next;
}

export const samePick = (a: ArrangePick | null, b: ArrangePick | null): boolean =>
  !!a && !!b && a.kind === b.kind && (a.kind === 'loose' ? a.id === (b as { id: string }).id : a.index === (b as { index: number }).index);

/** The piece or loose thing a hint belongs to, read from the groups above it. */
export function hintOwner(hint: THREE.Object3D, pieceOf: (node: THREE.Object3D) => number | undefined): ArrangePick | null {
  for (let node: THREE.Object3D | null = hint; node; node = node.parent) {
    const loose = node.userData.loose as { id?: string } | undefined;
    if (loose?.id) return { kind: 'loose', id: loose.id };
    const index = pieceOf(node);
    if (index !== undefined) return { kind: 'piece', index };
  }
  return null;
}

/** Sets a hint's strength: every material at its own base opacity times the strength. */
export function setHintStrength(hint: THREE.Object3D, strength: number): void {
  hint.userData.strength = strength;
  hint.traverse((node) => {
    const material = (node as THREE.Mesh).material as THREE.Material | THREE.Material[] | undefined;
    for (const m of Array.isArray(material) ? material : material ? [material] : []) {
      if (m.userData.baseOpacity === undefined) m.userData.baseOpacity = m.opacity;
      m.opacity = (m.userData.baseOpacity as number) * strength;
    }
  });
}

export const hintStrength = (hint: THREE.Object3D): number => (hint.userData.strength as number | undefined) ?? faintHint;

/** Distance along the ray to the nearest shown turn handle, and the hint it belongs to. */
export function turnHandleHit(ray: THREE.Raycaster, hints: readonly THREE.Object3D[]): { hint: THREE.Object3D; distance: number } | null {
  let best: { hint: THREE.Object3D; distance: number } | null = null;
  for (const hint of hints) {
    if (!hint.visible) continue;
    hint.traverse((node) => {
      if (!node.userData.turnHandle || !shownUpTo(node, hint)) return;
      const hit = ray.intersectObject(node, true)[0];
      if (hit && (!best || hit.distance < best.distance)) best = { hint, distance: hit.distance };
    });
  }
  return best;
}

function shownUpTo(node: THREE.Object3D, top: THREE.Object3D): boolean {
  for (let n: THREE.Object3D | null = node; n && n !== top; n = n.parent) if (!n.visible) return false;
  return true;
}
