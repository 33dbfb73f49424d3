// The season's dressing over the shop: outside the holidays the season's ground scatter; in the
// holiday season snow on the wall tops, a snowy street with drifts and footprints, tyre tracks
// when a van stands, heaps along the pavement, snow caps on the outdoor things and a string of
// coloured bulbs along the wall tops.
import * as THREE from 'three';
import { makeCanvas } from '../kit/canvas';
import { seededRandom } from '../kit/seededRandom';
import { timberPosts } from '../kit/primitives';
import { idHash } from '../models/characters';
import { streetLevel } from '../layout/outdoor';
import { seasonScatter } from './seasonPieces';
import { bulbColour, bulbString, freeRuns, heapSteps, scatterKeep } from './dressingLayout';

export const bulbColours = ['#ff7a66', '#ffd36e', '#86e3c4', '#9cc2ff', '#ffb3d1'];

export interface DressingInput {
  season: string | null;
  look: string;
  w: number;
  d: number;
  upstairs: boolean;
  /** Holders of the things on the walls and floors, and of the outdoor things, with their ids. */
  holders: ReadonlyArray<{ id: string; kind: string; holder: THREE.Object3D }>;
  outdoor: ReadonlyArray<{ id: string; holder: THREE.Object3D }>;
  van: boolean;
  calm(): boolean;
}

export interface Dressing {
  group: THREE.Group;
  tick(seconds: number): void;
  trash: Array<{ dispose(): void }>;
}

const canvasCache = new Map<string, THREE.CanvasTexture>();

function groundArea(w: number, d: number) {
  return { x0: -3.6, x1: w + 11, z0: -0.4, z1: d + 11 };
}

function paintScatter(season: string, w: number, d: number): THREE.CanvasTexture | null {
  const scatter = seasonScatter[season];
  if (!scatter) return null;
  const key = `${season}/${w}/${d}`;
  const kept = canvasCache.get(key);
  if (kept) return kept;
  const area = groundArea(w, d);
  const px = 2048;
  const { canvas, ctx } = makeCanvas(px, px);
  const sx = px / (area.x1 - area.x0);
  const sz = px / (area.z1 - area.z0);
  const random = seededRandom(23);
  const cx = w / 2;
  const cz = d / 2;
  for (let k = 0; k < scatter.count; k++) {
    const x = area.x0 + random() * (area.x1 - area.x0);
    const z = area.z0 + random() * (area.z1 - area.z0);
    const keep = scatterKeep(Math.hypot(x - cx, z - cz));
    const colour = scatter.colours[Math.floor(random() * scatter.colours.length)]!;
    const width = scatter.width[0] + random() * (scatter.width[1] - scatter.width[0]);
    const turn = random() * Math.PI;
    if (random() > keep) continue;
    ctx.save();
    ctx.translate((x - area.x0) * sx, (z - area.z0) * sz);
    ctx.rotate(turn);
    ctx.fillStyle = colour;
    ctx.beginPath();
    ctx.ellipse(0, 0, (width * scatter.long * sx) / 2, (width * sz) / 2, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  canvasCache.set(key, texture);
  return texture;
}

function paintSnow(w: number, d: number, van: boolean): THREE.CanvasTexture {
  const key = `snow/${w}/${d}/${van}`;
  const kept = canvasCache.get(key);
  if (kept) return kept;
  const area = groundArea(w, d);
  const px = 2048;
  const { canvas, ctx } = makeCanvas(px, px);
  const sx = px / (area.x1 - area.x0);
  const sz = px / (area.z1 - area.z0);
  const at = (x: number, z: number): [number, number] => [(x - area.x0) * sx, (z - area.z0) * sz];
  const random = seededRandom(11);
  const cx = w / 2;
  const cz = d / 2;
  const blob = (x: number, z: number, r: number, alpha: number) => {
    const [px0, pz0] = at(x, z);
    const g = ctx.createRadialGradient(px0, pz0, 0, px0, pz0, r * sx);
    g.addColorStop(0, `rgba(255, 255, 255, ${alpha})`);
    g.addColorStop(1, 'rgba(255, 255, 255, 0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.arc(px0, pz0, r * sx, 0, Math.PI * 2);
    ctx.fill();
  };
  // Banks along the pavement's far front and right edges.
  for (let x = -5.1; x < w + 5.1; x += 0.3) blob(x, d + 1.5 + random() * 0.2, 0.5 + random() * 0.3, 0.9);
  for (let z = -1.25; z < d + 1.35; z += 0.3) blob(w + 5.25 + random() * 0.2, z, 0.5 + random() * 0.3, 0.9);
  // Drifts, thinning beyond 9 tiles from the centre.
  for (let k = 0; k < 260; k++) {
    const x = area.x0 + random() * (area.x1 - area.x0);
    const z = area.z0 + random() * (area.z1 - area.z0);
    const far = Math.hypot(x - cx, z - cz);
    const r = 0.6 + random() * 1.6;
    if (far > 9 && random() > Math.max(0, 1 - (far - 9) / 8)) continue;
    blob(x, z, r, 0.75);
  }
  // A blue shadow and a white highlight along the banks, then sparkles.
  ctx.fillStyle = 'rgba(150, 175, 210, 0.18)';
  ctx.filter = 'blur(6px)';
  ctx.fillRect(...at(-5.1, d + 1.9), (w + 10.2) * sx, 0.25 * sz);
  ctx.filter = 'none';
  for (let k = 0; k < 9000; k++) {
    ctx.fillStyle = random() < 0.5 ? 'rgba(255, 255, 255, 0.9)' : 'rgba(200, 220, 255, 0.6)';
    ctx.fillRect(random() * px, random() * px, 2, 2);
  }
  // Seven trails of footprints.
  ctx.fillStyle = 'rgba(140, 160, 190, 0.35)';
  for (let t = 0; t < 7; t++) {
    let x = area.x0 + random() * (area.x1 - area.x0);
    let z = d + 1.6 + random() * 8;
    const heading = random() * Math.PI * 2;
    for (let s = 0; s < 26; s++) {
      const side = s % 2 ? 0.08 : -0.08;
      const [fx, fz] = at(x + Math.cos(heading + Math.PI / 2) * side, z + Math.sin(heading + Math.PI / 2) * side);
      ctx.beginPath();
      ctx.ellipse(fx, fz, 0.05 * sx, 0.09 * sz, heading + Math.PI / 2, 0, Math.PI * 2);
      ctx.fill();
      x += Math.cos(heading) * 0.3;
      z += Math.sin(heading) * 0.3;
    }
  }
  if (van) {
    ctx.fillStyle = 'rgba(120, 130, 150, 0.35)';
    for (const dz of [-0.52, 0.52]) ctx.fillRect(...at(area.x0, d + 4.1 + dz - 0.08), (area.x1 - area.x0) * sx, 0.16 * sz);
  }
  const texture = new THREE.CanvasTexture(canvas as HTMLCanvasElement);
  texture.colorSpace = THREE.SRGBColorSpace;
  canvasCache.set(key, texture);
  return texture;
}

/** The painted ground laid on the road and on the pavement, mapped by world position. */
function groundLayer(texture: THREE.Texture, w: number, d: number): { meshes: THREE.Mesh[]; trash: Array<{ dispose(): void }> } {
  const area = groundArea(w, d);
  const material = new THREE.MeshStandardMaterial({ map: texture, transparent: true, depthWrite: false, roughness: 1 });
  const layer = (x0: number, x1: number, z0: number, z1: number, y: number) => {
    const geometry = new THREE.PlaneGeometry(x1 - x0, z1 - z0);
    geometry.rotateX(-Math.PI / 2);
    geometry.translate((x0 + x1) / 2, y, (z0 + z1) / 2);
    const uv = geometry.getAttribute('uv') as THREE.BufferAttribute;
    const pos = geometry.getAttribute('position');
    for (let i = 0; i < pos.count; i++) uv.setXY(i, (pos.getX(i) - area.x0) / (area.x1 - area.x0), 1 - (pos.getZ(i) - area.z0) / (area.z1 - area.z0));
    const mesh = new THREE.Mesh(geometry, material);
    mesh.receiveShadow = true;
    mesh.renderOrder = 1;
    return mesh;
  };
  const road = layer(area.x0, area.x1, area.z0, area.z1, streetLevel + 0.004);
  const pavement = layer(Math.max(area.x0, -5.1), w + 5.1, Math.max(area.z0, -1.25), d + 1.35, -0.356);
  return { meshes: [road, pavement], trash: [material, road.geometry, pavement.geometry] };
}

/**
 * Where snow settles on an outdoor thing: up to 46 points found by up to 140 rays straight down
 * (seeded from the thing's id) onto surfaces facing up, kept 0.45 of an eighth of its size apart.
 */
export function snowCapPoints(id: string, holder: THREE.Object3D): THREE.Vector3[] {
  const box = new THREE.Box3().setFromObject(holder);
  if (box.isEmpty()) return [];
  const size = box.getSize(new THREE.Vector3());
  const spacing = 0.45 * (Math.max(size.x, size.y, size.z) / 8);
  const random = seededRandom((idHash(id) % 2147483646) + 1);
  const ray = new THREE.Raycaster();
  const down = new THREE.Vector3(0, -1, 0);
  const caps: THREE.Vector3[] = [];
  for (let k = 0; k < 140 && caps.length < 46; k++) {
    const from = new THREE.Vector3(box.min.x + random() * size.x, box.max.y + 0.5, box.min.z + random() * size.z);
    ray.set(from, down);
    // the first surface the ray meets is where snow would fall
    const hit = ray.intersectObject(holder, true).find((h) => (h.object as THREE.Mesh).isMesh && !(h.object as THREE.Sprite).isSprite);
    if (!hit?.face) continue;
    const normal = hit.face.normal.clone().transformDirection(hit.object.matrixWorld);
    if (normal.y < 0.72) continue;
    if (caps.some((c) => c.distanceTo(hit.point) < spacing)) continue;
    caps.push(hit.point.clone());
  }
  return caps;
}

function snowCaps(thing: { id: string; holder: THREE.Object3D }, geometry: THREE.BufferGeometry, material: THREE.Material): THREE.InstancedMesh | null {
  const caps = snowCapPoints(thing.id, thing.holder);
  if (!caps.length) return null;
  const size = new THREE.Box3().setFromObject(thing.holder).getSize(new THREE.Vector3());
  const mesh = new THREE.InstancedMesh(geometry, material, 46);
  mesh.count = caps.length;
  const m = new THREE.Matrix4();
  const s = Math.max(0.04, Math.min(0.16, Math.max(size.x, size.z) / 10));
  caps.forEach((p, k) => mesh.setMatrixAt(k, m.compose(p, new THREE.Quaternion(), new THREE.Vector3(s, s * 0.35, s))));
  mesh.frustumCulled = false;
  return mesh;
}

export function seasonalDressing(input: DressingInput): Dressing {
  const g = new THREE.Group();
  g.name = 'season-dressing';
  const trash: Array<{ dispose(): void }> = [];
  const { w, d } = input;
  const ticks: Array<(s: number) => void> = [];
  if (input.season && input.season !== 'holidays') {
    const texture = paintScatter(input.season, w, d);
    if (texture) {
      const layer = groundLayer(texture, w, d);
      g.add(...layer.meshes);
      trash.push(...layer.trash);
    }
  }
  if (input.season === 'holidays') {
    const snowMaterial = new THREE.MeshStandardMaterial({ color: '#fbfdff', roughness: 0.8 });
    trash.push(snowMaterial);
    const top = 3.2 + (input.upstairs ? 3.5 : 0);
    const capBack = new THREE.Mesh(new THREE.BoxGeometry(w + 0.36, 0.08, 0.4), snowMaterial);
    capBack.position.set(w / 2 - 0.15, top + 0.07, -0.15);
    const capLeft = new THREE.Mesh(new THREE.BoxGeometry(0.4, 0.08, d + 0.04), snowMaterial);
    capLeft.position.set(-0.15, top + 0.07, d / 2);
    g.add(capBack, capLeft);
    trash.push(capBack.geometry, capLeft.geometry);
    const layer = groundLayer(paintSnow(w, d, input.van), w, d);
    g.add(...layer.meshes);
    trash.push(...layer.trash);
    // Heaps along the pavement's front and right edges.
    const random = seededRandom(19);
    const heapGeometry = new THREE.SphereGeometry(1, 10, 6, 0, Math.PI * 2, 0, Math.PI / 2);
    trash.push(heapGeometry);
    const spots: THREE.Vector3[] = [
      ...heapSteps(-5.1, w + 5.1, random).map((x) => new THREE.Vector3(x, -0.36, d + 1.25)),
      ...heapSteps(-1.25, d + 1.35, random).map((z) => new THREE.Vector3(w + 5, -0.36, z)),
    ];
    const heaps = new THREE.InstancedMesh(heapGeometry, snowMaterial, spots.length);
    const m = new THREE.Matrix4();
    spots.forEach((p, k) => {
      const r = 0.16 + random() * 0.14;
      heaps.setMatrixAt(k, m.compose(p, new THREE.Quaternion(), new THREE.Vector3(r, r * 0.55, r)));
    });
    heaps.receiveShadow = true;
    g.add(heaps);
    // Snow caps on the outdoor things, except the street lamps.
    const capGeometry = new THREE.SphereGeometry(1, 8, 5, 0, Math.PI * 2, 0, Math.PI / 2);
    trash.push(capGeometry);
    for (const thing of input.outdoor) {
      if (thing.id.startsWith('street-lamp') || !thing.holder.visible) continue;
      thing.holder.updateMatrixWorld(true);
      const caps = snowCaps(thing, capGeometry, snowMaterial);
      if (caps) g.add(caps);
    }
    // The string of bulbs just under the wall tops, broken where something hangs in the way.
    const hung = (kind: string, axis: 'x' | 'z') => input.holders
      .filter((t) => t.kind === kind && t.holder.visible)
      .map((t) => new THREE.Box3().setFromObject(t.holder))
      .filter((b) => !b.isEmpty() && b.max.y > 2.85)
      .map((b) => [b.min[axis] - 0.1, b.max[axis] + 0.1] as const);
    const posts = input.look === 'village' ? timberPosts(w, d) : { back: [], left: [] };
    const backRuns = freeRuns(0.2, w - 0.1, [...hung('back', 'x'), ...posts.back.map((x) => [x - 0.12, x + 0.12] as const)]);
    const leftRuns = freeRuns(0.2, d - 0.1, [...hung('left', 'z'), ...posts.left.map((z) => [z - 0.12, z + 0.12] as const)]);
    const wireMaterial = new THREE.LineBasicMaterial({ color: '#3a4a3a' });
    const bulbGeometry = new THREE.SphereGeometry(0.035, 8, 6);
    const bulbMaterial = new THREE.MeshBasicMaterial({ toneMapped: false });
    trash.push(wireMaterial, bulbGeometry, bulbMaterial);
    const bulbPoints: THREE.Vector3[] = [];
    const run = (from: number, to: number, place: (a: number, drop: number) => THREE.Vector3) => {
      const s = bulbString(from, to);
      const points = s.along.map((a, k) => place(a, s.drop[k]!));
      const line = new THREE.Line(new THREE.BufferGeometry().setFromPoints(points), wireMaterial);
      trash.push(line.geometry);
      g.add(line);
      for (const k of s.bulbs) bulbPoints.push(points[k]!.clone().add(new THREE.Vector3(0, -0.04, 0)));
    };
    const y = top - 0.14;
    for (const [a, b] of backRuns) run(a, b, (x, drop) => new THREE.Vector3(x, y - drop, 0.06));
    for (const [a, b] of leftRuns) run(a, b, (z, drop) => new THREE.Vector3(0.06, y - drop, z));
    const bulbs = new THREE.InstancedMesh(bulbGeometry, bulbMaterial, Math.max(1, bulbPoints.length));
    bulbs.count = bulbPoints.length;
    bulbPoints.forEach((p, k) => bulbs.setMatrixAt(k, m.makeTranslation(p.x, p.y, p.z)));
    const colour = new THREE.Color();
    let t = 0;
    let shownStep = -1;
    const paint = () => {
      const step = input.calm() ? 0 : Math.floor(t / 1.5);
      if (step === shownStep) return;
      shownStep = step;
      for (let k = 0; k < bulbPoints.length; k++) bulbs.setColorAt(k, colour.set(bulbColours[bulbColour(k, t, input.calm(), bulbColours.length)]!));
      if (bulbs.instanceColor) bulbs.instanceColor.needsUpdate = true;
    };
    paint();
    g.add(bulbs);
    ticks.push((s) => { t += s; paint(); });
  }
  return { group: g, tick: (s) => ticks.forEach((f) => f(s)), trash };
}
