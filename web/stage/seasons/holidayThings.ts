// The holiday pieces: the tree with a bauble per order this season, the wreath, the stack with
// a present per order today, and the snowman whose sign counts down to the season's big days.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { ball, cylinder, dome, group, placed } from '../kit/primitives';
import { seededRandom } from '../kit/seededRandom';
import type { StageCache } from '../kit/stageCache';
import { modelClone, type BuildKit, type LiveThing } from '../character/liveThing';
import { countdownText, signLines } from './countdownText';
import {
  baubleLimit, baublePlace, baublesShown, giftStackCard, heapLayerBase, heapSlots, presentLimit, presentsShown, snowmanCard, treeCard, wreathCard,
} from './holidayPieces';

const giftColours = ['#d2604a', '#3f8f8a', '#e2ae3a', '#b5657a', '#5b7fbf'];
const baubleColours = ['#d2604a', '#e2ae3a', '#5b7fbf', '#f4f0e6', '#b5657a'];

function builtTree(cache: StageCache): THREE.Group {
  const g = group(
    placed(cylinder(cache, 0.26, 0.2, 0.32, '#b9785f'), 0, 0.16, 0),
    placed(cylinder(cache, 0.06, 0.06, 0.3, '#7a5a3a'), 0, 0.4, 0),
  );
  [[0.62, 0.55, 0.7], [0.5, 0.5, 1.1], [0.36, 0.45, 1.48]].forEach(([r, h, y]) => {
    const cone = new THREE.Mesh(new THREE.ConeGeometry(r, h, 18), new THREE.MeshStandardMaterial({ color: '#3f7a55', roughness: 0.85 }));
    cone.position.y = y!;
    g.add(cone);
  });
  g.add(placed(ball(cache, 0.08, '#e2ae3a'), 0, 1.78, 0));
  return g;
}

/** An instanced set of `capacity` spheres; `show(n)` draws the first n. */
function instanced(capacity: number, geometry: THREE.BufferGeometry, material: THREE.Material): THREE.InstancedMesh {
  const mesh = new THREE.InstancedMesh(geometry, material, capacity);
  mesh.count = 0;
  mesh.castShadow = true;
  mesh.frustumCulled = false;
  return mesh;
}

export function buildHolidayTree({ cache, props, reads }: BuildKit): LiveThing {
  const tree = modelClone(props, 'xmas-tree') ?? builtTree(cache);
  const root = group(tree);
  const box = new THREE.Box3().setFromObject(tree);
  const size = box.getSize(new THREE.Vector3());
  const radius = 0.5 * Math.max(size.x, size.z) * 0.85;
  const geometry = new THREE.SphereGeometry(0.075, 12, 10);
  const material = new THREE.MeshStandardMaterial({ roughness: 0.25, metalness: 0.4 });
  const baubles = instanced(baubleLimit, geometry, material);
  const m = new THREE.Matrix4();
  const c = new THREE.Color();
  const village = reads.look === 'village';
  for (let e = 0; e < baubleLimit; e++) {
    const p = baublePlace(e, village);
    const r = radius * p.r;
    m.makeTranslation(r * Math.cos(p.angle), box.min.y + p.y * size.y, r * Math.sin(p.angle));
    baubles.setMatrixAt(e, m);
    baubles.setColorAt(e, c.set(baubleColours[e % baubleColours.length]!));
  }
  root.add(baubles);
  let orders = reads.live ? reads.season().orders : 0;
  baubles.count = baublesShown(reads.live ? orders : null);
  return {
    object: root,
    update() {
      orders = reads.season().orders;
      baubles.count = baublesShown(orders);
    },
    card: () => treeCard(orders),
    trash: [geometry, material],
  };
}

export function buildHolidayWreath({ cache, props }: BuildKit): LiveThing {
  const model = modelClone(props, 'wreath');
  let wreath: THREE.Object3D;
  if (model) {
    const centre = new THREE.Box3().setFromObject(model).getCenter(new THREE.Vector3());
    model.position.sub(new THREE.Vector3(centre.x, centre.y, 0));
    wreath = group(model);
  } else {
    const ring = new THREE.Mesh(new THREE.TorusGeometry(0.17, 0.055, 10, 24), new THREE.MeshStandardMaterial({ color: '#3f7a55', roughness: 0.85 }));
    wreath = group(ring, placed(ball(cache, 0.05, '#d2604a', 1.4, 0.8, 0.6), 0, -0.17, 0.05));
    for (let k = 0; k < 6; k++) wreath.add(placed(ball(cache, 0.025, '#d2604a'), 0.17 * Math.cos(k), 0.17 * Math.sin(k), 0.05));
  }
  wreath.position.y = 2.13;
  wreath.position.z = 0.08;
  return { object: group(wreath), card: () => wreathCard };
}

function ribbonTexture(): THREE.CanvasTexture {
  const { canvas, ctx } = makeCanvas(64, 64);
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, 64, 64);
  ctx.fillStyle = '#f4e3b0';
  ctx.fillRect(27, 0, 10, 64);
  return new THREE.CanvasTexture(canvas as HTMLCanvasElement);
}

export function buildGiftStack({ cache, reads }: BuildKit): LiveThing {
  const tray = placed(cylinder(cache, 0.5, 0.52, 0.04, '#b98258'), 0, 0.02, 0);
  const texture = ribbonTexture();
  texture.colorSpace = THREE.SRGBColorSpace;
  const geometry = new THREE.BoxGeometry(1, 1, 1);
  const material = new THREE.MeshStandardMaterial({ map: texture, roughness: 0.7 });
  const presents = instanced(presentLimit, geometry, material);
  const bowGeometry = new THREE.SphereGeometry(0.05, 8, 6);
  const bowMaterial = new THREE.MeshStandardMaterial({ color: '#f4e3b0', roughness: 0.6 });
  const bows = instanced(presentLimit, bowGeometry, bowMaterial);
  const random = seededRandom(5);
  const m = new THREE.Matrix4();
  const q = new THREE.Quaternion();
  const c = new THREE.Color();
  heapSlots().forEach((slot, k) => {
    const s = slot.size * (0.9 + 0.15 * random());
    const y = 0.04 + heapLayerBase(slot.layer);
    q.setFromAxisAngle(new THREE.Vector3(0, 1, 0), random() * Math.PI);
    m.compose(new THREE.Vector3(slot.x, y + s / 2, slot.z), q, new THREE.Vector3(s, s, s));
    presents.setMatrixAt(k, m);
    presents.setColorAt(k, c.set(giftColours[k % giftColours.length]!));
    m.compose(new THREE.Vector3(slot.x, y + s + 0.02, slot.z), q, new THREE.Vector3(1.2, 0.6, 0.8));
    bows.setMatrixAt(k, m);
  });
  let orders = 0;
  const show = (n: number) => { presents.count = n; bows.count = n; };
  show(presentsShown(reads.live ? 0 : null));
  return {
    object: group(tray, presents, bows),
    update(data) {
      orders = data.orders;
      show(presentsShown(orders));
    },
    card: () => giftStackCard(orders),
    trash: [texture, geometry, material, bowGeometry, bowMaterial],
  };
}

function builtSnowman(cache: StageCache): THREE.Group {
  return group(
    placed(ball(cache, 0.3, '#f7f7f2'), 0, 0.28, 0),
    placed(ball(cache, 0.22, '#f7f7f2'), 0, 0.68, 0),
    placed(ball(cache, 0.16, '#f7f7f2'), 0, 0.98, 0),
    placed(cylinder(cache, 0.02, 0.035, 0.14, '#e8843a'), 0, 0.98, 0.2),
    placed(dome(cache, 0.13, '#3a3338', 0.5), 0, 1.08, 0),
  );
}

const signSpot: Record<string, { x: number; y: number; w: number; h: number; turn: number; tilt: number; ink: string }> = {
  village: { x: 0.25, y: 0.535, w: 0.34, h: 0.18, turn: -0.12, tilt: -0.08, ink: '#5a3f2a' },
  'soft-clay': { x: 0, y: 0.415, w: 0.32, h: 0.19, turn: 0, tilt: 0, ink: '#4a3f3c' },
};

export function buildSnowman({ cache, props, reads }: BuildKit): LiveThing {
  const body = modelClone(props, 'snowman') ?? builtSnowman(cache);
  body.rotation.y += 0.55;
  const root = group(body);
  const box = new THREE.Box3().setFromObject(body);
  const size = box.getSize(new THREE.Vector3());
  const spot = signSpot[reads.look] ?? signSpot['soft-clay']!;
  const w = spot.w * size.x;
  const h = spot.h * size.y;
  const { canvas, ctx } = makeCanvas(256, Math.max(8, Math.round((256 * h) / w)));
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  const material = new THREE.MeshStandardMaterial({ map: texture, roughness: 0.9, emissive: '#ffffff', emissiveMap: texture, emissiveIntensity: 0.18 });
  const geometry = new THREE.PlaneGeometry(w, h);
  const sign = new THREE.Mesh(geometry, material);
  const holder = new THREE.Group();
  holder.rotation.y = 0.55 + spot.turn;
  sign.position.set(spot.x * size.x, box.min.y + spot.y * size.y, 0.5 * size.z + 0.02);
  sign.rotation.x = spot.tilt;
  holder.add(sign);
  root.add(holder);
  let said = '\u0000';
  let text = '';
  const paint = () => {
    const s = reads.season();
    text = countdownText(s.day || null, s.blackFriday);
    if (text === said) return;
    said = text;
    const W = canvas.width;
    const H = canvas.height;
    ctx.fillStyle = reads.look === 'village' ? '#fbf1dd' : '#fffaf2';
    ctx.fillRect(0, 0, W, H);
    ctx.strokeStyle = spot.ink;
    ctx.lineWidth = 5;
    ctx.strokeRect(4, 4, W - 8, H - 8);
    ctx.fillStyle = spot.ink;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    const lines = signLines(text);
    let px = Math.round((H * 0.7) / lines.length);
    const font = (p: number) => `800 ${p}px 'Plus Jakarta Sans', system-ui, sans-serif`;
    ctx.font = font(px);
    while (lines.some((l) => ctx.measureText(l).width > W - 24) && px > 9) ctx.font = font(--px);
    lines.forEach((line, k) => ctx.fillText(line, W / 2, H / 2 + (k - (lines.length - 1) / 2) * px * 1.1));
    texture.needsUpdate = true;
  };
  paint();
  return {
    object: root,
    update: paint,
    card: () => snowmanCard(text),
    trash: [texture, material, geometry],
  };
}
