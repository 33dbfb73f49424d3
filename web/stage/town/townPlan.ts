// The town around the shop as data: every copy of every shape, the model houses, trees and
// lamps, and where townspeople stand. One seeded generator makes every choice in a fixed
// order, so every plan of the same look is the same town. Drawing it is the backdrop's job.
import * as THREE from 'three';
import { seededRandom } from '../kit/seededRandom';
import { streetLevel } from '../layout/outdoor';

export type ShapeKind = 'box' | 'round' | 'cyl' | 'cone' | 'arch' | 'sphere' | 'shadow' | 'roof' | 'stripe' | 'lit' | 'glass' | 'leafy';

export const shapeKinds: readonly ShapeKind[] = ['shadow', 'box', 'round', 'cyl', 'cone', 'arch', 'sphere', 'roof', 'stripe', 'lit', 'glass', 'leafy'];

export interface Copy { colour: string; matrix: THREE.Matrix4 }

export interface RowSpec { name: string; start: number; end: number; line: number; depth: number; low: number; high: number; along: 'x' | 'z' }

export const townRows: readonly RowSpec[] = [
  { name: 'behind the shop', start: -18, end: 34, line: -8.2, depth: 6, low: 5.6, high: 8.6, along: 'x' },
  { name: 'far behind', start: -26, end: 40, line: -16.5, depth: 7, low: 9, high: 13, along: 'x' },
  { name: 'left of the shop', start: -5, end: 28, line: -11.6, depth: 6, low: 5.6, high: 8.6, along: 'z' },
  { name: 'far left', start: -14, end: 34, line: -20, depth: 7, low: 9, high: 13, along: 'z' },
];

export interface PlannedHouse { row: string; along: 'x' | 'z'; from: number; to: number; line: number; depth: number; height: number; model: string | null }
export interface PlacedModel { name: string; x: number; z: number; yaw: number; scale: number; fit: 'height' | 'uniform'; width?: number; height?: number; kind: 'house' | 'tree' | 'lamp' }
export interface Spot { x: number; y: number; z: number; yaw: number; pose: string }

export interface TownPlan {
  copies: Record<ShapeKind, Copy[]>;
  houses: PlannedHouse[];
  models: PlacedModel[];
  /** Shop-front places for standing figures (only when characters exist). */
  spots: Spot[];
  blockPeople: number;
}

export const walls = ['#f3e2c9', '#efc4a4', '#e6a488', '#c9d3b4', '#9fc3bb', '#ecd08f', '#d9bfd6', '#f1d9c8', '#d98f76', '#b9cbd6'];
export const roofs = ['#b8644a', '#9a5f4a', '#6f8a86', '#a8704e', '#7d6a70'];
export const accents = ['#c9573f', '#3f8f8a', '#e0a63a', '#7a9a6a', '#d07a8f', '#5b7fa6'];
export const flowers = ['#e08a9a', '#f0c26a', '#e8866a'];
export const villageBunting = ['#cc6a4b', '#6fa79d', '#e4ad44', '#f8eeda', '#8fb07e', '#dc8795'];
export const trim = '#fbf1e1';
const skins = ['#f0c9a8', '#d9a57e', '#a8744f', '#7a5238', '#f3d5b8'];
const hairs = ['#5a4038', '#2d2a30', '#a5583a', '#d8b06a', '#8d8f96'];
const legColours = ['#4a4f66', '#6b5a4a', '#3d4a5c', '#8a6a58'];
const clothes = [...accents, '#f1d9c8', '#6f8a86', '#d9bfd6'];

export interface PlanInput {
  village: boolean;
  /** House model names present ("house-1" ..), tree and lamp models present. */
  houseModels: readonly string[];
  tree: boolean;
  lamp: boolean;
  /** Whether shopper characters exist (figures instead of block people). */
  characters: boolean;
}

const up = new THREE.Vector3(0, 1, 0);

export function planTown(input: PlanInput): TownPlan {
  const rnd = seededRandom(11);
  const pick = <T,>(list: readonly T[]): T => list[Math.min(list.length - 1, Math.floor(rnd() * list.length))]!;
  const copies = Object.fromEntries(shapeKinds.map((k) => [k, [] as Copy[]])) as Record<ShapeKind, Copy[]>;
  const plan: TownPlan = { copies, houses: [], models: [], spots: [], blockPeople: 0 };
  const ground = streetLevel;

  // One copy in a frame (a house's, or the world's).
  const put = (frame: THREE.Matrix4, kind: ShapeKind, colour: string, sx: number, sy: number, sz: number, x: number, y: number, z: number, rx = 0, ry = 0, rz = 0) => {
    const k = kind === 'box' && Math.min(sx, sy, sz) >= 0.26 ? 'round' : kind;
    const local = new THREE.Matrix4().compose(new THREE.Vector3(x, y, z), new THREE.Quaternion().setFromEuler(new THREE.Euler(rx, ry, rz)), new THREE.Vector3(sx, sy, sz));
    copies[k].push({ colour, matrix: frame.clone().multiply(local) });
  };
  const world = new THREE.Matrix4();
  const shadow = (frame: THREE.Matrix4, w: number, d: number, x: number, z: number) => put(frame, 'shadow', '#000000', w, 1, d, x, ground + 0.012, z);

  const blockPerson = (frame: THREE.Matrix4, x: number, z: number, yaw: number) => {
    const f = frame.clone().multiply(new THREE.Matrix4().compose(new THREE.Vector3(x, ground, z), new THREE.Quaternion().setFromAxisAngle(up, yaw), new THREE.Vector3(1, 1, 1)));
    const legs = pick(legColours), body = pick(clothes), skin = pick(skins), hair = pick(hairs);
    for (const s of [-1, 1]) put(f, 'box', legs, 0.13, 0.5, 0.14, s * 0.08, 0.25, 0);
    put(f, 'box', body, 0.36, 0.52, 0.22, 0, 0.76, 0);
    put(f, 'box', body, 0.46, 0.1, 0.22, 0, 1.0, 0);
    put(f, 'sphere', skin, 0.14, 0.15, 0.14, 0, 1.2, 0);
    put(f, 'sphere', hair, 0.15, 0.09, 0.15, 0, 1.28, -0.02);
    shadow(f, 0.6, 0.6, 0, 0);
    plan.blockPeople += 1;
  };

  // ---- houses ----
  const houseModels = input.houseModels;
  for (const row of townRows) {
    let pos = row.start;
    while (true) {
      const width = 4.4 + 3 * rnd();
      const height = row.low + rnd() * (row.high - row.low);
      if (pos + width > row.end) break;
      const centre = pos + width / 2;
      const model = houseModels.length ? pick(houseModels) : null;
      plan.houses.push({ row: row.name, along: row.along, from: pos, to: pos + width, line: row.line, depth: row.depth, height, model });
      // The house's frame: origin at the middle of its front at street level, front facing +z.
      const yaw = row.along === 'x' ? 0 : Math.PI / 2;
      const [fx, fz] = row.along === 'x' ? [centre, row.line] : [row.line, centre];
      const frame = new THREE.Matrix4().compose(new THREE.Vector3(fx, 0, fz), new THREE.Quaternion().setFromAxisAngle(up, yaw), new THREE.Vector3(1, 1, 1));
      if (model) {
        plan.models.push({ name: model, x: fx - (row.along === 'z' ? row.depth / 2 : 0), z: fz - (row.along === 'x' ? row.depth / 2 : 0), yaw, scale: 0, fit: 'uniform', width, height, kind: 'house' });
      } else {
        proceduralHouse(frame, width, row.depth, height, row.along === 'x' ? 1 : -1);
      }
      pos += width + (rnd() < 0.25 ? 1.4 : 0.12);
    }
  }

  function proceduralHouse(f: THREE.Matrix4, w: number, d: number, h: number, side: 1 | -1) {
    const wall = pick(walls), accent = pick(accents), roof = pick(roofs);
    const y0 = ground;
    // body, plinth, cornice
    put(f, 'box', wall, w, h, d, 0, y0 + h / 2, -d / 2);
    put(f, 'box', '#b9a898', w + 0.12, 0.45, d + 0.12, 0, y0 + 0.225, -d / 2);
    put(f, 'box', trim, w + 0.2, 0.22, d + 0.2, 0, y0 + h - 0.11, -d / 2);
    // roof
    const turned = rnd() < 0.34;
    const rh = (1.5 + 0.8 * rnd()) * (turned ? 1.25 : 1);
    if (turned) put(f, 'roof', roof, d + 0.5, rh, w + 0.5, 0, y0 + h, -d / 2, 0, Math.PI / 2, 0);
    else put(f, 'roof', roof, w + 0.5, rh, d + 0.5, 0, y0 + h, -d / 2);
    // a corner tower
    if (rnd() < 0.3) {
      const tx = side * (w / 2 - 0.95 + 0.25), tz = -0.95 + 0.25;
      put(f, 'cyl', wall, 1.9, h + 1.3, 1.9, tx, y0 + (h + 1.3) / 2, tz);
      put(f, 'cyl', trim, 2.0, 0.2, 2.0, tx, y0 + h + 1.2, tz);
      put(f, 'cyl', '#b9a898', 2.0, 0.45, 2.0, tx, y0 + 0.225, tz);
      put(f, 'cone', roof, 2.1, 2.3, 2.1, tx, y0 + h + 1.3 + 1.15, tz);
      put(f, 'sphere', '#e0a63a', 0.1, 0.1, 0.1, tx, y0 + h + 3.7, tz);
      for (let y = 4.1; y < h; y += 1.9) put(f, 'lit', '#ffe9b0', 0.22, 0.8, 0.22, tx + side * 0.7, y0 + y, tz + 0.7);
    }
    // dormers
    if (!turned) {
      const n = w > 6 ? 2 : 1;
      for (let k = 0; k < n; k++) {
        const dx = n === 1 ? 0 : (k - 0.5) * w * 0.45;
        put(f, 'box', wall, 1.1, 1.0, 0.9, dx, y0 + h + 0.5, -0.75);
        put(f, 'lit', '#ffd98a', 0.5, 0.55, 0.04, dx, y0 + h + 0.5, -0.29);
        put(f, 'box', trim, 0.7, 0.06, 0.12, dx, y0 + h + 0.2, -0.27);
        put(f, 'roof', roof, 1.3, 0.55, 1.1, dx, y0 + h + 1.0, -0.75);
      }
    }
    // chimney and smoke
    put(f, 'box', '#c9a48e', 0.6, 1.4, 0.6, -side * w * 0.3, y0 + h + rh * 0.6, -d * 0.6);
    put(f, 'box', '#8a6a58', 0.74, 0.12, 0.74, -side * w * 0.3, y0 + h + rh * 0.6 + 0.76, -d * 0.6);
    put(f, 'cyl', '#b8644a', 0.2, 0.3, 0.2, -side * w * 0.3, y0 + h + rh * 0.6 + 0.97, -d * 0.6);
    if (rnd() < 0.6) for (let k = 0; k < 3; k++) put(f, 'sphere', '#f4efe8', 0.22 + 0.08 * k, 0.2 + 0.07 * k, 0.22 + 0.08 * k, -side * w * 0.3 + 0.15 * k, y0 + h + rh * 0.6 + 1.35 + 0.45 * k, -d * 0.6);
    put(f, 'box', trim, 0.12, 0.12, d + 0.55, 0, y0 + h + (turned ? rh : rh), -d / 2);
    put(f, 'box', trim, w + 0.55, 0.1, 0.12, 0, y0 + h + 0.02, 0.27);
    // quoins on the front corner, trim bands
    for (let y = 0.5, k = 0; y < h - 0.3; y += 0.5, k++) put(f, 'box', '#f1e4d0', k % 2 ? 0.3 : 0.45, 0.24, 0.08, side * (w / 2 - 0.18), y0 + y, 0.04);
    for (let y = 3.28; y < h - 0.6; y += 1.9) put(f, 'box', trim, w + 0.06, 0.12, 0.1, 0, y0 + y, 0.02);
    shadow(f, w + 0.8, 1.2, 0, 0.4);
    shadow(f, 1.2, d + 0.6, side * (w / 2 + 0.4), -d / 2);
    // drainpipe
    const px = -side * (w / 2 - 0.12);
    put(f, 'cyl', '#6f625b', 0.1, h, 0.1, px, y0 + h / 2, 0.08);
    for (const y of [h * 0.3, h * 0.75]) put(f, 'box', '#6f625b', 0.18, 0.05, 0.12, px, y0 + y, 0.06);
    // upper windows on the front (+z) and the other street-facing side
    const floors = Math.max(1, Math.round((h - 3.4) / 1.9));
    let rows = 0;
    for (let k = 0; k < floors; k++) {
      const wy = 4.1 + 1.9 * k;
      if (wy + 0.9 > h - 0.3) break;
      rows += 1;
      for (const facade of ['front', 'side'] as const) {
        const width = facade === 'front' ? w : d;
        const count = Math.max(2, Math.floor(width / 1.5));
        for (let j = 0; j < count; j++) {
          const u = -0.43 * width + (0.86 * width * (j + 0.5)) / count;
          const g = facade === 'front'
            ? f.clone().multiply(new THREE.Matrix4().makeTranslation(u, 0, 0.02))
            : f.clone().multiply(new THREE.Matrix4().compose(new THREE.Vector3(side * (w / 2 + 0.02), 0, -d / 2 + u), new THREE.Quaternion().setFromAxisAngle(up, side * Math.PI / 2), new THREE.Vector3(1, 1, 1)));
          put(g, 'box', trim, 0.86, 1.12, 0.08, 0, y0 + wy, 0);
          if (rnd() < 0.55) {
            put(g, 'lit', rnd() < 0.5 ? '#ffe9b0' : '#ffd98a', 0.66, 0.92, 0.04, 0, y0 + wy, 0.03);
            put(g, 'box', '#f6ead6', 0.14, 0.9, 0.03, -0.24, y0 + wy, 0.05);
            put(g, 'box', '#f6ead6', 0.14, 0.9, 0.03, 0.24, y0 + wy, 0.05);
          } else put(g, 'glass', '#8fa3b0', 0.66, 0.92, 0.04, 0, y0 + wy, 0.03);
          if (facade === 'front' && k > 0 && j === Math.floor(count / 2) && rnd() < 0.5) {
            put(g, 'box', trim, 1.3, 0.1, 0.5, 0, y0 + wy - 0.55, 0.25);
            for (let r = 0; r < 5; r++) put(g, 'box', '#4a3f3c', 0.04, 0.4, 0.04, -0.6 + r * 0.3, y0 + wy - 0.3, 0.48);
          }
          put(g, 'box', trim, 1.0, 0.08, 0.16, 0, y0 + wy - 0.6, 0.06);
          if (rnd() < 0.5) put(g, 'arch', trim, 0.96, 0.3, 0.1, 0, y0 + wy + 0.56, 0.02);
          else {
            put(g, 'box', trim, 1.0, 0.14, 0.1, 0, y0 + wy + 0.62, 0.03);
            put(g, 'box', '#e9dcc6', 0.14, 0.2, 0.12, 0, y0 + wy + 0.62, 0.05);
          }
          for (const s of [-1, 1]) put(g, 'box', accent, 0.26, 1.0, 0.05, s * 0.6, y0 + wy, 0.04);
          if (rnd() < 0.3) {
            put(g, 'box', '#8a6a58', 0.8, 0.18, 0.2, 0, y0 + wy - 0.72, 0.12);
            for (let b = 0; b < 4; b++) put(g, 'sphere', pick(flowers), 0.08, 0.07, 0.08, -0.3 + b * 0.2, y0 + wy - 0.6, 0.14);
          }
        }
      }
    }
    if (rows >= 2 && rnd() < 0.4) {
      put(f, 'box', wall, 1.6, 1.5, 0.6, 0, y0 + 4.1 + 0.5, 0.3);
      put(f, 'lit', '#ffe9b0', 1.3, 1.0, 0.04, 0, y0 + 4.6, 0.62);
      put(f, 'roof', roof, 1.8, 0.5, 0.7, 0, y0 + 5.35, 0.3);
    }
    // the shop front at street level
    const lit = rnd() < 0.7;
    put(f, lit ? 'lit' : 'glass', lit ? '#ffe6a8' : '#8fa3b0', w * 0.42, 1.5, 0.04, w * 0.12, y0 + 1.35, 0.04);
    for (let m = 1; m <= 3; m++) put(f, 'box', trim, 0.06, 1.5, 0.08, w * 0.12 - w * 0.21 + (m * w * 0.42) / 4, y0 + 1.35, 0.06);
    put(f, 'box', trim, w * 0.44, 0.08, 0.08, w * 0.12, y0 + 1.8, 0.06);
    put(f, 'box', trim, w * 0.46, 0.1, 0.26, w * 0.12, y0 + 0.56, 0.12);
    for (let g = 0; g < 4; g++) put(f, 'box', pick(accents), 0.2, 0.22, 0.16, w * 0.12 - w * 0.15 + g * w * 0.1, y0 + 0.72, -0.1);
    const dx = -w * 0.3;
    put(f, 'box', accent, 0.9, 2.0, 0.08, dx, y0 + 1.0, 0.04);
    put(f, 'arch', '#ffe6a8', 0.8, 0.3, 0.06, dx, y0 + 2.05, 0.05);
    put(f, 'sphere', '#f2d58a', 0.05, 0.05, 0.05, dx + 0.3, y0 + 1.0, 0.1);
    put(f, 'box', '#c2b5a8', 1.1, 0.12, 0.4, dx, y0 + 0.06, 0.22);
    put(f, 'lit', '#fff0c4', 0.16, 0.2, 0.16, dx + 0.62, y0 + 2.2, 0.16);
    put(f, 'box', accent, w * 0.8, 0.5, 0.1, 0, y0 + 2.75, 0.06);
    put(f, 'box', trim, w * 0.5, 0.3, 0.04, 0, y0 + 2.75, 0.12);
    put(f, 'box', '#4a3f3c', 0.05, 0.05, 0.5, side * (w / 2 - 0.4), y0 + 3.2, 0.3);
    put(f, 'box', accent, 0.05, 0.45, 0.6, side * (w / 2 - 0.4), y0 + 2.9, 0.45);
    put(f, 'stripe', accent, w * 0.7, 0.05, 1.1, 0, y0 + 2.35, 0.5, 0.42);
    if (rnd() < 0.3) {
      const greens = ['#6f9a5a', '#86ab62'];
      for (let i = 0; i < 26; i++) put(f, 'leafy', greens[i % 2]!, 0.28, 0.28, 0.2, side * (w / 2 + 0.05), y0 + 0.4 + (i / 26) * (h - 1), -0.4 - ((i * 7) % 5) * 0.5);
    }
    // pavement
    put(f, 'box', '#d8ccc0', w + 0.12, 0.12, 0.3, 0, y0 + 0.06, 1.6);
    put(f, 'box', '#c2b5a8', w, 0.06, 1.4, 0, y0 + 0.03, 0.8);
    for (let x = -w / 2 + 1.1; x < w / 2; x += 1.1) put(f, 'box', '#b9ab9e', 0.03, 0.062, 1.4, x, y0 + 0.031, 0.8);
    // people at the shop front
    for (let k = 0; k < 2; k++) {
      if (rnd() < 0.55) {
        const x = (rnd() - 0.5) * w * 0.8;
        const pose = pick(['look', 'phone', 'idle']);
        const yaw = pose === 'look' ? Math.PI : Math.PI / 2 + 0.3;
        standing(f, x, 0.9, yaw, pose);
      } else if (input.characters) {
        standing(f, (k === 0 ? -0.25 : 0.25) * w, 1.05, Math.PI / 2 + 0.3, k === 0 ? 'phone' : 'idle');
      }
    }
    // street furniture
    const p = rnd();
    const fx = side * w * 0.32;
    if (p < 0.34) {
      put(f, 'cyl', '#f1e4d0', 0.7, 0.05, 0.7, fx, y0 + 0.72, 1.0);
      put(f, 'cyl', '#4a3f3c', 0.06, 0.72, 0.06, fx, y0 + 0.36, 1.0);
      for (const s of [-1, 1]) put(f, 'box', '#4a3f3c', 0.34, 0.44, 0.34, fx + s * 0.55, y0 + 0.22, 1.0);
      put(f, 'cyl', '#4a3f3c', 0.04, 2.0, 0.04, fx, y0 + 1.0, 1.0);
      put(f, 'cone', accent, 1.6, 0.45, 1.6, fx, y0 + 2.1, 1.0);
    } else if (p < 0.62) {
      put(f, 'box', '#c98f63', 1.4, 0.08, 0.4, fx, y0 + 0.45, 1.1);
      put(f, 'box', '#c98f63', 1.4, 0.3, 0.06, fx, y0 + 0.7, 0.92);
      for (const s of [-1, 1]) {
        put(f, 'box', '#b9a898', 0.4, 0.45, 0.4, fx + s * 1.0, y0 + 0.22, 1.1);
        put(f, 'sphere', '#7a9a6a', 0.24, 0.2, 0.24, fx + s * 1.0, y0 + 0.5, 1.1);
      }
    } else if (p < 0.8) {
      put(f, 'cyl', '#c4453c', 0.44, 1.1, 0.44, fx, y0 + 0.55, 1.2);
      put(f, 'sphere', '#c4453c', 0.22, 0.1, 0.22, fx, y0 + 1.1, 1.2);
      for (let b = 0; b < 3; b++) put(f, 'cyl', '#4a3f3c', 0.14, 0.6, 0.14, fx - 1 + b * 0.5, y0 + 0.3, 1.55);
    } else {
      put(f, 'box', '#4a3f3c', 0.6, 0.9, 0.05, fx, y0 + 0.45, 1.1, 0.2);
      for (const s of [-1, 1]) {
        put(f, 'cyl', '#b9a898', 0.4, 0.35, 0.4, fx + s * 0.8, y0 + 0.17, 1.1);
        put(f, 'sphere', pick(flowers), 0.2, 0.16, 0.2, fx + s * 0.8, y0 + 0.4, 1.1);
      }
    }
  }

  function standing(f: THREE.Matrix4, x: number, out: number, yaw: number, pose: string) {
    if (input.characters) {
      const p = new THREE.Vector3(x, ground, out).applyMatrix4(f);
      const q = new THREE.Quaternion().setFromRotationMatrix(new THREE.Matrix4().extractRotation(f));
      const base = new THREE.Euler().setFromQuaternion(q, 'YXZ').y;
      plan.spots.push({ x: p.x, y: ground, z: p.z, yaw: base + yaw, pose });
    } else blockPerson(f, x, out, yaw);
  }

  // ---- street trees, lamps and bunting ----
  const tree = (x: number, z: number) => {
    if (input.tree) {
      plan.models.push({ name: 'tree', x, z, yaw: rnd() * Math.PI * 2, scale: 0.9 + 0.3 * rnd(), fit: 'height', kind: 'tree' });
      shadow(world, 3.2, 2.5, x, z);
      return;
    }
    put(world, 'cyl', '#b9a898', 0.9, 0.5, 0.9, x, ground + 0.25, z);
    put(world, 'cyl', '#7a5a44', 0.8, 0.04, 0.8, x, ground + 0.5, z);
    put(world, 'cyl', '#8a5a40', 0.22, 1.4, 0.22, x, ground + 1.2, z);
    put(world, 'cyl', '#8a5a40', 0.16, 1.0, 0.16, x, ground + 2.3, z);
    const s = 1.05 + 0.3 * rnd();
    const set = rnd() < 0.5 ? ['#7fa672', '#74996e', '#89ae7c'] : ['#6f9a5a', '#86ab62', '#5f8a4f'];
    const cy = ground + 2.6 + s * 0.6;
    put(world, 'leafy', set[0]!, s, s, s, x, cy, z);
    const start = rnd() * Math.PI * 2;
    for (let n = 0; n < 70; n++) {
      const yy = 1 - (2 * (n + 0.5)) / 70;
      const r = Math.sqrt(Math.max(0, 1 - yy * yy));
      const a = 2.39996 * n + start;
      const size = s * (0.27 + 0.012 * ((7 * n) % 5));
      put(world, 'sphere', set[n % 3]!, size, size, size, x + 0.74 * s * r * Math.cos(a), cy + 0.74 * s * yy, z + 0.74 * s * r * Math.sin(a));
    }
    for (const y of [0.8, 1.6]) put(world, 'cyl', '#6f4a36', 0.26, 0.05, 0.26, x, ground + y, z);
    put(world, 'box', '#5a524c', 1.0, 0.03, 1.0, x, ground + 0.015, z);
  };
  const lamp = (x: number, z: number) => {
    if (input.lamp) plan.models.push({ name: 'lamp', x, z, yaw: 0, scale: 1, fit: 'height', kind: 'lamp' });
    else {
      put(world, 'cyl', '#4a3f3c', 0.12, 3.0, 0.12, x, ground + 1.5, z);
      put(world, 'lit', '#fff0c4', 0.34, 0.44, 0.34, x, ground + 3.2, z);
      put(world, 'cone', '#4a3f3c', 0.5, 0.3, 0.5, x, ground + 3.57, z);
      for (const s of [-1, 1]) {
        put(world, 'box', '#4a3f3c', 0.5, 0.04, 0.04, x + s * 0.25, ground + 2.5, z);
        put(world, 'sphere', pick(flowers), 0.2, 0.16, 0.2, x + s * 0.5, ground + 2.35, z);
      }
    }
    shadow(world, 1.0, 1.0, x, z);
  };
  const bunting = (ax: number, az: number, bx: number, bz: number) => {
    const length = Math.hypot(bx - ax, bz - az);
    const count = Math.floor(length / 0.42);
    const yaw = Math.atan2(bx - ax, bz - az);
    const colours = input.village ? villageBunting : [...accents, '#fbf1e1'];
    for (let i = 0; i <= count; i++) {
      const t = i / Math.max(1, count);
      const y = ground + 2.6 + 0.62 - 0.34 * Math.sin(Math.PI * t);
      const x = ax + (bx - ax) * t, z = az + (bz - az) * t;
      put(world, 'box', '#5a4640', 0.02, 0.02, 0.43, x, y + 0.02, z, 0, yaw);
      if (i < count) put(world, 'arch', pick(colours), 0.3, 0.52, 0.02, x, y, z, Math.PI, yaw + Math.PI / 2);
    }
  };
  for (let e = -12; e < 30; e += 6.5) {
    tree(e + 2 * rnd(), -4.2);
    lamp(e + 3.2, -4);
    if (e + 9.7 < 30) bunting(e + 3.2, -4, e + 9.7, -4);
  }
  for (let e = -2; e < 26; e += 6.5) {
    tree(-7.6, e + 2 * rnd());
    lamp(-7.4, e + 3.2);
    if (e + 9.7 < 26) bunting(-7.4, e + 3.2, -7.4, e + 9.7);
  }

  // ---- parked vans (soft clay) ----
  if (!input.village) {
    for (const [x, z, colour] of [[9.5, -2.45, '#e8c26a'], [21, -2.45, '#9fc3bb']] as const) {
      const y = ground + 0.3;
      put(world, 'box', colour, 2.3, 0.86, 1.06, x - 0.3, y + 0.43 + 0.1, z);
      put(world, 'box', colour, 0.9, 0.62, 1.02, x + 1.3, y + 0.31 + 0.1, z);
      put(world, 'box', colour, 2.2, 0.06, 1.0, x - 0.3, y + 0.98, z);
      put(world, 'glass', '#8fa3b0', 0.04, 0.36, 0.9, x + 1.76, y + 0.55, z);
      put(world, 'box', '#fbf1e1', 1.5, 0.5, 0.02, x - 0.3, y + 0.56, z + 0.54);
      put(world, 'lit', '#fff0c4', 0.04, 0.1, 0.16, x + 1.76, y + 0.25, z + 0.36);
      put(world, 'box', '#3a3338', 3.0, 0.14, 0.9, x, y + 0.07, z);
      for (const wx of [-1, 1.1]) for (const s of [-1, 1]) {
        put(world, 'cyl', '#3a3338', 0.5, 0.18, 0.5, x + wx, ground + 0.25, z + s * 0.5, Math.PI / 2);
        put(world, 'cyl', '#cfc6bb', 0.22, 0.2, 0.22, x + wx, ground + 0.25, z + s * 0.5, Math.PI / 2);
      }
      shadow(world, 3.9, 1.9, x, z);
    }
  }

  // ---- drain covers ----
  const [outer, inner] = input.village ? ['#7c6a4c', '#5f523c'] : ['#6f665f', '#5a524c'];
  for (const [x, z] of [[4, -2.2], [15.5, -2.6], [-6, 6], [-6.1, 17]] as const) {
    put(world, 'box', outer, 0.74, 0.02, 0.74, x, ground + 0.01, z);
    put(world, 'box', inner, 0.5, 0.025, 0.5, x, ground + 0.012, z);
    put(world, 'box', outer, 0.5, 0.03, 0.05, x, ground + 0.014, z);
    put(world, 'box', outer, 0.05, 0.03, 0.5, x, ground + 0.014, z);
  }
  return plan;
}

/** The world box of one copy of a unit shape (centred on the origin, unit size). */
export function copyBox(copy: Copy, kind: ShapeKind): THREE.Box3 {
  const box = kind === 'roof' ? new THREE.Box3(new THREE.Vector3(-0.5, 0, -0.5), new THREE.Vector3(0.5, 1, 0.5))
    : kind === 'sphere' || kind === 'leafy' ? new THREE.Box3(new THREE.Vector3(-1, -1, -1), new THREE.Vector3(1, 1, 1))
      : new THREE.Box3(new THREE.Vector3(-0.5, -0.5, -0.5), new THREE.Vector3(0.5, 0.5, 0.5));
  return box.applyMatrix4(copy.matrix);
}

/** Shop-front spots clear of every solid copy, nearest to (7, 5.5) first, at most six. */
export function clearSpots(plan: TownPlan): Spot[] {
  const solid: ShapeKind[] = ['box', 'round', 'cyl', 'cone', 'arch', 'sphere', 'leafy', 'lit', 'glass'];
  const boxes = solid.flatMap((k) => plan.copies[k].map((c) => copyBox(c, k)));
  const clear = plan.spots.filter((s) => boxes.every((b) => b.max.y <= s.y + 0.08 || b.min.y >= s.y + 1.6
    || s.x <= b.min.x - 0.38 || s.x >= b.max.x + 0.38 || s.z <= b.min.z - 0.38 || s.z >= b.max.z + 0.38));
  return clear.sort((a, b) => Math.hypot(a.x - 7, a.z - 5.5) - Math.hypot(b.x - 7, b.z - 5.5)).slice(0, 6);
}
