// A person is hit where the pointer's ray passes near the upright line of their body, from just
// above the feet to the top of the head, so a thin arm or a turned figure is as easy to click.
import * as THREE from 'three';

/** The body's line above the feet, and the square of how near (0.3) the ray must pass it. */
const bodyFrom = 0.15;
const bodyTo = 1.25;
const reachSquared = 0.09;

/** The person whose body line comes within reach of the ray, nearest along it. */
export function nearestPerson<P>(ray: THREE.Ray, people: Iterable<P>, feetOf: (person: P) => THREE.Vector3): { person: P; distance: number } | null {
  let best: { person: P; distance: number } | null = null;
  const onRay = new THREE.Vector3();
  for (const person of people) {
    const { x, y, z } = feetOf(person);
    const gap = ray.distanceSqToSegment(new THREE.Vector3(x, y + bodyFrom, z), new THREE.Vector3(x, y + bodyTo, z), onRay);
    if (gap > reachSquared) continue;
    const distance = onRay.distanceTo(ray.origin);
    if (!best || distance < best.distance) best = { person, distance };
  }
  return best;
}
