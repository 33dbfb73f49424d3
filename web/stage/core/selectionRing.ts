// The teal ring under the selected shopper's feet.
import type * as THREE from 'three';
import { ringPlace } from '../outside/ringPlace';
import { spotRing } from '../outside/streetOutside';
import type { Person } from '../people/person';

export class SelectionRing {
  /** None without drawing. */
  mesh: THREE.Mesh | null = null;

  /** @param host names the ringed visitor in its `data-ring`, for tests and checks that wait for the selection. */
  constructor(private readonly host: HTMLElement) {}

  /** Makes the ring in the shop's scene; answers how to free it. */
  attach(scene: THREE.Scene): () => void {
    const ring = spotRing();
    this.mesh = ring;
    scene.add(ring);
    return () => {
      const material = ring.material as THREE.MeshBasicMaterial;
      material.map?.dispose();
      material.dispose();
      ring.geometry.dispose();
    };
  }

  /** Puts the ring under the selected person, on the floor shown, at shop time `now`. */
  place(p: Person | null, level: number, now: number): void {
    const ring = this.mesh;
    if (!ring) return;
    const at = p?.root.position;
    const place = ringPlace(p && at ? { x: at.x, y: at.y, z: at.z, shown: p.root.visible, floor: p.floor, onStairs: p.onStairs } : null, level, now);
    ring.visible = place.visible;
    const ringed = place.visible && p ? p.visitor.id : undefined;
    if (this.host.dataset.ring !== ringed) {
      if (ringed === undefined) delete this.host.dataset.ring;
      else this.host.dataset.ring = ringed;
    }
    if (!place.visible) return;
    ring.position.set(place.x, place.y, place.z);
    ring.scale.setScalar(place.scale);
  }
}
