// Clicks on the shop's things: the nearest visible thing under the pointer (unless a shopper stands
// nearer) runs its tap, then shows its card or, on a quick second click, runs its action first.
// The handling attaches itself to a canvas the first time a registered thing is drawn there.
import * as THREE from 'three';
import { addClickable, buildingDisplays, clickables, type Clickable, type ThingInfo } from './displayPass';
import { SecondClicks, thingClickCounts } from './thingClickRules';
import { thingCardHandler, type ScreenRect, type ThingCardPlace } from './thingCardHandler';
import { thingsView } from './thingViews';
import { boxOnPage } from '../view/boxOnPage';

export type { ThingCardPlace } from './thingCardHandler';

interface Seen {
  scene: THREE.Object3D;
  camera: THREE.Camera;
  /** Takes the click handling off the canvas. */
  detach(): void;
}

const seenBy = new WeakMap<HTMLCanvasElement, Seen>();
/** Whether the canvas shows the shop now: its owner says so (not while the street is shown). */
const gates = new WeakMap<HTMLCanvasElement, () => boolean>();

/** The canvas's owner tells when clicks may reach the things (the shop shown, the stage running). */
export function setThingClickGate(canvas: HTMLCanvasElement, open: () => boolean): void {
  gates.set(canvas, open);
}

/** Takes the click handling off a canvas for good (its stage stopped). */
export function detachThingClicks(canvas: HTMLCanvasElement): void {
  seenBy.get(canvas)?.detach();
  seenBy.delete(canvas);
  gates.delete(canvas);
  detached.add(canvas);
}

const detached = new WeakSet<HTMLCanvasElement>();
const seconds = new SecondClicks();

function shownInScene(object: THREE.Object3D): boolean {
  for (let node: THREE.Object3D | null = object; node; node = node.parent) if (!node.visible) return false;
  return true;
}

function firstMesh(root: THREE.Object3D): THREE.Mesh | null {
  let found: THREE.Mesh | null = null;
  root.traverse((node) => {
    if (!found && (node as THREE.Mesh).isMesh) found = node as THREE.Mesh;
  });
  return found;
}

/** Registers a thing as clickable with its card during a pass; outside a pass, nothing. */
export function addThingInfo(root: THREE.Object3D, id: string, info: () => ThingInfo, tap?: () => void): void {
  if (!buildingDisplays()) return;
  addClickable({ root, id, info, ...(tap ? { tap } : {}) });
  const mesh = firstMesh(root);
  if (!mesh) return;
  const before = mesh.onBeforeRender;
  mesh.onBeforeRender = function onFirstDraw(renderer, scene, camera, ...rest) {
    attachThingClicks(renderer.domElement, scene, camera);
    mesh.onBeforeRender = before;
    before.call(this, renderer, scene, camera, ...rest);
  };
}

/** A thing's visible meshes as a rectangle in page pixels. */
function screenRect(root: THREE.Object3D, camera: THREE.Camera, canvas: HTMLCanvasElement): ScreenRect | null {
  const box = new THREE.Box3();
  root.updateMatrixWorld(true);
  root.traverse((node) => {
    if ((node as THREE.Mesh).isMesh && shownInScene(node)) box.expandByObject(node, false);
  });
  if (box.isEmpty()) return null;
  return boxOnPage(box, camera, canvas);
}

function nearestOn(ray: THREE.Raycaster, roots: THREE.Object3D[], accept: (o: THREE.Object3D) => boolean): number | null {
  let best: number | null = null;
  for (const hit of ray.intersectObjects(roots, true)) {
    if (!accept(hit.object)) continue;
    if (best === null || hit.distance < best) best = hit.distance;
  }
  return best;
}

const solidMesh = (o: THREE.Object3D) => (o as THREE.Mesh).isMesh && !(o as THREE.Sprite).isSprite && shownInScene(o);

/** The clickable hit nearest along the ray, with its distance. */
export function thingUnder(ray: THREE.Raycaster, list: readonly Clickable[]): { thing: Clickable; distance: number } | null {
  let best: { thing: Clickable; distance: number } | null = null;
  for (const thing of list) {
    if (!shownInScene(thing.root)) continue;
    const d = nearestOn(ray, [thing.root], solidMesh);
    if (d !== null && (!best || d < best.distance)) best = { thing, distance: d };
  }
  return best;
}

/** How near a visible person lies along the ray. */
export function personDistance(ray: THREE.Raycaster, scene: THREE.Object3D): number | null {
  const people = scene.children.filter((child) => child.userData.person && child.visible);
  return people.length ? nearestOn(ray, people, (o) => shownInScene(o) && !(o as THREE.Sprite).isSprite) : null;
}

/**
 * Runs a click on a thing: its tap, then its act on a quick second click, then its card. Where no
 * one shows cards (the small view) a click changes nothing: an act there would change a choice
 * the merchant cannot see.
 */
export function clickThing(thing: Clickable, place: ThingCardPlace, now: number): void {
  const handler = thingCardHandler();
  if (!handler) return;
  thing.tap?.();
  let info = thing.info();
  if (seconds.click(thing.id, now, typeof info.act === 'function') === 'act') {
    info.act!();
    info = thing.info();
  }
  handler({ title: info.title, sub: info.sub, rows: info.rows }, place);
}

function attachThingClicks(canvas: HTMLCanvasElement, scene: THREE.Object3D, camera: THREE.Camera): void {
  const known = seenBy.get(canvas);
  if (known) {
    known.scene = scene;
    known.camera = camera;
    return;
  }
  if (detached.has(canvas)) return;
  let down: { x: number; y: number } | null = null;
  const pressed = (e: PointerEvent) => {
    down = { x: e.clientX, y: e.clientY };
  };
  const clicked = (e: MouseEvent) => {
    if (gates.get(canvas)?.() === false) return;
    const list = clickables();
    const moved = down ? Math.hypot(e.clientX - down.x, e.clientY - down.y) : 0;
    if (!thingClickCounts({ seen: true, arranging: thingsView.arranging, moved, clickables: list.length })) return;
    const rect = canvas.getBoundingClientRect();
    const ndc = new THREE.Vector2(((e.clientX - rect.left) / rect.width) * 2 - 1, -((e.clientY - rect.top) / rect.height) * 2 + 1);
    const ray = new THREE.Raycaster();
    ray.layers.enableAll();
    ray.setFromCamera(ndc, seen.camera);
    const hit = thingUnder(ray, list);
    if (!hit) return;
    const person = personDistance(ray, seen.scene);
    if (person !== null && person < hit.distance) return;
    clickThing(hit.thing, { x: e.clientX, y: e.clientY, box: screenRect(hit.thing.root, seen.camera, canvas) }, performance.now());
  };
  const seen: Seen = {
    scene, camera,
    detach: () => {
      canvas.removeEventListener('pointerdown', pressed);
      canvas.removeEventListener('click', clicked);
    },
  };
  seenBy.set(canvas, seen);
  canvas.addEventListener('pointerdown', pressed);
  canvas.addEventListener('click', clicked);
}
