// The primitive shapes every hand-made thing is built from. Geometry and material come from
// the stage's caches, so a shop of hundreds of shapes holds only a few dozen of each.
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';
import { cachedSignMaterial, matte, sharedGeometry } from './materials';
import { makeCanvas } from './canvas';
import type { StageCache } from './stageCache';

type Colour = THREE.ColorRepresentation;

/** The corner radius a box really gets: never half a side or more. */
export function boxRadius(w: number, h: number, d: number, radius: number): number {
  return Math.min(radius, w / 2 - 0.001, h / 2 - 0.001, d / 2 - 0.001);
}

export function roundedOrPlainBox(w: number, h: number, d: number, radius: number): THREE.BufferGeometry {
  return radius > 0.004 ? new RoundedBoxGeometry(w, h, d, 2, radius) : new THREE.BoxGeometry(w, h, d);
}

export function box(cache: StageCache, w: number, h: number, d: number, colour: Colour, radius = 0.05, opacity = 1): THREE.Mesh {
  const r = boxRadius(w, h, d, radius);
  const geometry = sharedGeometry(cache, `box/${w}/${h}/${d}/${r}`, () => roundedOrPlainBox(w, h, d, r));
  return new THREE.Mesh(geometry, matte(cache, colour, opacity));
}

export function ball(cache: StageCache, radius: number, colour: Colour, sx = 1, sy = 1, sz = 1): THREE.Mesh {
  const geometry = sharedGeometry(cache, `ball/${radius}`, () => new THREE.SphereGeometry(radius, 18, 14));
  const mesh = new THREE.Mesh(geometry, matte(cache, colour));
  mesh.scale.set(sx, sy, sz);
  return mesh;
}

export function dome(cache: StageCache, radius: number, colour: Colour, fraction = 0.55): THREE.Mesh {
  const geometry = sharedGeometry(
    cache,
    `dome/${radius}/${fraction}`,
    () => new THREE.SphereGeometry(radius, 18, 10, 0, Math.PI * 2, 0, Math.PI * fraction),
  );
  return new THREE.Mesh(geometry, matte(cache, colour));
}

export function cylinder(cache: StageCache, top: number, bottom: number, height: number, colour: Colour): THREE.Mesh {
  const geometry = sharedGeometry(cache, `cylinder/${top}/${bottom}/${height}`, () => new THREE.CylinderGeometry(top, bottom, height, 20));
  return new THREE.Mesh(geometry, matte(cache, colour));
}

export function extruded(cache: StageCache, key: string, makeShape: () => THREE.Shape, depth: number, colour: Colour): THREE.Mesh {
  const geometry = sharedGeometry(cache, `extruded/${key}/${depth}`, () => {
    const g = new THREE.ExtrudeGeometry(makeShape(), {
      depth, bevelEnabled: true, bevelSize: 0.02, bevelThickness: 0.02, bevelSegments: 2, curveSegments: 10,
    });
    g.center();
    return g;
  });
  return new THREE.Mesh(geometry, matte(cache, colour));
}

/** Canvas size of a sign: 128 wide, the height kept to the sign's proportion (at least 32). */
export function signCanvasSize(w: number, h: number): [number, number] {
  return [128, Math.max(32, Math.round((128 * h) / w))];
}

export function textSign(cache: StageCache, text: string, w: number, h: number, background: string, ink: string): THREE.Mesh {
  const geometry = sharedGeometry(cache, `plane/${w}/${h}`, () => new THREE.PlaneGeometry(w, h));
  const material = cachedSignMaterial(cache, `${text}\u0000${background}\u0000${ink}\u0000${w}\u0000${h}`, () => {
    const [cw, ch] = signCanvasSize(w, h);
    const { canvas, ctx } = makeCanvas(cw, ch);
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, cw, ch);
    ctx.fillStyle = ink;
    ctx.font = `800 ${Math.round(0.62 * ch)}px 'Plus Jakarta Sans', system-ui, sans-serif`;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(text, cw / 2, ch / 2 + 2);
    const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
    texture.colorSpace = THREE.SRGBColorSpace;
    return new THREE.MeshBasicMaterial({ map: texture });
  });
  return new THREE.Mesh(geometry, material);
}

export function placed<T extends THREE.Object3D>(object: T, x: number, y: number, z: number): T {
  object.position.set(x, y, z);
  return object;
}

export function group(...objects: THREE.Object3D[]): THREE.Group {
  const g = new THREE.Group();
  if (objects.length) g.add(...objects);
  return g;
}

export function starShape(): THREE.Shape {
  const shape = new THREE.Shape();
  for (let k = 0; k < 10; k++) {
    const radius = k % 2 === 0 ? 0.23 : 0.1;
    const angle = (k / 10) * Math.PI * 2 + Math.PI / 2;
    const x = radius * Math.cos(angle);
    const y = radius * Math.sin(angle);
    if (k === 0) shape.moveTo(x, y);
    else shape.lineTo(x, y);
  }
  shape.closePath();
  return shape;
}

export function heartShape(): THREE.Shape {
  const shape = new THREE.Shape();
  shape.moveTo(0, -0.42);
  shape.bezierCurveTo(-0.75, 0.05, -0.45, 0.6, 0, 0.25);
  shape.bezierCurveTo(0.45, 0.6, 0.75, 0.05, 0, -0.42);
  return shape;
}

export const timberPostSize = { w: 0.16, d: 0.1 } as const;

/** Where the timber posts of the village walls stand, for a floor of width × depth. */
export function timberPosts(width: number, depth: number): { back: number[]; left: number[] } {
  const back = [4.84, 9.8];
  for (let x = 14.1; x < width - 1.2; x += 4.6) back.push(x);
  const left = [2.42];
  for (let z = 12.3; z < depth - 0.9; z += 4) left.push(z);
  return { back: back.filter((x) => x < width - 0.6), left };
}
