// What hangs on and stands by the walls: the dado, the framed pictures, the clock, the wall
// shelf, the umbrella stand and shoe boxes, the threshold, the store sign and the window box.
import * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { makeCanvas, roundedRect } from '../kit/canvas';
import { iconUrl } from '../kit/looks';
import { brassMaterial } from '../kit/materials';
import { ball, box, cylinder, group, placed } from '../kit/primitives';
import { isolate } from '../../ui/bidi';
import { isRemoved } from '../layout';
import { doorZ } from '../layout/layoutTables';
import { addLooseThing } from './looseRegistry';
import type { RoomColours } from './roomColours';
import { doorSpan, windowSpan } from './roomShell';
import { storePalette, type SceneStore } from './sceneStore';
import type { LayoutState } from '../layout/layoutState';

export interface FramedPicture {
  id: string;
  mesh: THREE.Mesh;
  w: number;
  h: number;
}

type Props = ReadonlyMap<string, THREE.Object3D>;
const cloneOf = (props: Props, name: string) => props.get(name)?.clone() ?? null;

function dado(cache: StageCache, root: THREE.Group, w: number, d: number, c: RoomColours): void {
  const back = (x0: number, x1: number) => {
    root.add(placed(box(cache, x1 - x0, 0.86, 0.04, c.dadoBack ?? c.wallBack, 0.01), (x0 + x1) / 2, 0.43, 0.02));
    root.add(placed(box(cache, x1 - x0, 0.06, 0.07, c.battenBack ?? c.wallBack, 0.02), (x0 + x1) / 2, 1.08, 0.03));
    for (let x = Math.ceil(x0); x < x1; x++) root.add(placed(box(cache, 0.05, 0.86, 0.06, c.battenBack ?? c.wallBack, 0.01), x, 0.43, 0.04));
  };
  const left = (z0: number, z1: number) => {
    if (z1 <= z0) return;
    root.add(placed(box(cache, 0.04, 0.86, z1 - z0, c.dadoLeft ?? c.wallLeft, 0.01), 0.02, 0.43, (z0 + z1) / 2));
    root.add(placed(box(cache, 0.07, 0.06, z1 - z0, c.battenLeft ?? c.wallLeft, 0.02), 0.03, 1.08, (z0 + z1) / 2));
    for (let z = Math.ceil(z0); z < z1; z++) root.add(placed(box(cache, 0.06, 0.86, 0.05, c.battenLeft ?? c.wallLeft, 0.01), 0.04, 0.43, z));
  };
  back(0, w);
  left(0, windowSpan.z0);
  left(windowSpan.z1, doorSpan.z0);
  left(doorSpan.z1, d);
}

const loader = new THREE.TextureLoader();

function pictures(layout: LayoutState, cache: StageCache, root: THREE.Group, out: FramedPicture[]): void {
  const frames = [
    { id: 'picture-1', x: 5.9, w: 0.86, mat: '#fbeee0', kind: 'wishlist' },
    { id: 'picture-2', x: 7.5, w: 1, mat: '#eef3ea', kind: 'collection' },
    { id: 'picture-3', x: 9.1, w: 0.86, mat: '#fbeee0', kind: 'best_sellers' },
  ];
  for (const s of frames) {
    if (isRemoved(layout, s.id)) continue;
    const h = 0.72;
    const frame = group(placed(box(cache, s.w + 0.1, h + 0.1, 0.05, '#b98258', 0.02), 0, 0, 0), placed(box(cache, s.w - 0.02, h - 0.02, 0.02, s.mat, 0.005), 0, 0, 0.03));
    const picture = new THREE.Mesh(new THREE.PlaneGeometry(s.w * 0.62, h * 0.62), new THREE.MeshBasicMaterial({ transparent: true }));
    picture.position.z = 0.045;
    // Until a product fills the frame it shows the kind's icon (only where pictures can load).
    if (typeof document !== 'undefined') loader.load(iconUrl(s.kind, layout.look), (texture) => {
      texture.colorSpace = THREE.SRGBColorSpace;
      (picture.material as THREE.MeshBasicMaterial).map = texture;
      (picture.material as THREE.MeshBasicMaterial).needsUpdate = true;
    }, undefined, () => {});
    frame.add(picture);
    const pin = new THREE.Mesh(new THREE.SphereGeometry(0.025, 8, 8), brassMaterial(cache));
    pin.position.set(0, h / 2 + 0.25, 0.01);
    frame.add(pin);
    frame.position.set(s.x, 2.28, 0.06);
    const holder = addLooseThing(layout, frame, s.id, 'back', 'Framed picture');
    root.add(holder);
    if (holder.visible) out.push({ id: s.id, mesh: picture, w: s.w, h });
  }
}

function clock(cache: StageCache, props: Props): THREE.Object3D {
  const model = cloneOf(props, 'clock');
  if (model) {
    model.rotation.y = Math.PI / 2;
    return placed(model, 0.08, 2.06, 0.85);
  }
  const face = group(placed(cylinder(cache, 0.3, 0.3, 0.05, '#fffaf2'), 0, 0, 0));
  face.children[0]!.rotation.x = Math.PI / 2;
  for (let k = 0; k < 12; k++) {
    const a = (k / 12) * Math.PI * 2;
    face.add(placed(box(cache, 0.02, 0.05, 0.01, '#3a3338', 0.003), Math.sin(a) * 0.24, Math.cos(a) * 0.24, 0.03));
  }
  const hour = placed(box(cache, 0.025, 0.14, 0.01, '#3a3338', 0.004), 0, 0.06, 0.04);
  const minute = placed(box(cache, 0.02, 0.2, 0.01, '#3a3338', 0.004), 0.06, 0.02, 0.045);
  minute.rotation.z = -1.2;
  face.add(hour, minute);
  face.rotation.y = Math.PI / 2;
  return placed(face, 0.06, 2.42, 0.85);
}

function wallShelf(cache: StageCache, props: Props): THREE.Object3D {
  const model = cloneOf(props, 'wall-shelf');
  if (model) {
    model.rotation.y = Math.PI / 2;
    return placed(model, 0.2, 1.32, 0.85);
  }
  return placed(group(
    placed(box(cache, 0.3, 0.05, 0.9, '#cf9560', 0.01), 0, 0, 0),
    placed(cylinder(cache, 0.07, 0.06, 0.12, '#c9705a'), 0, 0.09, -0.28),
    placed(ball(cache, 0.1, '#7fae68'), 0, 0.22, -0.28),
    placed(box(cache, 0.18, 0.22, 0.05, '#5b7fbf', 0.01), 0, 0.13, 0.1),
    placed(box(cache, 0.18, 0.2, 0.05, '#d9534f', 0.01), 0, 0.12, 0.17),
  ), 0.16, 1.62, 0.85);
}

function umbrellas(cache: StageCache, props: Props): THREE.Object3D {
  const model = cloneOf(props, 'umbrella-tub');
  if (model) return placed(model, 0.55, 0, 10.55);
  const g = group(placed(cylinder(cache, 0.2, 0.17, 0.5, '#3f8f8a'), 0, 0.25, 0));
  ['#d9534f', '#e8a33d', '#5b7fbf'].forEach((colour, k) => {
    const u = placed(cylinder(cache, 0.02, 0.07, 0.9, colour), -0.06 + k * 0.06, 0.6, -0.04 + (k % 2) * 0.08);
    u.rotation.z = -0.1 + k * 0.1;
    g.add(u);
  });
  return placed(g, 0.55, 0, 10.55);
}

function shoeBoxes(cache: StageCache, props: Props): THREE.Object3D {
  const model = cloneOf(props, 'shoe-boxes');
  const g = model ?? group(
    placed(box(cache, 0.5, 0.2, 0.32, '#e8843a', 0.02), 0, 0.1, 0),
    placed(box(cache, 0.48, 0.2, 0.3, '#5b7fbf', 0.02), 0.02, 0.3, 0),
    placed(box(cache, 0.44, 0.18, 0.3, '#f7ead8', 0.02), -0.02, 0.49, 0.01),
  );
  g.rotation.y = 0.35;
  return placed(g, 0.66, 0, 0.74);
}

// ---- the sign ----

function signFace(store: SceneStore, ring: string, village: boolean, logo: HTMLImageElement | null): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(768, 256);
  ctx.fillStyle = village ? '#fbf1dd' : '#fffaf2';
  roundedRect(ctx, 0, 0, 768, 256, 26);
  ctx.fill();
  ctx.strokeStyle = ring;
  ctx.lineWidth = 6;
  roundedRect(ctx, 8, 8, 752, 240, 22);
  ctx.stroke();
  if (village) {
    ctx.lineWidth = 2;
    roundedRect(ctx, 20, 20, 728, 216, 16);
    ctx.stroke();
    ctx.fillStyle = '#c9a04a';
    for (const [x, y] of [[34, 34], [734, 34], [34, 222], [734, 222]] as const) {
      ctx.beginPath();
      ctx.arc(x, y, 6, 0, Math.PI * 2);
      ctx.fill();
    }
  }
  // The name in its own direction: a right-to-left mark in it turns nothing around it.
  const name = isolate(store.name);
  const font = (weight: number, size: number) => `${weight} ${size}px 'Plus Jakarta Sans', system-ui, sans-serif`;
  const fit = (text: string, from: number, widest: number, least = 20) => {
    let size = from;
    ctx.font = font(700, size);
    while (ctx.measureText(text).width > widest && size - 4 >= least) {
      size -= 4;
      ctx.font = font(700, size);
    }
    return size;
  };
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillStyle = '#3a3338';
  if (!logo || !logo.width || !logo.height) {
    fit(name, 120, 648);
    ctx.fillText(name, 384, 132);
  } else if (logo.width > 1.8 * logo.height) {
    const scale = Math.min(140 / logo.height, 658 / logo.width);
    ctx.drawImage(logo, 384 - (logo.width * scale) / 2, 28, logo.width * scale, logo.height * scale);
    ctx.fillStyle = '#857871';
    ctx.font = font(700, 34);
    ctx.letterSpacing = '6px';
    ctx.fillText(name.toUpperCase(), 384, 214, 568);
  } else {
    const lh = 170;
    const lw = (logo.width * lh) / logo.height;
    const size = fit(name, 110, 640 - lw - 24);
    const total = lw + 24 + ctx.measureText(name).width;
    const x0 = 384 - total / 2;
    ctx.drawImage(logo, x0, 43, lw, lh);
    ctx.font = font(700, size);
    ctx.textAlign = 'left';
    ctx.fillText(name, x0 + lw + 24, 132);
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

function sign(cache: StageCache, store: SceneStore, c: RoomColours, w: number, village: boolean): THREE.Object3D {
  const ring = storePalette(store)?.base ?? c.accent;
  const material = new THREE.MeshBasicMaterial({ map: signFace(store, ring, village, null) });
  const face = new THREE.Mesh(new THREE.PlaneGeometry(3.3, 1.1), material);
  face.position.z = 0.07;
  const board = group(placed(box(cache, 3.5, 1.3, 0.12, '#b98258', 0.04), 0, 0, 0), face);
  for (const x of [-1.1, 1.1]) {
    const arm = placed(box(cache, 0.04, 0.04, 0.4, '#3a3338', 0.01), x, 0.78, 0.2);
    const shade = placed(cylinder(cache, 0.05, 0.12, 0.1, '#3a3338'), x, 0.74, 0.4);
    board.add(arm, shade);
  }
  if (typeof store.logo === 'string' && /^https:\/\//.test(store.logo) && typeof Image !== 'undefined') {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.referrerPolicy = 'no-referrer';
    image.onload = () => {
      const old = material.map;
      material.map = signFace(store, ring, village, image);
      material.needsUpdate = true;
      old?.dispose();
    };
    image.src = store.logo;
  }
  return placed(board, w / 2 - 0.4, 4.26, -0.15);
}

function windowBox(cache: StageCache, props: Props, village: boolean): THREE.Object3D {
  if (village) {
    const g = group();
    for (const z of [5.6, 6.8]) {
      const m = cloneOf(props, 'flower-box');
      if (m) {
        m.rotation.y = Math.PI / 2;
        g.add(placed(m, -0.5, 0.55, z));
      }
    }
    if (g.children.length) return g;
  }
  const g = group(placed(box(cache, 0.34, 0.3, 2.4, '#c9705a', 0.04), -0.45, 0.6, 6.2));
  const colours = ['#d9534f', '#e8a33d', '#f2c3c3', '#8a6fbf', '#fff1d6'];
  for (let k = 0; k < 11; k++) g.add(placed(ball(cache, 0.08, colours[k % colours.length]!), -0.45 + ((k % 2) - 0.5) * 0.12, 0.82, 5.1 + k * 0.22));
  return g;
}

export interface DressingResult {
  pictures: FramedPicture[];
  sign: THREE.Group;
}

export function dressWalls(
  layout: LayoutState, cache: StageCache,
  root: THREE.Group, w: number, d: number, c: RoomColours, store: SceneStore, props: Props, village: boolean, hasRushClock: boolean,
): DressingResult {
  if (!village) dado(cache, root, w, d, c);
  const framed: FramedPicture[] = [];
  pictures(layout, cache, root, framed);
  if (!hasRushClock) root.add(addLooseThing(layout, () => clock(cache, props), 'clock', 'left', 'Clock'));
  root.add(addLooseThing(layout, () => wallShelf(cache, props), 'shelf', 'left', 'Wall shelf'));
  root.add(addLooseThing(layout, () => umbrellas(cache, props), 'umbrellas', 'floor', 'Umbrella stand'));
  root.add(addLooseThing(layout, () => shoeBoxes(cache, props), 'shoe-boxes', 'floor', 'Shoe boxes'));
  // Brass threshold and the timber edges of the floor.
  const threshold = new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.02, doorSpan.z1 - doorSpan.z0), brassMaterial(cache));
  threshold.position.set(-0.15, 0.02, doorZ);
  root.add(threshold, placed(box(cache, w, 0.06, 0.08, '#b98258', 0.01), w / 2, 0.02, d - 0.02), placed(box(cache, 0.08, 0.06, d, '#b98258', 0.01), w - 0.02, 0.02, d / 2));
  const signHolder = addLooseThing(layout, sign(cache, store, c, w, village), 'sign', 'back', 'Store sign', false);
  root.add(signHolder);
  root.add(windowBox(cache, props, village), placed(box(cache, 1, 0.03, 1.5, '#5a4a46', 0.01), -1, 0.015, doorZ));
  return { pictures: framed, sign: signHolder };
}
