// Turns the floor layout, the look's models and the store into the shop's scene. Everything
// static is frozen; the bell, the door leaves, the pieces and the loose holders stay movable.
import * as THREE from 'three';
import type { StageCache } from '../kit/stageCache';
import { contactShadow, lampGlow, glowDisc } from '../kit/lighting';
import { brassMaterial, defaultPlanks, tintRoom } from '../kit/materials';
import { box, cylinder, group, placed } from '../kit/primitives';
import {
  addedThings, clearOutdoorBoxes, clearThingTiles, defaultPieces, doorZ, isRemoved, type LayoutState, pieceCounts, pieceFloor, piecePose,
  stationOfPiece, upperFloorHeight,
} from '../layout';
import { setBagMaker } from '../figures/accessories';
import { addHints, addLooseThing, clearLoose, type LooseThing } from './looseRegistry';
import { pieceFallback } from './fallbacks';
import { roomColours, type RoomColours } from './roomColours';
import { buildRoomShell } from './roomShell';
import type { SceneStore } from './sceneStore';
import { setShopStore } from '../boards/shopStore';
import { buildTill, type TillBoard } from '../boards/tillBoard';
import { buildPodiumFrame } from '../boards/podiumFrame';
import { buildShopFront } from '../boards/shopFront';
import { dressShop, type ShopDressing } from '../boards/shopDressing';
import { PictureSlot } from '../boards/pictureSlot';
import { ShopScreens } from '../boards/shopScreens';
import { shopBagOf } from '../boards/shopBag';
import { brandPalette } from '../boards/brandPalette';
import type { Trash } from '../boards/paintKit';
import { stationCard } from './stationCards';
import { buildLanding, buildStairs, buildUpperFloor } from './upperFloor';
import { dressWalls, type FramedPicture } from './wallDressing';
import { buildStreetFurniture } from './streetFurniture';
import { beginDisplays, endDisplays, keepForDisposal, onDisplayTick, type Disposable, type TodayDisplay } from '../things/displayPass';
import type { ThingEntry, ThingSite } from '../things/thingCatalogue';
import { seasonView, setAccessoryStore } from '../things/thingViews';
import { DeliveryVan } from '../outside/deliveryVan';
import { seasonalDressing } from '../seasons/seasonalDressing';
import { reducedMotion } from '../../ui/format';

export interface ShopBuild {
  root: THREE.Group;
  bell: THREE.Object3D;
  door: [THREE.Object3D, THREE.Object3D];
  openDoor(amount: number): void;
  pieces: Map<number, THREE.Group>;
  loose: LooseThing[];
  upper: THREE.Group | null;
  landing: THREE.Group | null;
  hints: THREE.Object3D[];
  pictures: FramedPicture[];
  /** What the things show of today's data, updated by the stage when it changes. */
  live: TodayDisplay[];
  /** What the things made for this build, freed when the next build replaces it. */
  trash: Disposable[];
  /** The delivery van at the kerb, when one was placed and the look has its model. */
  van: DeliveryVan | null;
  /** The picture places dressed with the store's products, and what frees them. */
  own: ShopDressing;
  /** The village look's painted screens; null in soft clay. */
  screens: ShopScreens | null;
}

/** An accessory the catalogue can build. */
export type AccessoryEntry = ThingEntry;

/** Finds an accessory's catalogue entry by item; a stage without a catalogue builds none. */
export type AccessoryLookup = (item: string) => AccessoryEntry | undefined;

const noAccessories: AccessoryLookup = () => undefined;

export const dropSpots: ReadonlyArray<readonly [number, number]> = [[10.4, 10.4], [3.5, 5.45], [13.2, 6.3], [2.25, 7.4], [5, 8], [9.95, 7.9]];

/** Where the i-th placed floor accessory without a catalogue spot stands (i = n - 1). */
export function dropSpot(i: number): [number, number] {
  const [x, z] = dropSpots[i % 6]!;
  const round = Math.floor(i / 6) % 3;
  return [x + 0.45 * round, z - 0.45 * round];
}

/** What a click on a station piece reports: the station it carries and its card's name. */
export interface PieceStation {
  id: string;
  name: string;
}

/** The station of a built piece; null for pieces without a card (the plants). */
export function stationOfBuilt(piece: THREE.Object3D): PieceStation | null {
  return (piece.userData.station as PieceStation | undefined) ?? null;
}

function buildPieces(
  layout: LayoutState, cache: StageCache, root: THREE.Group, props: ReadonlyMap<string, THREE.Object3D>, c: RoomColours, storeType: string,
  store: SceneStore, trash: Trash, screens: ShopScreens | null,
) {
  const pieces = new Map<number, THREE.Group>();
  let till: TillBoard | null = null;
  let podium: PictureSlot | null = null;
  defaultPieces.forEach((def, index) => {
    if (!pieceCounts(layout, index)) return;
    const model = props.get(def.piece)?.clone() ?? null;
    const shape = model ?? pieceFallback(cache, def.piece, c);
    if (!shape) return;
    shape.traverse((node) => {
      if ((node as THREE.Mesh).isMesh) {
        node.castShadow = true;
        node.receiveShadow = true;
      }
    });
    const piece = group(shape);
    const [x, z, yaw] = piecePose(layout, index);
    const up = pieceFloor(layout, index) === 1;
    piece.position.set(x, (def.y ?? 0) + (up ? upperFloorHeight : 0), z);
    piece.rotation.y = yaw;
    piece.userData.piece = index;
    const station = stationOfPiece(index);
    const card = stationCard(def.piece, storeType, layout.look);
    if (station && card) piece.userData.station = { id: station, name: card[0] } satisfies PieceStation;
    // screens go only on pieces whose model is loaded
    const screen = model && screens ? screens.add(def.piece, trash) : null;
    if (screen) piece.add(screen);
    if (def.piece === 'counter' && !till) {
      const built = buildTill(shape, layout.look, store, trash);
      piece.add(built.root);
      till = built.till;
    }
    if (def.piece === 'podium' && !podium) {
      const built = buildPodiumFrame(shape, layout.look, trash);
      piece.add(built.root);
      podium = built.slot;
    }
    const bounds = new THREE.Box3().setFromObject(shape);
    const size = bounds.isEmpty() ? new THREE.Vector3(1, 1, 1) : bounds.getSize(new THREE.Vector3());
    addHints(layout, piece, true, size, size.y, 0);
    const shadow = contactShadow(cache, size.x + 0.55, size.z + 0.55);
    shadow.position.y = 0.02;
    piece.add(shadow);
    pieces.set(index, piece);
    root.add(piece);
  });
  return { pieces, till: till as TillBoard | null, podium: podium as PictureSlot | null };
}

function addAccessories(
  layout: LayoutState, root: THREE.Group, props: ReadonlyMap<string, THREE.Object3D>, catalogue: AccessoryLookup, site: ThingSite, store: SceneStore,
): DeliveryVan | null {
  const w = layout.shopWidth;
  const builtStreet = new Set<string>();
  let van: DeliveryVan | null = null;
  for (const [n, item] of addedThings(layout)) {
    const entry = catalogue(item);
    if (!entry) continue;
    const i = n - 1;
    const id = `acc-${n}`;
    // The copy knows its catalogue item, so season pieces and take-backs can find it.
    const made = (holder: THREE.Group): THREE.Group => {
      const record = holder.userData.loose as LooseThing | undefined;
      if (record) record.item = item;
      return holder;
    };
    // A removed thing is never built: its builder would register cards and updates.
    if (isRemoved(layout, id)) continue;
    if (item === 'van') {
      // One van, and only where the look has its model; it moves along the kerb.
      const model = props.get('van');
      if (van || !model) continue;
      van = new DeliveryVan(model.clone(), store, layout.look);
      keepForDisposal(...van.trash);
      van.object.position.set(9.5, 0, layout.shopDepth + 4.1);
      root.add(made(addLooseThing(layout, van.object, id, 'street', entry.name, true, false, { base: -0.62, kerb: true })));
      continue;
    }
    if (entry.kind === 'street') {
      if (builtStreet.has(item)) continue;
      builtStreet.add(item);
      const [sx, sz, fromRight] = entry.spot ?? [2.4, 10.2, 1];
      const x = fromRight ? w + (sx ?? 0) : sx ?? 0;
      const base = x > w || (sz ?? 0) < 0 ? 0.012 : -0.62;
      root.add(made(addLooseThing(layout, placed(entry.build(props, site), x, 0, sz ?? 0), id, 'street', entry.name, true, false, { base })));
      continue;
    }
    const object = entry.build(props, site);
    object.traverse((node) => {
      if ((node as THREE.Mesh).isMesh && !node.userData.noShadow) node.castShadow = true;
    });
    const first = addedThings(layout).find(([, what]) => what === item)?.[0] === n;
    if (entry.kind === 'floor') {
      const [x, z, yaw] = first && entry.spot ? entry.spot : [...dropSpot(i), 0];
      object.position.set(x ?? 0, 0, z ?? 0);
      object.rotation.y = yaw ?? 0;
    } else if (entry.kind === 'left') {
      object.rotation.y = Math.PI / 2;
      object.position.z = first && entry.spot ? entry.spot[0] ?? 0 : 1.6 + (i % 4) * 2.2;
    } else {
      object.position.x = first && entry.spot ? entry.spot[0] ?? 0 : 1.5 + (i % 6) * 2.1;
    }
    root.add(made(addLooseThing(layout, object, id, entry.kind, entry.name, true, entry.solid ?? false)));
  }
  return van;
}

function wallLamps(layout: LayoutState, cache: StageCache, root: THREE.Group, props: ReadonlyMap<string, THREE.Object3D>, village: boolean): void {
  const shadeMaterial = new THREE.MeshStandardMaterial({ color: '#f1dcb8', emissive: '#ffcf8a', emissiveIntensity: 0.9, roughness: 0.6 });
  cache.night.lamps.setBulb(shadeMaterial);
  const lamp = (id: string, x: number, z: number, onLeft: boolean) => {
    const g = group();
    const model = village ? props.get('wall-lamp')?.clone() : null;
    if (model) {
      const height = new THREE.Box3().setFromObject(model).getSize(new THREE.Vector3()).y;
      model.position.y = -0.78 * height;
      g.add(model);
    } else {
      const arm = box(cache, 0.04, 0.04, 0.22, '#3a3338', 0.01);
      arm.position.z = 0.11;
      const shade = new THREE.Mesh(new THREE.CylinderGeometry(0.07, 0.13, 0.14, 16), shadeMaterial);
      shade.position.set(0, -0.02, 0.22);
      g.add(arm, shade);
    }
    const glow = lampGlow(cache, 0.9);
    glow.position.set(0, -0.02, 0.25);
    const pool = glowDisc(cache, 1.7);
    pool.position.set(0, -0.55, 0.02);
    g.add(glow, pool);
    if (onLeft) g.rotation.y = Math.PI / 2;
    g.position.set(x, 2.55, z);
    root.add(addLooseThing(layout, g, id, onLeft ? 'left' : 'back', 'Wall lamp'));
  };
  [3.5, 5.1, 6.7, 8.3].forEach((x, k) => lamp(`lamp-back-${k}`, x, 0.02, false));
  [2.5, 8.05].forEach((z, k) => lamp(`lamp-left-${k}`, 0.02, z, true));
}

function doorLeaves(cache: StageCache, root: THREE.Group): { leaves: [THREE.Object3D, THREE.Object3D]; open(a: number): void } {
  const leaf = () => {
    const g = group(placed(box(cache, 0.06, 2.4, 0.86, '#7a9a8a', 0.02), 0, 1.2, 0));
    const pane = placed(box(cache, 0.07, 1.3, 0.6, '#e6f2f3', 0.01, 0.55), 0, 1.45, 0);
    g.add(pane, placed(box(cache, 0.09, 0.04, 0.18, '#c9a04a', 0.01), 0, 1.05, 0.25));
    return g;
  };
  const one = leaf();
  const two = leaf();
  one.position.x = -0.185;
  two.position.x = -0.115;
  root.add(one, two);
  const open = (a: number) => {
    one.position.z = doorZ - 0.42 - 0.86 * a;
    two.position.z = doorZ + 0.42 - 1.7 * a;
  };
  open(0);
  return { leaves: [one, two], open };
}

function doorBell(cache: StageCache): THREE.Object3D {
  const bell = new THREE.Mesh(new THREE.SphereGeometry(0.07, 12, 8, 0, Math.PI * 2, 0, Math.PI / 2), brassMaterial(cache));
  bell.rotation.x = 0;
  const g = group(bell, placed(cylinder(cache, 0.01, 0.01, 0.12, '#3a3338'), 0, 0.1, 0));
  g.position.set(0.38, 2.6, doorZ);
  return g;
}

function hasRushClockDown(layout: LayoutState): boolean {
  return addedThings(layout).some(([n, item]) => item === 'rush-clock' && !layout.up.has(`acc-${n}`));
}

export function buildShop(
  layout: LayoutState,
  cache: StageCache,
  colours: RoomColours = roomColours,
  props: ReadonlyMap<string, THREE.Object3D> = new Map(),
  store: SceneStore = { name: 'My store' },
  storeType = 'fashion',
  catalogue: AccessoryLookup = noAccessories,
): ShopBuild {
  clearLoose(layout);
  clearThingTiles(layout);
  clearOutdoorBoxes(layout);
  setAccessoryStore(store);
  beginDisplays(layout.look);
  let built: Omit<ShopBuild, 'live' | 'trash'>;
  try {
    built = buildShopInPass(layout, cache, colours, props, store, storeType, catalogue);
  } catch (error) {
    // A build that throws still closes its pass and frees what it made.
    for (const r of endDisplays().trash) r.dispose();
    throw error;
  }
  const pass = endDisplays();
  return { ...built, live: pass.displays, trash: pass.trash };
}

function buildShopInPass(
  layout: LayoutState,
  cache: StageCache,
  colours: RoomColours,
  props: ReadonlyMap<string, THREE.Object3D>,
  store: SceneStore,
  storeType: string,
  catalogue: AccessoryLookup,
): Omit<ShopBuild, 'live' | 'trash'> {
  const village = layout.look === 'village';
  const bagModel = village ? props.get('paper-bag') : undefined;
  setBagMaker(cache, shopBagOf(cache).maker(store, layout.look, bagModel ?? null));
  // The village's plaster and planks take the store type's colours, its cloth the store's colour.
  if (village) tintRoom(cache, colours.plaster ?? '#ffffff', colours.planks ?? defaultPlanks);
  cache.night.cloth.setClothTint(village ? brandPalette(store.color, 'village')?.base ?? null : null);
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const root = new THREE.Group();
  root.name = 'shop';
  buildRoomShell(layout, cache, root, w, d, colours, store, village);
  const bell = doorBell(cache);
  root.add(bell);
  setShopStore(store);
  const trash: Trash = [];
  const screens = village ? new ShopScreens() : null;
  if (screens && store.color) screens.setBrand(brandPalette(store.color, 'village'));
  const { pieces, till, podium } = buildPieces(layout, cache, root, props, colours, storeType, store, trash, screens);
  const front = buildShopFront(store, doorZ, trash, props, props.get('hero') ?? props.get('mannequin') ?? null, layout.look);
  root.add(front.root);
  buildStreetFurniture(layout, cache, root, props);
  const van = addAccessories(layout, root, props, catalogue, { look: layout.look, upstairs: layout.upstairs, shopWidth: w, shopDepth: d, cache }, store);
  wallLamps(layout, cache, root, props, village);
  const backShadow = contactShadow(cache, w + 1.2, 1.5);
  backShadow.position.set(w / 2, 0.02, 0.4);
  const leftShadow = contactShadow(cache, 1.5, d + 1.2);
  leftShadow.position.set(0.4, 0.02, d / 2);
  root.add(backShadow, leftShadow);
  const dressing = dressWalls(layout, cache, root, w, d, colours, store, props, village, hasRushClockDown(layout));
  const season = seasonalDressing({
    season: seasonView.season, look: layout.look, w, d, upstairs: layout.upstairs,
    holders: layout.looseThings.map((t) => ({ id: t.id, kind: t.kind, holder: t.holder })),
    outdoor: layout.looseThings.filter((t) => t.kind === 'street' || t.options.outdoor).map((t) => ({ id: t.id, holder: t.holder })),
    van: van !== null, calm: reducedMotion,
  });
  root.add(season.group);
  keepForDisposal(...season.trash);
  onDisplayTick((seconds) => season.tick(seconds));
  let upper: THREE.Group | null = null;
  let landing: THREE.Group | null = null;
  if (layout.upstairs) {
    root.add(buildStairs(cache, w, colours));
    landing = buildLanding(cache, w, colours);
    upper = buildUpperFloor(cache, w, d, colours, village);
    upper.visible = false;
    root.add(landing, upper);
  }
  const door = doorLeaves(cache, root);
  // Freeze every static node; what moves keeps updating its matrix.
  const moving = new Set<THREE.Object3D>([bell, ...door.leaves, ...pieces.values(), ...layout.looseThings.map((t) => t.holder), front.root]);
  root.updateMatrixWorld(true);
  const freeze = (node: THREE.Object3D) => {
    if (moving.has(node)) return;
    node.matrixAutoUpdate = false;
    for (const child of node.children) freeze(child);
  };
  for (const child of root.children) freeze(child);
  const icons = dressing.pictures.map((p) => p.mesh);
  const frames = dressing.pictures.map((p) => framedSlot(p.mesh, p.w, p.h, trash));
  keepForDisposal(...trash);
  return {
    root, bell, door: door.leaves, openDoor: door.open, pieces, loose: [...layout.looseThings], upper, landing, hints: [...layout.looseHints],
    pictures: dressing.pictures,
    van,
    screens,
    own: dressShop({ till, podium, frames, front }, () => {
      for (const mesh of icons) {
        const material = mesh.material as THREE.MeshBasicMaterial;
        material.map?.dispose();
        material.dispose();
      }
    }),
  };
}

/** A picture place over a back-wall frame's icon; the icon hides while a product shows. */
function framedSlot(icon: THREE.Mesh, w: number, h: number, trash: Trash): PictureSlot {
  const slot = new PictureSlot(w * 0.62, h * 0.62, { changed: (showing) => { icon.visible = !showing; } });
  slot.mesh.position.copy(icon.position);
  slot.mesh.position.z += 0.002;
  icon.parent?.add(slot.mesh);
  trash.push(slot);
  return slot;
}
