// The shape of a built shop front on the street, as two merged geometries whose every part
// reads its colour from one slot of the front's palette texture.
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';
import { mergeGeometries } from 'three/examples/jsm/utils/BufferGeometryUtils.js';
import { builtFront } from './streetArc';
import { slotU } from './frontPalette';

/** One part: its geometry moved into place, every vertex reading `slot`. */
function part(geometry: THREE.BufferGeometry, slot: number, x: number, y: number, z: number, turn?: THREE.Euler): THREE.BufferGeometry {
  const flat = geometry.index ? geometry.toNonIndexed() : geometry;
  if (flat !== geometry) geometry.dispose();
  if (turn) flat.applyMatrix4(new THREE.Matrix4().makeRotationFromEuler(turn));
  flat.translate(x, y, z);
  const uv = new Float32Array(2 * flat.getAttribute('position').count);
  for (let i = 0; i < uv.length; i += 2) {
    uv[i] = slotU(slot);
    uv[i + 1] = 0.5;
  }
  flat.setAttribute('uv', new THREE.BufferAttribute(uv, 2));
  for (const name of Object.keys(flat.attributes)) if (!['position', 'normal', 'uv'].includes(name)) flat.deleteAttribute(name);
  return flat;
}

function merged(parts: THREE.BufferGeometry[]): THREE.BufferGeometry {
  const geometry = mergeGeometries(parts)!;
  for (const p of parts) p.dispose();
  return geometry;
}

/** A pill: a bar with round ends, w × h, t thick, facing +z. */
function pill(w: number, h: number, t: number): THREE.BufferGeometry {
  const r = h / 2;
  const shape = new THREE.Shape();
  shape.absarc(w / 2 - r, 0, r, -Math.PI / 2, Math.PI / 2, false);
  shape.absarc(-w / 2 + r, 0, r, Math.PI / 2, (3 * Math.PI) / 2, false);
  return new THREE.ExtrudeGeometry(shape, { depth: t, bevelEnabled: false, curveSegments: 10 }).translate(0, 0, -t / 2);
}

/** The front's body, roof slab, step, door, window and sign backing. */
export function shopFrontShape(): THREE.BufferGeometry {
  const { w, h, d } = builtFront;
  const front = d / 2;
  return merged([
    part(new RoundedBoxGeometry(w, h, d, 3, 0.28), 0, 0, h / 2, 0),
    part(new THREE.BoxGeometry(2.18, 0.05, 1.78), 1, 0, h + 0.025, 0),
    part(new THREE.BoxGeometry(1.08, 0.1, 0.42), 7, -0.68, 0.05, front + 0.21),
    // the door at x −0.68
    part(new THREE.BoxGeometry(0.82, 1.7, 0.06), 4, -0.68, 0.85, front),
    part(new THREE.BoxGeometry(0.66, 1.56, 0.04), 6, -0.68, 0.8, front + 0.03),
    part(new THREE.BoxGeometry(0.36, 0.5, 0.02), 5, -0.68, 1.2, front + 0.055),
    part(new THREE.SphereGeometry(0.04, 8, 6), 4, -0.44, 0.82, front + 0.07),
    // the window at x 0.52
    part(new THREE.BoxGeometry(1.24, 1.3, 0.06), 4, 0.52, 1.3, front),
    part(new THREE.BoxGeometry(1.04, 1.1, 0.04), 5, 0.52, 1.3, front + 0.03),
    part(new THREE.BoxGeometry(0.05, 1.1, 0.05), 4, 0.52, 1.3, front + 0.05),
    part(new THREE.BoxGeometry(1.38, 0.08, 0.22), 7, 0.52, 0.62, front + 0.1),
    // the sign's backing
    part(pill(1.9, 0.6, 0.12), 6, 0, 2.86, front + 0.02),
  ]);
}

/**
 * The striped awning, 2.7 wide and 0.62 deep, its back edge at the origin and tilted 0.5 rad:
 * five stripes alternating slots 2 and 3 from the left, with a scalloped front edge.
 */
export function awningShape(): THREE.BufferGeometry {
  const tilt = new THREE.Matrix4().makeRotationX(0.5);
  const stripe = 2.7 / 5;
  const parts: THREE.BufferGeometry[] = [];
  for (let k = 0; k < 5; k++) {
    const slot = k % 2 === 0 ? 2 : 3;
    const x = -1.35 + (k + 0.5) * stripe;
    parts.push(part(new THREE.BoxGeometry(stripe, 0.04, 0.62), slot, x, 0, 0.31));
    parts.push(part(new THREE.CylinderGeometry(stripe / 2, stripe / 2, 0.04, 12, 1, false, 0, Math.PI), slot, x, 0, 0.62, new THREE.Euler(0, -Math.PI / 2, 0)));
  }
  return merged(parts).applyMatrix4(tilt);
}
