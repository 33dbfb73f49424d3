// The pieces of the seasons other than the holidays: props on the floor and in the street,
// window hangers, garlands that light a unit per shopper and piles that grow a unit per order.
import * as THREE from 'three';
import { box, cylinder, extruded, group, heartShape, placed, starShape } from '../kit/primitives';
import type { StageCache } from '../kit/stageCache';
import { modelClone, type BuildKit, type LiveThing, type ThingCard } from '../character/liveThing';
import { heapLayerBase, heapSlots } from './holidayPieces';
import {
  garlandCard, garlandLit, garlandUnits, garlands, pileCard, pileLimit, piles, potPlaces, seasonPropCard, windowHangerCard,
  type GarlandKind, type PileKind, type SeasonToday,
} from './seasonPieces';
import type { TodayData } from '../../service/today-memory';

const emptyToday: SeasonToday = { visits: 0, monthOrders: 0, busiestToday: null, returning: 0, orders: 0, top: [], zones: [], present: 0, abandoned: 0 };

/** A floor or street piece: its model, else a placeholder block; a street piece is turned 0.55 more. */
export function seasonProp({ cache, props }: BuildKit, id: string, street = false): LiveThing {
  const model = modelClone(props, id) ?? placed(box(cache, 0.6, 1.2, 0.6, '#c9a26a', 0.04), 0, 0.6, 0);
  if (street) model.rotation.y += 0.55;
  let today: SeasonToday = emptyToday;
  return {
    object: group(model),
    update(data: TodayData) { today = data; },
    card: () => seasonPropCard(id, today) ?? { title: id, sub: '', rows: [] },
  };
}

/** A piece hung in the window with its centre at 2.13. */
export function windowHanger({ cache, props }: BuildKit, id: string): LiveThing {
  const model = modelClone(props, id);
  let hung: THREE.Object3D;
  if (model) {
    const centre = new THREE.Box3().setFromObject(model).getCenter(new THREE.Vector3());
    model.position.sub(new THREE.Vector3(centre.x, centre.y, 0));
    hung = group(model);
  } else hung = box(cache, 0.6, 0.44, 0.6, '#c9a26a', 0.04);
  hung.position.set(0, 2.13, 0.1);
  const card = windowHangerCard(id);
  return { object: group(hung), card: card ? () => card as ThingCard : undefined };
}

const unitColours: Record<GarlandKind, string[]> = {
  stars: ['#e8b54a', '#f1d27a'],
  hearts: ['#d2604a', '#e08a9a'],
  flowers: ['#f4c2cc', '#f2c14e', '#ffffff', '#eeb0bd'],
  crayons: ['#d2604a', '#e2ae3a', '#3f8f8a', '#5b7fbf', '#8a6fbf', '#7fae68'],
  leaves: ['#d9732e', '#c9463a', '#e8a63a', '#a3602e'],
};

const grey = new THREE.Color('#cfc6ba');

function garlandUnit(cache: StageCache, kind: GarlandKind, colour: string): THREE.Mesh {
  if (kind === 'stars') return extruded(cache, 'garland-star', starShape, 0.02, colour);
  if (kind === 'hearts') return extruded(cache, 'garland-heart', heartShape, 0.02, colour);
  if (kind === 'crayons') return cylinder(cache, 0.025, 0.025, 0.2, colour);
  const leaf = new THREE.Mesh(new THREE.SphereGeometry(0.07, 10, 8), new THREE.MeshStandardMaterial({ color: colour, roughness: 0.7 }));
  leaf.scale.set(1, kind === 'leaves' ? 1.4 : 1, 0.35);
  return leaf;
}

/** Twelve units along 2.6 of the back wall's top: a unit lights for each shopper in the shop now. */
export function seasonGarland(kit: BuildKit, kind: GarlandKind, holidays = false): LiveThing {
  const { cache, reads } = kit;
  const hangs = reads.look === 'village' && kind !== 'crayons';
  const y = 2.95 + (holidays ? 0.135 : 0);
  const root = new THREE.Group();
  const span = 2.6;
  const units: Array<{ mesh: THREE.Mesh; material: THREE.MeshStandardMaterial; colour: THREE.Color; base: THREE.Vector3 }> = [];
  const sagAt = (x: number) => {
    if (!hangs) return 0;
    const swag = 2.3 / 4;
    const u = ((x + 1.15) % swag) / swag;
    return -0.12 * Math.sin(Math.PI * u);
  };
  if (hangs) {
    const points = Array.from({ length: 49 }, (_, k) => new THREE.Vector3(-1.15 + (k * 2.3) / 48, y + sagAt(-1.15 + (k * 2.3) / 48) + 0.1, 0.06));
    root.add(new THREE.Line(new THREE.BufferGeometry().setFromPoints(points), new THREE.LineBasicMaterial({ color: '#6b5a4a' })));
    for (let k = 0; k < 5; k++) root.add(placed(cylinder(cache, 0.02, 0.02, 0.03, '#c9a04a'), -1.15 + (k * 2.3) / 4, y + 0.1, 0.06));
  } else root.add(placed(box(cache, span, 0.03, 0.03, '#8a6a4f', 0.01), 0, y - 0.12, 0.07));
  const trash: Array<{ dispose(): void }> = [];
  for (let k = 0; k < garlandUnits; k++) {
    const colour = new THREE.Color(unitColours[kind][k % unitColours[kind].length]!);
    const shape = garlandUnit(cache, kind, colour.getStyle());
    const material = (shape.material as THREE.MeshStandardMaterial).clone();
    trash.push(material);
    shape.material = material;
    const x = -span / 2 + (k + 0.5) * (span / garlandUnits);
    shape.scale.multiplyScalar(hangs ? 0.21 / 0.2 : 1);
    const base = new THREE.Vector3(x, y + sagAt(x) - (hangs ? 0.02 : 0), 0.08);
    shape.position.copy(base);
    root.add(shape);
    units.push({ mesh: shape, material, colour, base });
  }
  let present = 0;
  const light = (count: number | null) => {
    garlandLit(count).forEach((on, k) => {
      const u = units[k]!;
      u.material.color.copy(on ? u.colour : u.colour.clone().lerp(grey, 0.4));
      u.material.emissive.copy(on ? u.colour : new THREE.Color(0));
      u.material.emissiveIntensity = on ? 0.45 : 0;
      if (kind === 'crayons') {
        u.mesh.rotation.z = on ? 0 : Math.PI / 2;
        u.mesh.position.y = on ? u.base.y : u.base.y - 0.08;
      }
    });
  };
  light(reads.live ? 0 : null);
  return {
    object: root,
    update(data) {
      present = data.present;
      light(present);
    },
    card: () => garlandCard(kind, present),
    trash,
  };
}

const pileColours: Record<PileKind, string[]> = {
  bags: ['#d2604a', '#3f8f8a', '#e2ae3a', '#f4f0e6'],
  hearts: ['#d2604a', '#e08a9a', '#b5657a'],
  pots: ['#c9705a'],
  books: ['#5b7fbf', '#d2604a', '#3f8f6a', '#e2ae3a', '#8a6fbf'],
  pumpkins: ['#e8843a', '#d9732e', '#e8a63a'],
};

function pileUnit(cache: StageCache, kind: PileKind, colour: string, size: number): THREE.Object3D {
  if (kind === 'bags') return group(placed(box(cache, size, size, size * 0.55, colour, 0.02), 0, size / 2, 0), placed(new THREE.Mesh(new THREE.TorusGeometry(size * 0.22, 0.01, 6, 12, Math.PI), new THREE.MeshStandardMaterial({ color: '#3a3338' })), 0, size, 0));
  if (kind === 'hearts') {
    const heart = extruded(cache, 'pile-heart', heartShape, 0.5, colour);
    heart.scale.setScalar(size * 0.9);
    heart.rotation.x = -Math.PI / 2;
    heart.position.y = size * 0.3;
    return group(heart);
  }
  if (kind === 'pots') return group(placed(cylinder(cache, 0.08, 0.06, 0.12, colour), 0, 0.06, 0), placed(cylinder(cache, 0.01, 0.01, 0.16, '#6f9a4a'), 0, 0.2, 0), placed(new THREE.Mesh(new THREE.SphereGeometry(0.04, 8, 6), new THREE.MeshStandardMaterial({ color: ['#e0623f', '#f2c14e', '#e08a9a'][Math.floor(size * 100) % 3] })), 0, 0.3, 0));
  if (kind === 'books') return placed(box(cache, 0.3, 0.05, 0.22, colour, 0.01), 0, 0.025, 0);
  const pumpkin = new THREE.Mesh(new THREE.SphereGeometry(size / 2, 12, 8), new THREE.MeshStandardMaterial({ color: colour, roughness: 0.7 }));
  pumpkin.scale.y = 0.75;
  pumpkin.position.y = size * 0.37;
  return group(pumpkin, placed(cylinder(cache, 0.012, 0.015, 0.06, '#5a6a3a'), 0, size * 0.75, 0));
}

/** A unit per order today on a round tray, at most twelve. */
export function seasonCounter({ cache, reads }: BuildKit, kind: PileKind): LiveThing {
  const tray = placed(cylinder(cache, 0.5, 0.52, 0.04, '#b98258'), 0, 0.02, 0);
  const units: THREE.Object3D[] = [];
  const colours = pileColours[kind];
  if (kind === 'pots') {
    potPlaces().forEach(([x, z], k) => units.push(placed(pileUnit(cache, kind, colours[0]!, k / 100), x, 0.04, z)));
  } else if (kind === 'books') {
    for (let k = 0; k < pileLimit; k++) {
      const book = placed(pileUnit(cache, kind, colours[k % colours.length]!, 0), (k % 2 ? 0.03 : -0.03), 0.04 + k * 0.052, 0);
      book.rotation.y = k % 2 ? 0.25 : -0.2;
      units.push(book);
    }
  } else {
    heapSlots().forEach((slot, k) => units.push(placed(pileUnit(cache, kind, colours[k % colours.length]!, slot.size), slot.x, 0.04 + heapLayerBase(slot.layer), slot.z)));
  }
  const root = group(tray, ...units);
  let orders = 0;
  const show = (n: number) => units.forEach((u, k) => { u.visible = k < n; });
  show(reads.live ? 0 : pileLimit);
  return {
    object: root,
    update(data) {
      orders = data.orders;
      show(Math.min(pileLimit, orders));
    },
    card: () => pileCard(kind, orders),
  };
}

/** Which garland or pile a catalogue id builds. */
export const garlandOfId: Readonly<Record<string, GarlandKind>> = Object.fromEntries(Object.entries(garlands).map(([kind, g]) => [g.id, kind as GarlandKind]));
export const pileOfId: Readonly<Record<string, PileKind>> = Object.fromEntries(Object.entries(piles).map(([kind, p]) => [p.id, kind as PileKind]));
