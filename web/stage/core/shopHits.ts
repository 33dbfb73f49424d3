// What lies under the pointer in the shop: the ray from a point on the page, and what it meets on
// the floor shown (shoppers, assistants, pieces, loose things, the sign, the door, birds, the cat);
// also where a thing shows on the page.
import * as THREE from 'three';
import type { LayoutState } from '../layout';
import { pieceFloor } from '../layout';
import type { Bird } from '../outside/streetBirds';
import type { Person } from '../people/person';
import { stationOfBuilt, type PieceStation, type ShopBuild } from '../room/buildShop';
import { clickables } from '../things/displayPass';
import { thingUnder } from '../things/thingCards';
import { arrangeTarget } from '../interaction/arrangeTarget';
import type { ArrangePick } from '../interaction/arrangePick';
import { nearestBird } from '../interaction/birdHit';
import { nearestPerson } from '../interaction/personHit';
import { shownHit } from '../interaction/shownHit';
import { boxOnPage } from '../view/boxOnPage';

/** What the hit tests read of the shop and the view. */
export interface HitWorld {
  readonly layout: LayoutState;
  /** The drawing surface; none without drawing. */
  canvas(): HTMLCanvasElement | null;
  camera(): THREE.Camera | null;
  /** The floor shown. */
  level(): number;
  shoppers(): Iterable<Person>;
  staff(): readonly Person[];
  shop(): ShopBuild | null;
  birds(): readonly Bird[];
}

type PersonHit = { person: Person; distance: number };

/** A rectangle on the page, in page pixels. */
export interface ScreenBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export class ShopHits {
  constructor(private readonly world: HitWorld) {}

  /** The ray through a point on the page; null without drawing. */
  rayAt(e: { clientX: number; clientY: number }): THREE.Raycaster | null {
    const canvas = this.world.canvas();
    const camera = this.world.camera();
    if (!canvas || !camera) return null;
    const rect = canvas.getBoundingClientRect();
    const pointer = new THREE.Vector2(((e.clientX - rect.left) / rect.width) * 2 - 1, -((e.clientY - rect.top) / rect.height) * 2 + 1);
    const ray = new THREE.Raycaster();
    ray.setFromCamera(pointer, camera);
    return ray;
  }

  private onShownFloor(p: Person): boolean {
    return p.root.visible && (p.onStairs || p.floor === this.world.level());
  }

  shopperHit(ray: THREE.Raycaster): PersonHit | null {
    return nearestPerson(ray.ray, [...this.world.shoppers()].filter((p) => this.onShownFloor(p)), (p) => p.root.position);
  }

  /** The assistants stand on the ground floor. */
  staffHit(ray: THREE.Raycaster): PersonHit | null {
    return this.world.level() === 0 ? nearestPerson(ray.ray, this.world.staff(), (p) => p.root.position) : null;
  }

  /** The nearest piece on the floor shown; with `stationsOnly`, only those with a station card. */
  pieceHit(ray: THREE.Raycaster, stationsOnly: boolean): { index: number; distance: number } | null {
    let best: { index: number; distance: number } | null = null;
    const level = this.world.level();
    for (const [index, group] of this.world.shop()?.pieces ?? []) {
      if (!group.visible || pieceFloor(this.world.layout, index) !== level) continue;
      if (stationsOnly && !stationOfBuilt(group)) continue;
      const hit = ray.intersectObject(group, true)[0];
      if (hit && (!best || hit.distance < best.distance)) best = { index, distance: hit.distance };
    }
    return best;
  }

  /** The nearest piece with a station card on the floor shown, with its card. */
  stationHit(ray: THREE.Raycaster): (PieceStation & { distance: number; index: number }) | null {
    const station = this.pieceHit(ray, true);
    const group = station ? this.world.shop()?.pieces.get(station.index) : undefined;
    const card = group ? stationOfBuilt(group) : null;
    return station && card ? { distance: station.distance, ...card, index: station.index } : null;
  }

  /** Distance along the ray to the shop sign, on whichever floor it hangs; null when missed. */
  signHit(ray: THREE.Raycaster): number | null {
    const sign = this.world.layout.looseThings.find((thing) => thing.id === 'sign');
    return sign ? shownHit(ray, sign.holder) : null;
  }

  /** The nearest loose thing on the floor shown (the sign on either floor) along the ray. */
  private looseHit(ray: THREE.Raycaster): { id: string; distance: number } | null {
    let best: { id: string; distance: number } | null = null;
    const level = this.world.level();
    for (const thing of this.world.layout.looseThings) {
      if (thing.floor !== level && thing.id !== 'sign') continue;
      const distance = shownHit(ray, thing.holder);
      if (distance !== null && (!best || distance < best.distance)) best = { id: thing.id, distance };
    }
    return best;
  }

  /** What lies under the pointer while arranging. */
  under(ray: THREE.Raycaster): ArrangePick | null {
    const staff = this.staffHit(ray);
    return arrangeTarget({
      staff: staff ? { index: this.world.staff().indexOf(staff.person), distance: staff.distance } : null,
      piece: this.pieceHit(ray, false),
      thing: this.looseHit(ray),
    });
  }

  /** Distance along the ray to the shop's door, or null. */
  doorHit(ray: THREE.Raycaster): number | null {
    const shop = this.world.shop();
    return shop ? ray.intersectObjects(shop.door, true)[0]?.distance ?? null : null;
  }

  /** The birds hop on the pavement by the ground floor. */
  birdHit(ray: THREE.Raycaster): { bird: Bird; distance: number } | null {
    if (this.world.level() !== 0) return null;
    return nearestBird(ray.ray, this.world.birds().filter((b) => b.object.visible), (b) => b.object.getWorldPosition(new THREE.Vector3()));
  }

  /** A clickable thing with a tap of its own (the cat) under the pointer. */
  tapHit(ray: THREE.Raycaster): boolean {
    return thingUnder(ray, clickables().filter((c) => c.tap)) !== null;
  }

  /** A piece's rectangle on screen; null when it is not built or not drawn. */
  pieceBox(index: number): ScreenBox | null {
    const group = this.world.shop()?.pieces.get(index);
    return group ? this.screenBox(group) : null;
  }

  /** A thing's bounding rectangle on screen, in page pixels. */
  screenBox(object: THREE.Object3D): ScreenBox | null {
    const camera = this.world.camera();
    const canvas = this.world.canvas();
    if (!camera || !canvas) return null;
    const box = new THREE.Box3().setFromObject(object);
    if (box.isEmpty()) return null;
    return boxOnPage(box, camera, canvas);
  }
}
