// The Shop's small pieces that the look may have no model for, built from plain shapes merged
// into one vertex-coloured mesh each. Each stands on y = 0 around its own centre, facing +z;
// the round mirror hangs on the wall at its back.
import * as THREE from 'three';
import { darkWoodOf, timberOf } from '../boards/paintKit';
import { MeshBatch, vertexColourMatte } from '../boards/meshBatch';
import { sharedGeometry } from '../kit/materials';
import type { StageCache } from '../kit/stageCache';

const terracotta = '#c8643f';
const gold = '#d9aa4a';

function pot(b: MeshBatch, look: string, r: number, h: number): void {
  b.cyl(r, r * 0.78, h, terracotta, { at: [0, h / 2, 0] }, 16);
  b.cyl(r * 1.1, r * 1.1, 0.05, '#b4532f', { at: [0, h - 0.025, 0] }, 16);
  b.cyl(r * 0.95, r * 0.95, 0.02, look === 'village' ? '#5a3f2e' : '#6b4a3a', { at: [0, h - 0.005, 0] }, 16);
}

function plant(b: MeshBatch, look: string): void {
  pot(b, look, 0.2, 0.36);
  const leaf = look === 'village' ? '#4f7f45' : '#78b46f';
  const deep = look === 'village' ? '#3f6b3a' : '#5f9a62';
  b.ball(0.3, leaf, { at: [0, 0.68, 0], scale: [1, 0.95, 1] });
  b.ball(0.18, deep, { at: [0.18, 0.82, 0.08] });
  b.ball(0.17, deep, { at: [-0.16, 0.78, -0.1] });
  b.ball(0.15, leaf, { at: [0.02, 0.95, -0.05] });
}

function cactus(b: MeshBatch, look: string): void {
  pot(b, look, 0.18, 0.3);
  const green = look === 'village' ? '#5e8f4a' : '#7fb36a';
  b.cyl(0.1, 0.11, 0.75, green, { at: [0, 0.67, 0] }, 12);
  b.ball(0.1, green, { at: [0, 1.04, 0] }, 12);
  for (const side of [-1, 1]) {
    const y = side < 0 ? 0.62 : 0.76;
    b.cyl(0.05, 0.05, 0.16, green, { at: [side * 0.15, y, 0], rot: [0, 0, Math.PI / 2] }, 10);
    b.cyl(0.05, 0.05, 0.24, green, { at: [side * 0.22, y + 0.11, 0] }, 10);
    b.ball(0.05, green, { at: [side * 0.22, y + 0.23, 0] }, 10);
  }
  b.ball(0.06, '#e86aa0', { at: [0, 1.15, 0], scale: [1, 0.6, 1] }, 10);
}

const bloomColours = ['#e0607a', '#f2c45a', '#ffffff', '#b9a2d8', '#e8843a'];

function flowers(b: MeshBatch, look: string): void {
  // a small stand with a vase of seven blooms on it
  b.round(0.5, 0.06, 0.4, 0.02, timberOf(look), { at: [0, 0.55, 0] });
  for (const [sx, sz] of [[-1, -1], [1, -1], [-1, 1], [1, 1]] as const) b.box(0.05, 0.52, 0.05, darkWoodOf(look), { at: [sx * 0.2, 0.26, sz * 0.15] });
  b.cyl(0.09, 0.12, 0.3, '#7fa3b8', { at: [0, 0.73, 0] }, 14);
  for (let i = 0; i < 7; i++) {
    const a = (i / 7) * Math.PI * 2;
    const lean = i === 0 ? 0 : 0.16;
    const x = i === 0 ? 0 : Math.cos(a) * lean;
    const z = i === 0 ? 0 : Math.sin(a) * lean;
    const y = 1.12 + (i % 3) * 0.06;
    b.cyl(0.012, 0.012, y - 0.85, '#4f7f45', { at: [x / 2, (0.85 + y) / 2, z / 2], rot: [z * 1.6, 0, -x * 1.6] }, 6);
    b.ball(0.075, bloomColours[i % bloomColours.length]!, { at: [x, y, z], scale: [1, 0.7, 1] }, 10);
    b.ball(0.03, '#f6dc8a', { at: [x, y + 0.04, z] }, 8);
  }
}

function roundMirror(b: MeshBatch): void {
  const y = 1.8;
  b.cyl(0.42, 0.42, 0.05, gold, { at: [0, y, 0.025], rot: [Math.PI / 2, 0, 0] }, 32);
  b.cyl(0.36, 0.36, 0.02, '#cfe3e6', { at: [0, y, 0.055], rot: [Math.PI / 2, 0, 0] }, 32);
  b.box(0.04, 0.16, 0.02, gold, { at: [0, y + 0.48, 0.01] });
}

function lanternBase(b: MeshBatch, look: string): void {
  b.round(0.44, 0.44, 0.44, 0.03, timberOf(look), { at: [0, 0.22, 0] });
  b.box(0.26, 0.03, 0.26, darkWoodOf(look), { at: [0, 0.455, 0] });
  b.box(0.26, 0.03, 0.26, darkWoodOf(look), { at: [0, 0.775, 0] });
  for (const [sx, sz] of [[-1, -1], [1, -1], [-1, 1], [1, 1]] as const) b.box(0.025, 0.3, 0.025, darkWoodOf(look), { at: [sx * 0.115, 0.615, sz * 0.115] });
  b.cyl(0.03, 0.03, 0.06, darkWoodOf(look), { at: [0, 0.82, 0] }, 8);
}

function stool(b: MeshBatch, look: string): void {
  b.cyl(0.22, 0.22, 0.06, look === 'village' ? '#9c5a4a' : '#7fa39a', { at: [0, 0.55, 0] }, 20);
  for (let i = 0; i < 4; i++) {
    const a = (i / 4) * Math.PI * 2 + Math.PI / 4;
    b.cyl(0.025, 0.03, 0.54, timberOf(look), { at: [Math.cos(a) * 0.14, 0.27, Math.sin(a) * 0.14], rot: [Math.sin(a) * 0.12, 0, -Math.cos(a) * 0.12] }, 8);
  }
  b.cyl(0.17, 0.17, 0.02, darkWoodOf(look), { at: [0, 0.2, 0] }, 20);
}

const shapes: Readonly<Record<string, (b: MeshBatch, look: string) => void>> = {
  plant, cactus, flowers, 'mirror-round': roundMirror, lantern: lanternBase, stool,
};

/** The pieces drawn from shapes when the look has no model of them. */
export const shapedPieces: readonly string[] = Object.keys(shapes);

/** The merged shape of a piece in a look, without its glow; null for a piece with no shape. */
export function pieceShapeGeometry(id: string, look: string): THREE.BufferGeometry | null {
  const make = shapes[id];
  if (!make) return null;
  const batch = new MeshBatch();
  make(batch, look);
  return batch.geometry();
}

/** The piece built from its shapes; its geometry and materials are the stage's and shared. */
export function pieceShape(cache: StageCache, id: string, look: string): THREE.Object3D | null {
  if (!shapes[id]) return null;
  const geometry = sharedGeometry(cache, `piece-shape/${id}/${look}`, () => pieceShapeGeometry(id, look)!);
  const mesh = new THREE.Mesh(geometry, cache.keep('vertex-colour-matte', () => vertexColourMatte()));
  mesh.castShadow = true;
  mesh.receiveShadow = true;
  const root = new THREE.Group();
  root.add(mesh);
  if (id === 'lantern') {
    // the lantern's light: a glowing pane inside its frame
    const glass = cache.keep('lantern-glass', () => new THREE.MeshStandardMaterial({ color: '#fff1c9', emissive: '#ffc46b', emissiveIntensity: 1.1, roughness: 0.6 }));
    const pane = new THREE.Mesh(sharedGeometry(cache, 'lantern-pane', () => new THREE.BoxGeometry(0.2, 0.28, 0.2)), glass);
    pane.position.y = 0.615;
    pane.userData.noShadow = true;
    root.add(pane);
  }
  return root;
}
