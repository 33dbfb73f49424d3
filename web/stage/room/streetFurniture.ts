// The street's furniture in front of and beside the shop: lamps, benches, a pavement board, a
// bicycle, a post box and planters. Each is a removable street thing.
import * as THREE from 'three';
import { lampGlow } from '../kit/lighting';
import { box, cylinder, group, placed, textSign } from '../kit/primitives';
import { isRemoved } from '../layout';
import { addLooseThing } from './looseRegistry';
import type { LayoutState } from '../layout/layoutState';
import type { StageCache } from '../kit/stageCache';

type Props = ReadonlyMap<string, THREE.Object3D>;

interface Furniture {
  id: string;
  name: string;
  at: (w: number, d: number) => [number, number];
  yaw: number;
  build: (cache: StageCache, props: Props) => THREE.Object3D | null;
  scale?: number;
}

const model = (props: Props, ...names: string[]) => {
  for (const name of names) {
    const m = props.get(name);
    if (m) return m.clone();
  }
  return null;
};

function lampPost(cache: StageCache, props: Props): THREE.Object3D {
  const m = model(props, 'lamp', 'street-lamp');
  const g = m ? group(m) : group(
    placed(cylinder(cache, 0.06, 0.08, 2.8, '#3a4a4a'), 0, 1.4, 0),
    placed(box(cache, 0.3, 0.36, 0.3, '#f5e3b8', 0.04), 0, 2.95, 0),
    placed(cylinder(cache, 0.05, 0.22, 0.14, '#3a4a4a'), 0, 3.18, 0),
  );
  const glow = lampGlow(cache, 1.9);
  glow.position.y = m ? new THREE.Box3().setFromObject(m).max.y - 0.4 : 2.95;
  g.add(glow);
  return g;
}

function bench(cache: StageCache, props: Props): THREE.Object3D {
  return model(props, 'bench', 'street-bench') ?? group(
    placed(box(cache, 1.5, 0.08, 0.45, '#b98258', 0.02), 0, 0.45, 0),
    placed(box(cache, 1.5, 0.35, 0.06, '#b98258', 0.02), 0, 0.72, -0.2),
    placed(box(cache, 0.08, 0.45, 0.4, '#3a4a4a', 0.01), -0.65, 0.22, 0),
    placed(box(cache, 0.08, 0.45, 0.4, '#3a4a4a', 0.01), 0.65, 0.22, 0),
  );
}

function board(cache: StageCache, props: Props): THREE.Object3D {
  const m = model(props, 'board', 'street-board');
  if (m) return m;
  const face = textSign(cache, '-20%', 0.5, 0.5, '#3a3338', '#fffaf2');
  face.position.set(0, 0.62, 0.06);
  face.rotation.x = -0.18;
  const front = placed(box(cache, 0.56, 0.9, 0.04, '#b98258', 0.01), 0, 0.45, 0.02);
  front.rotation.x = -0.18;
  const back = placed(box(cache, 0.56, 0.9, 0.04, '#b98258', 0.01), 0, 0.45, -0.14);
  back.rotation.x = 0.18;
  return group(front, back, face);
}

function bicycle(cache: StageCache, props: Props): THREE.Object3D {
  const m = model(props, 'bicycle');
  if (m) return m;
  const wheel = (x: number) => {
    const t = new THREE.Mesh(new THREE.TorusGeometry(0.3, 0.03, 6, 20), new THREE.MeshStandardMaterial({ color: '#3a3338' }));
    t.position.set(x, 0.32, 0);
    return t;
  };
  const bar = placed(box(cache, 0.8, 0.05, 0.05, '#d9534f', 0.01), 0, 0.6, 0);
  return group(wheel(-0.45), wheel(0.45), bar, placed(box(cache, 0.05, 0.4, 0.05, '#d9534f', 0.01), -0.1, 0.45, 0), placed(box(cache, 0.22, 0.05, 0.1, '#3a3338', 0.01), -0.12, 0.8, 0));
}

const furniture: readonly Furniture[] = [
  { id: 'street-lamp-0', name: 'Street lamp', at: (_w, d) => [-0.9, d + 0.9], yaw: 0, build: lampPost },
  { id: 'street-lamp-1', name: 'Street lamp', at: (w) => [w + 2.3, 1], yaw: 0, build: lampPost },
  { id: 'street-bench-0', name: 'Bench', at: (_w, d) => [4.4, d + 0.9], yaw: 0, build: bench },
  { id: 'street-bench-1', name: 'Bench', at: (w) => [w + 2.5, 5.4], yaw: Math.PI / 2, build: bench },
  { id: 'street-board', name: 'Pavement board', at: (_w, d) => [9.2, d + 0.9], yaw: 0.35, build: board },
  { id: 'street-bicycle', name: 'Bicycle', at: (_w, d) => [11.6, d + 0.92], yaw: 0.12, build: bicycle },
  { id: 'street-postbox', name: 'Post box', at: (_w, d) => [-2.4, d + 0.9], yaw: 0.4, build: (_cache, p) => model(p, 'postbox', 'street-postbox') },
  ...[
    [(_w: number, d: number) => [1.9, d + 0.95], 0.5, 1.15],
    [(_w: number, d: number) => [6, d + 0.95], 2.2, 1],
    [(w: number) => [w + 2.4, 8.1], 1.4, 1.15],
    [(w: number) => [w + 2.45, 2.7], 3.3, 1],
    [(_w: number, d: number) => [-4.3, d + 0.55], 0.9, 0.9],
  ].map(([at, yaw, scale], k) => ({
    id: `street-planter-${k}`, name: 'Planter', at: at as Furniture['at'], yaw: yaw as number, scale: scale as number,
    build: (_cache: StageCache, p: Props) => model(p, 'plant'),
  })),
];

export function buildStreetFurniture(layout: LayoutState, cache: StageCache, root: THREE.Group, props: Props): void {
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  for (const piece of furniture) {
    if (isRemoved(layout, piece.id)) continue;
    const object = piece.build(cache, props);
    if (!object) continue;
    const [x, z] = piece.at(w, d);
    object.traverse((node) => {
      if ((node as THREE.Mesh).isMesh) node.castShadow = true;
    });
    if (piece.scale) object.scale.setScalar(piece.scale);
    object.rotation.y = piece.yaw;
    object.position.set(x, 0, z);
    root.add(addLooseThing(layout, object, piece.id, 'street', piece.name, true, false, { base: 0, outdoor: true }));
  }
}
