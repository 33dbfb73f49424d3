// A bird is small and hops about, so a click counts when the ray passes near the middle of its
// body rather than only when it touches the model.
import * as THREE from 'three';

/** How far above a bird's feet its body's middle lies, and how near the ray must pass it. */
export const birdMiddle = 0.14;
export const birdReach = 0.22;

/** Distance along the ray to the bird standing at `feet`, or null when the ray misses it. */
export function birdDistance(ray: THREE.Ray, feet: THREE.Vector3): number | null {
  const middle = new THREE.Vector3(feet.x, feet.y + birdMiddle, feet.z);
  if (ray.distanceSqToPoint(middle) > birdReach * birdReach) return null;
  return ray.closestPointToPoint(middle, new THREE.Vector3()).distanceTo(ray.origin);
}

/** The nearest of the birds along the ray. */
export function nearestBird<B>(ray: THREE.Ray, birds: readonly B[], feetOf: (bird: B) => THREE.Vector3): { bird: B; distance: number } | null {
  let best: { bird: B; distance: number } | null = null;
  for (const bird of birds) {
    const distance = birdDistance(ray, feetOf(bird));
    if (distance !== null && (!best || distance < best.distance)) best = { bird, distance };
  }
  return best;
}
