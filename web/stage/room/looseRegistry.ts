// Decorations the merchant may move, turn or remove: each sits in a holder group that carries
// its record, and is placed from the layout's offsets, floors and the ground's heights.
import * as THREE from 'three';
import {
  groundHeight, isOutdoors, isRemoved, loosePose, markThingTiles, setOutdoorBox, thingFloor, turnOffset,
  upperFloorHeight, type LooseKind,
} from '../layout';
import type { LayoutState } from '../layout/layoutState';

export interface LooseOptions {
  /** Height it stands on outdoors. */
  base?: number;
  outdoor?: boolean;
  kerb?: boolean;
}

export interface LooseThing {
  id: string;
  kind: LooseKind;
  holder: THREE.Group;
  cx: number;
  cz: number;
  name: string;
  removable: boolean;
  floor: number;
  solid: boolean;
  options: LooseOptions;
  /** The catalogue item an accessory copy was made from. */
  item?: string;
}

export function clearLoose(layout: LayoutState): void {
  layout.looseThings.length = 0;
  layout.looseHints.length = 0;
}

const isGround = (thing: Pick<LooseThing, 'kind' | 'options'>) => (thing.kind === 'floor' || thing.kind === 'street') && !thing.options.kerb;

function drawsInBounds(mesh: THREE.Object3D): boolean {
  if ((mesh as THREE.Sprite).isSprite) return false;
  const m = (mesh as THREE.Mesh).material as THREE.Material | THREE.Material[] | undefined;
  if (!(mesh as THREE.Mesh).isMesh || !m) return false;
  const first = Array.isArray(m) ? m[0] : m;
  return !(first && first.transparent && !first.depthWrite);
}

/** The union of the world boxes of a thing's solid meshes. */
export function thingBounds(thing: { holder: THREE.Object3D }): THREE.Box3 {
  const box = new THREE.Box3();
  thing.holder.updateMatrixWorld(true);
  thing.holder.traverse((node) => {
    if (!node.visible || !drawsInBounds(node)) return;
    const mesh = node as THREE.Mesh;
    const copies = mesh as THREE.InstancedMesh;
    if (copies.isInstancedMesh) {
      // The copies shown, each where its own matrix puts it; none shown adds nothing.
      if (copies.count === 0) return;
      copies.computeBoundingBox();
      box.union(copies.boundingBox!.clone().applyMatrix4(mesh.matrixWorld));
      return;
    }
    mesh.geometry.computeBoundingBox();
    box.union(mesh.geometry.boundingBox!.clone().applyMatrix4(mesh.matrixWorld));
  });
  return box;
}

/** The box of the vertices near a thing's bottom: what it stands on. */
export function thingFootprint(thing: Pick<LooseThing, 'holder'>): THREE.Box3 {
  const whole = thingBounds(thing);
  if (whole.isEmpty()) return whole;
  const bottom = whole.min.y + 0.3;
  const foot = new THREE.Box3();
  const v = new THREE.Vector3();
  thing.holder.traverse((node) => {
    if (!node.visible || !drawsInBounds(node)) return;
    const mesh = node as THREE.Mesh;
    const position = mesh.geometry.getAttribute('position');
    if (!position) return;
    const stride = Math.max(1, Math.ceil(position.count / 6000));
    for (let i = 0; i < position.count; i += stride) {
      v.fromBufferAttribute(position, i).applyMatrix4(mesh.matrixWorld);
      if (v.y <= bottom) foot.expandByPoint(v);
    }
  });
  return foot.isEmpty() ? whole : foot;
}

function outline(w: number, d: number): THREE.Object3D {
  const shape = new THREE.Shape();
  const r = Math.min(0.12, w / 4, d / 4);
  shape.moveTo(-w / 2 + r, -d / 2);
  shape.lineTo(w / 2 - r, -d / 2);
  shape.quadraticCurveTo(w / 2, -d / 2, w / 2, -d / 2 + r);
  shape.lineTo(w / 2, d / 2 - r);
  shape.quadraticCurveTo(w / 2, d / 2, w / 2 - r, d / 2);
  shape.lineTo(-w / 2 + r, d / 2);
  shape.quadraticCurveTo(-w / 2, d / 2, -w / 2, d / 2 - r);
  shape.lineTo(-w / 2, -d / 2 + r);
  shape.quadraticCurveTo(-w / 2, -d / 2, -w / 2 + r, -d / 2);
  const points = shape.getPoints(6);
  const line = new THREE.Line(
    new THREE.BufferGeometry().setFromPoints(points.map((p) => new THREE.Vector3(p.x, 0, p.y))),
    new THREE.LineDashedMaterial({ color: '#3fb1a8', dashSize: 0.12, gapSize: 0.08, transparent: true, opacity: 0.4, depthWrite: false }),
  );
  line.computeLineDistances();
  const fill = new THREE.Mesh(new THREE.ShapeGeometry(shape), new THREE.MeshBasicMaterial({ color: '#3fb1a8', transparent: true, opacity: 0.08, depthWrite: false }));
  fill.rotation.x = Math.PI / 2;
  const g = new THREE.Group();
  g.add(line, fill);
  return g;
}

function turnHandle(size: number, colour: string, opacity = 1): THREE.Object3D {
  const disc = new THREE.Mesh(
    new THREE.CircleGeometry(size / 2, 24),
    new THREE.MeshBasicMaterial({ color: colour, transparent: true, opacity, depthTest: false, depthWrite: false }),
  );
  const ring = new THREE.Mesh(
    new THREE.RingGeometry(size * 0.36, size * 0.44, 24),
    new THREE.MeshBasicMaterial({ color: '#ffffff', transparent: true, opacity, depthTest: false, depthWrite: false }),
  );
  const g = new THREE.Group();
  g.add(disc, ring);
  g.userData.turnHandle = true;
  g.renderOrder = 10;
  g.rotation.x = -Math.PI / 2;
  return g;
}

/** Arrange hints for a thing: an outline on the ground and a turn handle above, or a dot on a wall. */
export function addHints(layout: LayoutState, holder: THREE.Object3D, ground: boolean, size: THREE.Vector3, top: number, baseY: number): void {
  const hintGroup = new THREE.Group();
  hintGroup.visible = false;
  hintGroup.userData.hint = true;
  if (ground) {
    const o = outline(size.x + 0.3, size.z + 0.3);
    o.position.y = baseY + 0.02;
    const handle = turnHandle(0.3, '#3fb1a8');
    handle.position.y = top + 0.26;
    hintGroup.add(o, handle);
  } else {
    const dot = turnHandle(0.17, '#4dbdb4', 0.6);
    dot.position.y = top;
    hintGroup.add(dot);
  }
  holder.add(hintGroup);
  layout.looseHints.push(hintGroup);
}

/** Places a thing in its holder; a removed thing's builder never runs, so it registers nothing. */
export function addLooseThing(layout: LayoutState,
  made: THREE.Object3D | (() => THREE.Object3D), id: string, kind: LooseKind, name = 'Decoration', removable = true, solid = false, options: LooseOptions = {},
): THREE.Group {
  const holder = new THREE.Group();
  if (isRemoved(layout, id)) {
    holder.visible = false;
    return holder;
  }
  const object = typeof made === 'function' ? made() : made;
  holder.add(object);
  holder.updateMatrixWorld(true);
  const record: LooseThing = { id, kind, holder, cx: 0, cz: 0, name, removable, floor: 0, solid, options };
  const box = options.outdoor ? thingFootprint(record) : thingBounds(record);
  const size = box.isEmpty() ? new THREE.Vector3(0.6, 0.6, 0.6) : box.getSize(new THREE.Vector3());
  const centre = box.isEmpty() ? object.position.clone() : box.getCenter(new THREE.Vector3());
  record.cx = centre.x;
  record.cz = centre.z;
  holder.userData.loose = record;
  // Hints are drawn in the holder's frame around the thing's centre.
  const hintAnchor = new THREE.Group();
  hintAnchor.position.set(centre.x, 0, centre.z);
  holder.add(hintAnchor);
  addHints(layout, hintAnchor, isGround(record), size, box.isEmpty() ? 1 : box.max.y, box.isEmpty() ? 0 : box.min.y);
  layout.looseThings.push(record);
  placeThing(layout, record);
  return holder;
}

export function placeThing(layout: LayoutState, thing: LooseThing): void {
  const [dx, dz, turns] = loosePose(layout, thing.id);
  const { holder, cx, cz } = thing;
  // Turn about the default centre, then move by the offset.
  const [ox, oz] = turnOffset(-cx, -cz, turns);
  holder.rotation.y = (turns * Math.PI) / 2;
  holder.position.set(cx + ox + dx, 0, cz + oz + dz);
  thing.floor = thingFloor(layout, thing.id);
  const x = cx + dx;
  const z = cz + dz;
  if (isGround(thing) && thing.floor === 0) holder.position.y = groundHeight(layout, x, z) - (thing.options.base ?? 0);
  if (thing.floor === 1) holder.position.y = upperFloorHeight;
  holder.updateMatrixWorld(true);
  const ground = isGround(thing) || thing.options.kerb;
  if (ground && thing.floor === 0 && isOutdoors(layout, x, z)) {
    const foot = thingFootprint(thing);
    setOutdoorBox(layout, thing.id, foot.isEmpty() ? null : { x0: foot.min.x, z0: foot.min.z, x1: foot.max.x, z1: foot.max.z });
    return;
  }
  setOutdoorBox(layout, thing.id, null);
  if (thing.solid) {
    const b = thingBounds(thing);
    if (!b.isEmpty() && x < layout.shopWidth + 1) markThingTiles(layout, thing.id, thing.floor, b.min.x, b.min.z, b.max.x, b.max.z);
  }
}
