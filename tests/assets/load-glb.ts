// Loads generated glTF files with three.js in Node. Textures arrive as blob addresses; a
// small stand-in for the browser's image element decodes them with @napi-rs/canvas so the
// tests can read texels.
import { readFile } from 'node:fs/promises';
import { resolveObjectURL } from 'node:buffer';
import { createCanvas, loadImage } from '@napi-rs/canvas';
import * as THREE from 'three';
import { GLTFLoader, type GLTF } from 'three/examples/jsm/loaders/GLTFLoader.js';

export interface Pixels { width: number; height: number; data: Uint8ClampedArray }

class NodeImage {
  width = 0; height = 0; pixels: Pixels | null = null;
  private listeners: Record<string, Array<(e: unknown) => void>> = {};
  addEventListener(type: string, fn: (e: unknown) => void) { (this.listeners[type] ??= []).push(fn); }
  removeEventListener(type: string, fn: (e: unknown) => void) { this.listeners[type] = (this.listeners[type] ?? []).filter((f) => f !== fn); }
  set src(url: string) {
    void (async () => {
      try {
        const blob = resolveObjectURL(url);
        if (!blob) throw new Error('no blob behind ' + url);
        const img = await loadImage(Buffer.from(await blob.arrayBuffer()));
        const cv = createCanvas(img.width, img.height);
        const c = cv.getContext('2d');
        c.drawImage(img, 0, 0);
        this.width = img.width; this.height = img.height;
        this.pixels = { width: img.width, height: img.height, data: c.getImageData(0, 0, img.width, img.height).data };
        for (const fn of this.listeners.load ?? []) fn.call(this, { target: this });
      } catch (e) {
        for (const fn of this.listeners.error ?? []) fn.call(this, e);
      }
    })();
  }
}

let installed = false;
function installImageStandIn() {
  if (installed) return;
  const g = globalThis as unknown as Record<string, unknown>;
  g.document = { createElementNS: () => new NodeImage() };
  g.self ??= globalThis;
  // GLTFLoader prefers createImageBitmap when present; Node has none, so it uses the image path
  installed = true;
}

export async function loadGlb(file: string): Promise<GLTF> {
  installImageStandIn();
  const bytes = await readFile(file);
  const ab = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  return new GLTFLoader().parseAsync(ab as ArrayBuffer, '');
}

/** The page's fitting: turn by yaw, scale to height h, centre the footprint, floor at 0. */
export function fitModel(scene: THREE.Object3D, h: number, yaw = 0): THREE.Group {
  scene.rotation.y = yaw;
  scene.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(scene);
  const size = box.getSize(new THREE.Vector3());
  const k = h / size.y;
  scene.scale.setScalar(k);
  scene.updateMatrixWorld(true);
  const b2 = new THREE.Box3().setFromObject(scene);
  scene.position.set(-(b2.min.x + b2.max.x) / 2, -b2.min.y, -(b2.min.z + b2.max.z) / 2);
  const group = new THREE.Group();
  group.add(scene);
  group.updateMatrixWorld(true);
  return group;
}

export function meshesOf(root: THREE.Object3D): THREE.Mesh[] {
  const out: THREE.Mesh[] = [];
  root.traverse((o) => { if ((o as THREE.Mesh).isMesh) out.push(o as THREE.Mesh); });
  return out;
}

/** The texel (0..1 sRGB channels) under a uv, times the material colour. */
export function sampleColour(mesh: THREE.Mesh, u: number, v: number): [number, number, number] {
  const mat = mesh.material as THREE.MeshStandardMaterial;
  const base = [mat.color.r, mat.color.g, mat.color.b];
  const px = (mat.map?.image as NodeImage | undefined)?.pixels;
  if (!px) return base.map((c) => c) as [number, number, number];
  const x = Math.min(px.width - 1, Math.max(0, Math.floor(u * px.width)));
  const y = Math.min(px.height - 1, Math.max(0, Math.floor(v * px.height)));
  const i = (y * px.width + x) * 4;
  return [px.data[i]! / 255, px.data[i + 1]! / 255, px.data[i + 2]! / 255];
}

export interface Tri { a: THREE.Vector3; b: THREE.Vector3; c: THREE.Vector3; normal: THREE.Vector3; area: number; colour: [number, number, number]; mesh: THREE.Mesh }

/** Every triangle in world space with its texel colour at the centroid's uv. */
export function triangles(root: THREE.Object3D): Tri[] {
  root.updateMatrixWorld(true);
  const out: Tri[] = [];
  for (const mesh of meshesOf(root)) {
    const g = mesh.geometry;
    const pos = g.getAttribute('position'), uv = g.getAttribute('uv');
    const idx = g.getIndex();
    const n = idx ? idx.count : pos.count;
    for (let t = 0; t < n; t += 3) {
      const ids = [0, 1, 2].map((k) => (idx ? idx.getX(t + k) : t + k));
      const [a, b, c] = ids.map((i) => new THREE.Vector3().fromBufferAttribute(pos, i).applyMatrix4(mesh.matrixWorld)) as [THREE.Vector3, THREE.Vector3, THREE.Vector3];
      const cross = new THREE.Vector3().subVectors(b, a).cross(new THREE.Vector3().subVectors(c, a));
      const area = cross.length() / 2;
      if (area < 1e-10) continue;
      const u = ids.reduce((s, i) => s + uv.getX(i), 0) / 3, v = ids.reduce((s, i) => s + uv.getY(i), 0) / 3;
      out.push({ a, b, c, normal: cross.normalize(), area, colour: sampleColour(mesh, u, v), mesh });
    }
  }
  return out;
}

export const smoothstep = (e0: number, e1: number, x: number) => {
  const t = Math.min(1, Math.max(0, (x - e0) / (e1 - e0)));
  return t * t * (3 - 2 * t);
};
export const srgbToLinear = (c: number) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
