// The mark on the pavement before the active store's lot: a rounded teal outline over a faint
// fill, drawn over the paving. Hidden until a store is active.
import * as THREE from 'three';
import type { StreetParts } from './streetParts';

/** A w × d rounded rectangle with corner radius r, centred on the origin. */
function roundedOutline(w: number, d: number, r: number): THREE.Shape {
  const s = new THREE.Shape();
  s.moveTo(-w / 2 + r, -d / 2);
  s.lineTo(w / 2 - r, -d / 2);
  s.quadraticCurveTo(w / 2, -d / 2, w / 2, -d / 2 + r);
  s.lineTo(w / 2, d / 2 - r);
  s.quadraticCurveTo(w / 2, d / 2, w / 2 - r, d / 2);
  s.lineTo(-w / 2 + r, d / 2);
  s.quadraticCurveTo(-w / 2, d / 2, -w / 2, d / 2 - r);
  s.lineTo(-w / 2, -d / 2 + r);
  s.quadraticCurveTo(-w / 2, -d / 2, -w / 2 + r, -d / 2);
  return s;
}

/** The mark for lots `pitch` apart: a little narrower than a lot, 3.9 deep. */
export function activeStoreMark(parts: StreetParts, pitch: number): THREE.Group {
  const w = pitch - 0.34, d = 3.9;
  const outline = roundedOutline(w, d, 0.42);
  outline.holes.push(new THREE.Path(roundedOutline(w - 0.3, d - 0.3, 0.35).getPoints()));
  const ring = new THREE.ShapeGeometry(outline).rotateX(-Math.PI / 2);
  const fill = new THREE.ShapeGeometry(roundedOutline(w - 0.3, d - 0.3, 0.35)).rotateX(-Math.PI / 2);
  const ringMaterial = new THREE.MeshBasicMaterial({ color: '#3fb1a8', transparent: true, opacity: 0.92, depthWrite: false, toneMapped: false });
  const fillMaterial = new THREE.MeshBasicMaterial({ color: '#3fb1a8', transparent: true, opacity: 0.12, depthWrite: false, toneMapped: false });
  parts.keep(ring, fill, ringMaterial, fillMaterial);
  const mark = new THREE.Group();
  const a = new THREE.Mesh(ring, ringMaterial), b = new THREE.Mesh(fill, fillMaterial);
  a.renderOrder = b.renderOrder = 10;
  mark.add(a, b);
  mark.visible = false;
  return mark;
}
