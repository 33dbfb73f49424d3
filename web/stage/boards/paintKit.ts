// The fixed colours of the painted boards and the way they make canvases, shapes and text.
import * as THREE from 'three';
import { makeCanvas, type Paintable, type Painter } from '../kit/canvas';

export const boardPaper = '#fffaf2';
export const boardInkColour = '#4a3f3c';
export const cardLine = '#dcc8ad';
export const fontFamily = "'Plus Jakarta Sans', system-ui, sans-serif";

export function timberOf(look: string): string {
  return look === 'village' ? '#c2854d' : '#c79a6b';
}
export function darkWoodOf(look: string): string {
  return look === 'village' ? '#96603a' : '#8a6a58';
}
export function metalOf(look: string): string {
  return look === 'village' ? '#d9aa4a' : '#8d8f96';
}
export function defaultStoreColour(look: string): string {
  return look === 'village' ? '#4c857d' : '#3f8f8a';
}

export function font(size: number, weight = 700): string {
  return `${weight} ${size}px ${fontFamily}`;
}

/** Lowers the size by 1 while the text is too wide and the size above 8; answers the size. */
export function fitFont(c: Painter, text: string, size: number, width: number, weight = 700): number {
  let s = size;
  c.font = font(s, weight);
  while (s > 8 && c.measureText(text).width > width) {
    s -= 1;
    c.font = font(s, weight);
  }
  return s;
}

export interface CanvasMaterial {
  canvas: Paintable;
  c: Painter;
  tex: THREE.CanvasTexture;
  mat: THREE.MeshStandardMaterial | THREE.MeshBasicMaterial;
  W: number;
  H: number;
}

export type Trash = Array<{ dispose(): void }>;

/** A canvas drawn at twice width × height and its material; cut-out ones are alpha-tested. */
export function canvasMaterial(width: number, height: number, trash: Trash, cutOut = false, lit = false): CanvasMaterial {
  const { canvas, ctx } = makeCanvas(width * 2, height * 2);
  ctx.scale(2, 2);
  const tex = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  tex.colorSpace = THREE.SRGBColorSpace;
  tex.anisotropy = 4;
  const mat = lit
    ? new THREE.MeshBasicMaterial({ map: tex, toneMapped: false, ...(cutOut ? { alphaTest: 0.5, transparent: true } : {}) })
    : new THREE.MeshStandardMaterial({ map: tex, roughness: 0.9, metalness: 0, ...(cutOut ? { alphaTest: 0.5, transparent: true } : {}) });
  trash.push(tex, mat);
  return { canvas, c: ctx, tex, mat, W: width, H: height };
}

/** A flat w × h panel of a material, at (x, y, z) turned by yaw. */
export function flatPanel(material: THREE.Material, w: number, h: number, x: number, y: number, z: number, yaw = 0, trash?: Trash): THREE.Mesh {
  const geometry = new THREE.PlaneGeometry(w, h);
  trash?.push(geometry);
  const mesh = new THREE.Mesh(geometry, material);
  mesh.position.set(x, y, z);
  mesh.rotation.y = yaw;
  mesh.userData.noShadow = true;
  return mesh;
}

/** A plain painted box, its geometry and material going with the build. */
export function paintedBox(w: number, h: number, d: number, colour: THREE.ColorRepresentation, trash: Trash, x = 0, y = 0, z = 0): THREE.Mesh {
  const geometry = new THREE.BoxGeometry(w, h, d);
  const material = new THREE.MeshStandardMaterial({ color: colour, roughness: 0.85, metalness: 0 });
  trash.push(geometry, material);
  const mesh = new THREE.Mesh(geometry, material);
  mesh.position.set(x, y, z);
  mesh.castShadow = true;
  return mesh;
}

export function paintedCylinder(r: number, h: number, colour: THREE.ColorRepresentation, trash: Trash, x = 0, y = 0, z = 0, segments = 16): THREE.Mesh {
  const geometry = new THREE.CylinderGeometry(r, r, h, segments);
  const material = new THREE.MeshStandardMaterial({ color: colour, roughness: 0.7, metalness: 0 });
  trash.push(geometry, material);
  const mesh = new THREE.Mesh(geometry, material);
  mesh.position.set(x, y, z);
  mesh.castShadow = true;
  return mesh;
}
