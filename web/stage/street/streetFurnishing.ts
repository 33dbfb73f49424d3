// The street's ground and furniture as drawn: the road and the pavement as slabs along the arc,
// the joints and dashes on them, and the lamps, trees, benches and postbox where the layout puts
// them, each the look's model when it has one, else a few plain shapes.
import * as THREE from 'three';
import { addGlassGlow, glowHeight, streetGlassGlow } from '../kit/night';
import { glowDisc, lampGlow, nightGlowDisc, nightLampGlow } from '../kit/lighting';
import type { StageCache } from '../kit/stageCache';
import { at, pavement, road } from './streetArc';
import { bandSlices } from './streetBand';
import { groundSpan, pavingJointT, pavingJoints, roadDashT, roadDashes, streetFurniture } from './streetLayout';
import type { StreetParts } from './streetParts';

export interface FurnishingKit {
  parts: StreetParts;
  cache: StageCache;
  lookId: string;
  props: Map<string, THREE.Object3D>;
  /** The look's house models are in use, so its street models are too. */
  models: boolean;
  cx: number;
  cz: number;
}

/** A slab along the arc from s0 to s1 between t0 and t1, its ends rounded with radius r, its top at y. */
function slab(kit: FurnishingKit, s0: number, s1: number, t0: number, t1: number, r: number, y: number, thick: number, colour: string): THREE.Mesh {
  const positions: number[] = [];
  const point = (s: number, t: number, h: number): [number, number, number] => {
    const p = at(s, t, kit.cx, kit.cz);
    return [p.x, h, p.z];
  };
  const quad = (a: number[], b: number[], c: number[], d: number[]) => positions.push(...a, ...b, ...c, ...c, ...b, ...d);
  const slices = bandSlices(s0, s1, t0, t1, r);
  const low = y - thick;
  for (let i = 0; i + 1 < slices.length; i++) {
    const u = slices[i]!, v = slices[i + 1]!;
    quad(point(u.s, u.from, y), point(u.s, u.to, y), point(v.s, v.from, y), point(v.s, v.to, y));
    quad(point(u.s, u.from, y), point(v.s, v.from, y), point(u.s, u.from, low), point(v.s, v.from, low));
    quad(point(u.s, u.to, y), point(v.s, v.to, y), point(u.s, u.to, low), point(v.s, v.to, low));
  }
  for (const end of [slices[0]!, slices[slices.length - 1]!]) {
    quad(point(end.s, end.from, y), point(end.s, end.to, y), point(end.s, end.from, low), point(end.s, end.to, low));
  }
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
  geometry.computeVertexNormals();
  kit.parts.keep(geometry);
  const material = kit.parts.matte(colour, { side: THREE.DoubleSide });
  const mesh = new THREE.Mesh(geometry, material);
  mesh.receiveShadow = true;
  return mesh;
}

/** Lays the ground under a row of n houses (half its length, `end` more past each end) and puts up its furniture. */
export function furnishStreet(group: THREE.Group, kit: FurnishingKit, n: number, half: number, pitch: number, end: number): void {
  const { parts, cache, models } = kit;
  const village = kit.lookId === 'village';
  const [roadColour, paving, joints, dashes] = village ? ['#9a9088', '#e2d6c1', '#d0c2ab', '#b5aba0'] : ['#8f8a94', '#dcd5d2', '#c9c0bd', '#aca7b0'];
  const span = groundSpan(half, end);
  group.add(slab(kit, span.road[0], span.road[1], road.from, road.to, road.endRadius, road.top, road.thick, roadColour));
  group.add(slab(kit, span.pavement[0], span.pavement[1], pavement.from, pavement.to, pavement.endRadius, 0, pavement.thick, paving));
  const place = (object: THREE.Object3D, s: number, t: number, turn = 0) => {
    const p = at(s, t, kit.cx, kit.cz);
    object.position.set(p.x, object.position.y, p.z);
    object.rotation.y = p.yaw + turn;
    group.add(object);
  };
  for (const s of pavingJoints(half, end)) place(parts.mesh(new THREE.BoxGeometry(0.03, 0.01, 5.8), parts.matte(joints), 0, 0.005, 0), s, pavingJointT);
  for (const s of roadDashes(half, end)) place(parts.mesh(new THREE.BoxGeometry(1, 0.01, 0.09), parts.matte(dashes), 0, road.top + 0.005, 0), s, roadDashT, Math.PI / 2);
  const prefix = village ? '' : 'street-';
  const model = (name: string) => (models ? kit.props.get(`${prefix}${name}`) ?? null : null);
  const lamp = (): THREE.Object3D => {
    const m = model('lamp');
    if (m) {
      const clone = m.clone(true);
      clone.scale.setScalar(0.8);
      if (village) addGlassGlow(cache.night, clone);
      else streetGlassGlow(cache.night, clone);
      const holder = new THREE.Group();
      holder.add(clone);
      const h = glowHeight(clone);
      const sprite = nightLampGlow(cache, 1.5);
      sprite.position.y = h / 0.87 * (village ? 0.86 : 0.77);
      holder.add(sprite);
      const disc = nightGlowDisc(cache, 3.4);
      disc.rotation.x = -Math.PI / 2;
      disc.position.y = 0.02;
      holder.add(disc);
      return holder;
    }
    const holder = new THREE.Group();
    holder.add(parts.mesh(new THREE.CylinderGeometry(0.05, 0.07, 2.2, 10), parts.matte('#4a3f3c'), 0, 1.1, 0));
    const lantern = new THREE.Mesh(new THREE.BoxGeometry(0.26, 0.32, 0.26), new THREE.MeshBasicMaterial({ color: '#fff1c9', toneMapped: false }));
    parts.keep(lantern.geometry, lantern.material as THREE.Material);
    lantern.position.y = 2.27;
    holder.add(lantern);
    const sprite = lampGlow(cache, 1.5);
    sprite.position.y = 2.27;
    holder.add(sprite);
    const disc = glowDisc(cache, 3.4);
    disc.rotation.x = -Math.PI / 2;
    disc.position.y = 0.02;
    holder.add(disc);
    return holder;
  };
  const greens = ['#7fa672', '#74996e', '#89ae7c'];
  let trees = 0;
  const tree = (scale: number): { object: THREE.Object3D; turn: number } => {
    const m = model('tree');
    const shade = greens[trees++ % 3]!;
    if (m) {
      const clone = m.clone(true);
      clone.scale.setScalar(0.76 * scale);
      return { object: clone, turn: 1.3 };
    }
    const holder = new THREE.Group();
    holder.add(parts.mesh(new THREE.CylinderGeometry(0.08, 0.11, 1.2, 8), parts.matte('#8a5a40'), 0, 0.6, 0));
    holder.add(parts.mesh(new THREE.SphereGeometry(0.62, 14, 10), parts.matte(shade), 0, 1.6, 0));
    holder.scale.setScalar(scale);
    return { object: holder, turn: 0 };
  };
  const bench = (): THREE.Object3D => {
    const m = model('bench');
    if (m) {
      const clone = m.clone(true);
      clone.scale.setScalar(1.08);
      return clone;
    }
    const holder = new THREE.Group();
    const wood = parts.matte('#c98f63'), leg = parts.matte('#4f4441');
    for (let k = 0; k < 3; k++) holder.add(parts.mesh(new THREE.BoxGeometry(1.2, 0.04, 0.1), wood, 0, 0.42, -0.12 + k * 0.12));
    for (let k = 0; k < 2; k++) holder.add(parts.mesh(new THREE.BoxGeometry(1.2, 0.08, 0.04), wood, 0, 0.6 + k * 0.14, -0.2));
    for (const sx of [-0.5, 0.5]) for (const sz of [-0.15, 0.15]) holder.add(parts.mesh(new THREE.BoxGeometry(0.05, 0.42, 0.05), leg, sx, 0.21, sz));
    return holder;
  };
  for (const piece of streetFurniture(n, half, pitch, models)) {
    if (piece.kind === 'lamp') place(lamp(), piece.s, piece.t, piece.turn);
    else if (piece.kind === 'bench') place(bench(), piece.s, piece.t, piece.turn);
    else if (piece.kind === 'tree') {
      const { object, turn } = tree(piece.scale);
      place(object, piece.s, piece.t, piece.turn + turn);
    } else {
      const postbox = model('postbox');
      if (!postbox) continue;
      const clone = postbox.clone(true);
      clone.scale.setScalar(0.86);
      place(clone, piece.s, piece.t, piece.turn);
    }
  }
}

