// The room itself: plinth, floor, walls with the window and door openings, skirting and the
// rugs, in soft clay or in the village's plaster and timber.
import * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { makeCanvas, roundedRect } from '../kit/canvas';
import { paintedBox } from '../kit/paintedShapes';
import { paintedMaterial } from '../kit/materials';
import { box, placed, timberPosts, timberPostSize } from '../kit/primitives';
import { seededRandom } from '../kit/seededRandom';
import { doorZ } from '../layout/layoutTables';
import { addLooseThing } from './looseRegistry';
import type { RoomColours } from './roomColours';
import { storePalette, type SceneStore } from './sceneStore';
import type { LayoutState } from '../layout/layoutState';

export const wallHeight = 3.2;
export const wallThickness = 0.3;
export const windowSpan = { z0: 4.9, z1: 7.5, sill: 0.75, head: 2.45 } as const;
export const doorSpan = { z0: doorZ - 0.85, z1: doorZ + 0.85, head: 2.45 } as const;

/** The painted floor boards, made once per colour and stage. */
export function boardsTexture(cache: StageCache, colour: string): THREE.CanvasTexture {
  return cache.keep(`boards/${colour}`, () => paintBoards(colour));
}

function paintBoards(colour: string): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(1024, 1024);
  const random = seededRandom(23);
  const base = new THREE.Color(colour);
  const tone = (k: number) => `#${base.clone().offsetHSL(0, 0, k).getHexString()}`;
  ctx.fillStyle = colour;
  ctx.fillRect(0, 0, 1024, 1024);
  for (let row = 0; row < 16; row++) {
    let x = -Math.floor(random() * 300);
    while (x < 1024) {
      const length = 260 + random() * 240;
      ctx.fillStyle = tone((random() - 0.5) * 0.05);
      ctx.fillRect(x + 2, row * 64 + 2, length - 4, 60);
      ctx.strokeStyle = tone(-0.05);
      ctx.lineWidth = 1.2;
      for (let g = 0; g < 3; g++) {
        const y = row * 64 + 12 + random() * 40;
        ctx.beginPath();
        ctx.moveTo(x + 10, y);
        ctx.bezierCurveTo(x + length * 0.3, y + 4, x + length * 0.6, y - 4, x + length - 10, y + 1);
        ctx.stroke();
      }
      ctx.fillStyle = tone(-0.12);
      ctx.fillRect(x, row * 64, 2, 64);
      ctx.fillStyle = tone(0.06);
      ctx.fillRect(x + 2, row * 64 + 1, length - 4, 2);
      x += length;
    }
    ctx.fillStyle = tone(-0.14);
    ctx.fillRect(0, row * 64, 1024, 2);
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  texture.wrapS = THREE.RepeatWrapping;
  texture.wrapT = THREE.RepeatWrapping;
  texture.anisotropy = 8;
  return texture;
}

function canvasMaterial(canvas: HTMLCanvasElement | OffscreenCanvas): THREE.MeshStandardMaterial {
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return new THREE.MeshStandardMaterial({ map: texture, roughness: 1, metalness: 0 });
}

function speckle(ctx: ReturnType<typeof makeCanvas>['ctx'], w: number, h: number, seed: number): void {
  const random = seededRandom(seed);
  for (let k = 0; k < 2600; k++) {
    ctx.fillStyle = random() < 0.5 ? 'rgba(255,255,255,0.07)' : 'rgba(0,0,0,0.06)';
    ctx.fillRect(random() * w, random() * h, 2, 2);
  }
}

/** A round rug of rings. */
function roundRug(diameter: number, rings: readonly string[]): THREE.Mesh {
  const { canvas, ctx } = makeCanvas(256, 256);
  rings.forEach((colour, i) => {
    const r = 125 * (1 - i / rings.length);
    ctx.fillStyle = colour;
    ctx.beginPath();
    ctx.arc(128, 128, r, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = 'rgba(255,255,255,0.35)';
    ctx.setLineDash([6, 5]);
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.arc(128, 128, Math.max(1, r - 5), 0, Math.PI * 2);
    ctx.stroke();
  });
  speckle(ctx, 256, 256, 5);
  const mesh = new THREE.Mesh(new THREE.CircleGeometry(diameter / 2, 48), canvasMaterial(canvas));
  mesh.material.transparent = true;
  return mesh;
}

/** A rectangular rug with a border and an optional text along it. */
function fieldRug(w: number, d: number, field: string, border: string, text: string | null): THREE.Mesh {
  const cw = 256;
  const ch = Math.round((256 * d) / w);
  const { canvas, ctx } = makeCanvas(cw, ch);
  ctx.fillStyle = field;
  roundedRect(ctx, 0, 0, cw, ch, 18);
  ctx.fill();
  ctx.strokeStyle = border;
  ctx.lineWidth = 6;
  roundedRect(ctx, 14, 14, cw - 28, ch - 28, 12);
  ctx.stroke();
  if (text) {
    let size = Math.min(76.8, 0.3 * ch);
    ctx.fillStyle = border;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    do {
      ctx.font = `700 ${size}px 'Plus Jakarta Sans', system-ui, sans-serif`;
      size -= 2;
    } while (ctx.measureText(text).width > cw - 48 && size > 8);
    ctx.fillText(text, cw / 2, ch / 2);
  }
  speckle(ctx, cw, ch, 9);
  const mesh = new THREE.Mesh(new THREE.PlaneGeometry(w, d), canvasMaterial(canvas));
  mesh.material.transparent = true;
  return mesh;
}

/** The bare host of a store address: no scheme, no leading www, no path. */
export function bareHost(domain: string | null | undefined): string | null {
  if (typeof domain !== 'string' || !domain.trim()) return null;
  const host = domain.trim().replace(/^[a-z][a-z0-9+.-]*:\/\//i, '').replace(/^www\./i, '').split(/[/?#]/)[0] ?? '';
  return host || null;
}

function lay(rug: THREE.Mesh, x: number, z: number, y = 0.016): THREE.Mesh {
  rug.rotation.x = -Math.PI / 2;
  rug.position.set(x, y, z);
  rug.receiveShadow = true;
  return rug;
}

export function addRugs(layout: LayoutState, root: THREE.Group, store: SceneStore, village: boolean): void {
  const p = storePalette(store);
  const rings = p
    ? [p.base, '#f0dcc0', p.light, '#f0dcc0', p.dark]
    : village ? ['#c46a4a', '#f0dcc0', '#3f8f8a', '#f0dcc0', '#d9a23a'] : ['#c9705a', '#f0dcc0', '#7fa39a', '#f0dcc0', '#d9a25a'];
  root.add(addLooseThing(layout, () => lay(roundRug(4.4, rings), 7.5, 5.2), 'rug-round', 'floor', 'Round rug'));
  const doorMat = () => {
    const mat = fieldRug(1.5, 2.2, p?.dark ?? '#5a4a46', '#f0dcc0', bareHost(store.domain) ?? store.name);
    mat.rotation.z = Math.PI / 2;
    return lay(mat, 1.15, doorZ, 0.018);
  };
  root.add(addLooseThing(layout, doorMat, 'mat-hello', 'floor', 'Door mat'));
  root.add(addLooseThing(layout, () => lay(fieldRug(2.6, 1.1, p?.base ?? '#3f8f8a', '#f0dcc0', null), 12.2, 3.75), 'rug-counter', 'floor', 'Counter runner'));
}

function floorAndPlinth(cache: StageCache, root: THREE.Group, w: number, d: number, c: RoomColours, village: boolean): void {
  const plinth = village ? paintedBox(cache, w + 8.3, 0.55, d + 0.9, 'stone', 0.02) : box(cache, w + 8.3, 0.55, d + 0.9, c.base, 0.04);
  plinth.position.set(w / 2, -0.34, d / 2 + 0.1);
  plinth.receiveShadow = true;
  const slab = box(cache, w + 0.1, 0.1, d + 0.1, c.floor, 0.02);
  slab.position.set(w / 2, -0.05, d / 2);
  root.add(plinth, slab);
  for (const x of [-1.95, w + 2.05]) {
    const side = village ? paintedBox(cache, 3.7, 0.06, d, 'stoneDark', 0.01) : box(cache, 3.7, 0.06, d, '#bdb8ba', 0.02);
    side.position.set(x, -0.02, d / 2);
    side.receiveShadow = true;
    root.add(side);
  }
  let boards: THREE.Mesh;
  if (village) {
    boards = new THREE.Mesh(new THREE.PlaneGeometry(w - 0.1, d - 0.1), paintedMaterial(cache, 'planks'));
    const uv = boards.geometry.getAttribute('uv') as THREE.BufferAttribute;
    for (let i = 0; i < uv.count; i++) uv.setXY(i, uv.getX(i) * (w / 2.5), uv.getY(i) * (d / 2.5));
  } else {
    const texture = boardsTexture(cache, c.boards ?? c.floor).clone();
    texture.needsUpdate = true;
    texture.repeat.set(w / 5.6, d / 5.6);
    boards = new THREE.Mesh(new THREE.PlaneGeometry(w - 0.1, d - 0.1), new THREE.MeshStandardMaterial({ map: texture, roughness: 0.9 }));
  }
  boards.rotation.x = -Math.PI / 2;
  boards.position.set(w / 2, 0.012, d / 2);
  boards.receiveShadow = true;
  root.add(boards);
}

type WallMaker = (w: number, h: number, d: number) => THREE.Mesh;

/** The left wall in pieces around the window and the door. */
function leftWall(root: THREE.Group, d: number, make: WallMaker): void {
  const x = -wallThickness / 2;
  const piece = (z0: number, z1: number, y0: number, y1: number) => {
    if (z1 - z0 <= 0 || y1 - y0 <= 0) return;
    const m = make(wallThickness, y1 - y0, z1 - z0);
    m.position.set(x, (y0 + y1) / 2, (z0 + z1) / 2);
    m.castShadow = true;
    m.receiveShadow = true;
    root.add(m);
  };
  piece(0, windowSpan.z0, 0, wallHeight);
  piece(windowSpan.z0, windowSpan.z1, 0, windowSpan.sill);
  piece(windowSpan.z0, windowSpan.z1, windowSpan.head, wallHeight);
  piece(windowSpan.z1, doorSpan.z0, 0, wallHeight);
  piece(doorSpan.z0, doorSpan.z1, doorSpan.head, wallHeight);
  piece(doorSpan.z1, d, 0, wallHeight);
}

function backWall(root: THREE.Group, w: number, make: WallMaker): void {
  const m = make(w + wallThickness, wallHeight, wallThickness);
  m.position.set(w / 2 - wallThickness / 2, wallHeight / 2, -wallThickness / 2);
  m.castShadow = true;
  m.receiveShadow = true;
  root.add(m);
}

function glass(root: THREE.Group): void {
  const pane = new THREE.Mesh(
    new THREE.PlaneGeometry(1.7, 2.6),
    new THREE.MeshStandardMaterial({ color: '#e6f2f3', transparent: true, opacity: 0.4, roughness: 0.1, depthWrite: false, side: THREE.DoubleSide }),
  );
  pane.rotation.y = Math.PI / 2;
  pane.rotation.z = Math.PI / 2;
  pane.position.set(-0.15, (windowSpan.sill + windowSpan.head) / 2, (windowSpan.z0 + windowSpan.z1) / 2);
  root.add(pane);
}

function softClayTrim(cache: StageCache, root: THREE.Group, w: number, d: number): void {
  const skirting = (sx: number, sz: number, x: number, z: number) => root.add(placed(box(cache, sx, 0.2, sz, '#b9785f', 0.02), x, 0.1, z));
  skirting(w, 0.06, w / 2, 0.03);
  skirting(0.06, doorSpan.z0, 0.03, doorSpan.z0 / 2);
  skirting(0.06, d - doorSpan.z1, 0.03, (doorSpan.z1 + d) / 2);
  root.add(placed(box(cache, w + 0.34, 0.06, 0.36, '#f7ead8', 0.02), w / 2 - 0.15, 3.23, -0.15));
  root.add(placed(box(cache, 0.36, 0.06, d + 0.04, '#f7ead8', 0.02), -0.15, 3.23, d / 2));
  root.add(placed(box(cache, 0.4, 0.06, windowSpan.z1 - windowSpan.z0 + 0.1, '#f7ead8', 0.02), -0.15, 0.76, (windowSpan.z0 + windowSpan.z1) / 2));
  root.add(placed(box(cache, 0.34, 0.06, windowSpan.z1 - windowSpan.z0, '#f7ead8', 0.02), -0.15, 2.44, (windowSpan.z0 + windowSpan.z1) / 2));
  for (const z of [4.94, 6.2, 7.46]) root.add(placed(box(cache, 0.1, windowSpan.head - windowSpan.sill, 0.06, '#f7ead8', 0.02), -0.15, (windowSpan.sill + windowSpan.head) / 2, z));
  root.add(placed(box(cache, 0.36, 0.06, doorSpan.z1 - doorSpan.z0 + 0.1, '#f7ead8', 0.02), -0.15, 2.47, doorZ));
  for (const z of [doorSpan.z0, doorSpan.z1]) root.add(placed(box(cache, 0.34, 2.45, 0.08, '#a9adb3', 0.02), -0.15, 1.225, z));
}

function villageTimber(cache: StageCache, root: THREE.Group, w: number, d: number): void {
  const timber = (sx: number, sy: number, sz: number, x: number, y: number, z: number) => {
    const m = paintedBox(cache, sx, sy, sz, 'timber', 0.015);
    m.position.set(x, y, z);
    m.castShadow = true;
    root.add(m);
  };
  // Wainscot rail and top beams along both walls.
  timber(w, 0.08, 0.05, w / 2, 1.11, 0.02);
  timber(0.05, 0.08, doorSpan.z0 - 0.1, 0.02, 1.11, doorSpan.z0 / 2);
  timber(w + 0.3, 0.2, 0.34, w / 2 - 0.15, wallHeight - 0.1, -0.15);
  timber(0.34, 0.2, d, -0.15, wallHeight - 0.1, d / 2);
  const { back, left } = timberPosts(w, d);
  for (const x of back) timber(timberPostSize.w, wallHeight, timberPostSize.d, x, wallHeight / 2, 0.03);
  for (const z of left) timber(timberPostSize.d, wallHeight, timberPostSize.w, 0.03, wallHeight / 2, z);
  timber(0.2, wallHeight, 0.2, 0.02, wallHeight / 2, 0.02);
  // Window and door frames.
  timber(0.4, 0.1, 2.86, -0.1, windowSpan.sill, (windowSpan.z0 + windowSpan.z1) / 2);
  timber(0.36, 0.1, windowSpan.z1 - windowSpan.z0, -0.15, windowSpan.head, (windowSpan.z0 + windowSpan.z1) / 2);
  timber(0.1, windowSpan.head - windowSpan.sill, 0.1, -0.15, (windowSpan.sill + windowSpan.head) / 2, 6.2);
  timber(0.1, 0.06, windowSpan.z1 - windowSpan.z0, -0.15, 1.6, 6.2);
  for (const z of [windowSpan.z0, windowSpan.z1]) timber(0.36, windowSpan.head - windowSpan.sill, 0.1, -0.15, (windowSpan.sill + windowSpan.head) / 2, z);
  timber(0.38, 0.14, doorSpan.z1 - doorSpan.z0 + 0.2, -0.15, doorSpan.head, doorZ);
  for (const z of [doorSpan.z0 - 0.05, doorSpan.z1 + 0.05]) timber(0.38, doorSpan.head, 0.12, -0.15, doorSpan.head / 2, z);
}

export function buildRoomShell(layout: LayoutState, cache: StageCache, root: THREE.Group, w: number, d: number, c: RoomColours, store: SceneStore, village: boolean): void {
  floorAndPlinth(cache, root, w, d, c, village);
  addRugs(layout, root, store, village);
  if (village) {
    const plaster: WallMaker = (sx, sy, sz) => paintedBox(cache, sx, sy, sz, 'plaster', 0.01);
    backWall(root, w, plaster);
    leftWall(root, d, plaster);
    // The wainscot below the rail in the wall's own colours.
    root.add(placed(box(cache, w, 0.92, 0.04, c.wallBack, 0.01), w / 2, 0.46, 0.01));
    root.add(placed(box(cache, 0.04, 0.92, doorSpan.z0 - 0.1, c.wallLeft, 0.01), 0.01, 0.46, doorSpan.z0 / 2));
    villageTimber(cache, root, w, d);
  } else {
    backWall(root, w, (sx, sy, sz) => box(cache, sx, sy, sz, c.wallBack, 0.02));
    leftWall(root, d, (sx, sy, sz) => box(cache, sx, sy, sz, c.wallLeft, 0.02));
    softClayTrim(cache, root, w, d);
  }
  glass(root);
}
