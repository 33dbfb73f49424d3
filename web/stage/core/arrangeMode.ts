// Arrange mode: the merchant picks an assistant, a piece or a loose thing, drags it on the quarter
// grid, turns it, carries it between floors or removes it; the hints show what can be moved.
import * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import {
  clearLayout, findPieceSpot, movePiece, moveStaff, pieceFloor, piecePose, removeThing, setPieceFloor, setThingFloor,
  staffPose, turnPiece, turnStaff, turnThing, upperFloorHeight, type LayoutState, type Point,
} from '../layout';
import type { Person } from '../people/person';
import type { ShopBuild } from '../room/buildShop';
import { placeThing, thingBounds, type LooseThing } from '../room/looseRegistry';
import { stationCard } from '../room/stationCards';
import { freeStaffSpot } from '../paths/spots';
import { setThingsView, thingsView } from '../things/thingViews';
import { faintHint, hintOwner, hintStep, hintStrength, samePick, setHintStrength, turnHandleHit } from '../interaction/arrangeHints';
import { describePick, snapToGrid, turnsOnGround, type ArrangePick, type PickDescription } from '../interaction/arrangePick';
import { dragLoose, dragPlane, fitOutdoors, looseMiddle } from '../interaction/looseArrange';

/** What arranging reads of the shop and asks of it. */
export interface ArrangeWorld {
  readonly layout: LayoutState;
  readonly events: Pick<StageEvents, 'onPicked' | 'onThing'>;
  shop(): ShopBuild | null;
  staff(): ReadonlyArray<Pick<Person, 'place'>>;
  /** The floor shown. */
  level(): number;
  street(): boolean;
  storeType(): string;
  /** What lies under the pointer's ray while arranging. */
  under(ray: THREE.Raycaster): ArrangePick | null;
  /** Builds the shop again after its pieces changed. */
  rebuild(): void;
  setLevel(level: number): void;
  /** Arranging began (true) or ended: the camera stays still while it lasts. */
  holdCamera(on: boolean): void;
  /** The pointer's look over the shop ('' for the default). */
  cursor(look: string): void;
  /** The store sign follows the floor shown. */
  showSignLevel(): void;
}

/** Where a thing taken hold of is dragged: the height it slides at and its middle's offset from the pointer. */
interface Held {
  pick: ArrangePick;
  plane: number;
  dx: number;
  dz: number;
}

export class ArrangeMode {
  arranging = false;
  /** The thing picked while arranging. */
  picked: ArrangePick | null = null;
  /** The thing under the pointer, its hints lit. */
  private hoveredPick: ArrangePick | null = null;
  /** The thing being dragged. */
  private held: Held | null = null;

  constructor(private readonly world: ArrangeWorld) {}

  arrange(on: boolean): void {
    if (this.world.street()) return;
    this.arranging = on;
    if (thingsView.arranging !== on) setThingsView({ arranging: on });
    this.world.shop()?.van?.park(on);
    this.world.holdCamera(on);
    this.world.cursor(on ? 'grab' : '');
    if (!on) {
      this.held = null;
      this.hoveredPick = null;
      this.unpick();
      this.world.events.onThing(null, null);
    }
    this.stepHints(0);
  }

  /** Shows the hints of the things on the floor shown while arranging, easing each towards its aim. */
  stepHints(seconds: number): void {
    const shop = this.world.shop();
    if (!shop) return;
    const focus = [this.hoveredPick, this.picked, this.held?.pick ?? null];
    const shownNow = this.arranging && !this.world.street();
    for (const hint of shop.hints) {
      const owner = this.hintOwnerOf(hint);
      const shown = shownNow && owner !== null && this.onFloorShown(owner);
      hint.visible = shown;
      if (!shown) continue;
      const aim = focus.some((f) => samePick(f, owner)) ? 1 : faintHint;
      const strength = hintStrength(hint);
      if (strength !== aim || hint.userData.strength === undefined) setHintStrength(hint, hintStep(strength, aim, seconds));
    }
  }

  private hintOwnerOf(hint: THREE.Object3D): ArrangePick | null {
    return hintOwner(hint, (node) => (typeof node.userData.piece === 'number' ? node.userData.piece as number : undefined));
  }

  /** Whether a piece or thing stands on the floor shown (the sign hangs on either). */
  private onFloorShown(pick: ArrangePick): boolean {
    const level = this.world.level();
    if (pick.kind === 'staff') return level === 0;
    if (pick.kind === 'piece') return pieceFloor(this.world.layout, pick.index) === level;
    const thing = this.looseThing(pick.id);
    return !!thing && (thing.id === 'sign' || thing.floor === level);
  }

  /** The owner of the shown turn handle under the pointer, tested before anything else. */
  turnAt(ray: THREE.Raycaster): ArrangePick | null {
    const shop = this.world.shop();
    const hit = shop ? turnHandleHit(ray, shop.hints) : null;
    return hit ? this.hintOwnerOf(hit.hint) : null;
  }

  unpick(): void {
    if (!this.picked) return;
    this.picked = null;
    this.world.events.onPicked(null);
  }

  /** The loose thing of the shop standing now under an id. */
  looseThing(id: string): LooseThing | null {
    return this.world.layout.looseThings.find((t) => t.id === id) ?? null;
  }

  describe(pick: ArrangePick): PickDescription | null {
    const layout = this.world.layout;
    return describePick(pick, layout, (piece) => stationCard(piece, this.world.storeType(), layout.look), (id) => this.looseThing(id));
  }

  setPicked(pick: ArrangePick | null): void {
    this.picked = pick;
    this.world.events.onPicked(pick ? this.describe(pick) : null);
  }

  turnPicked(): void {
    const pick = this.picked;
    if (!pick) return;
    const layout = this.world.layout;
    if (pick.kind === 'staff') {
      const [x, z, face] = turnStaff(layout, pick.index);
      this.world.staff()[pick.index]?.place(x, z, face, 0);
      return;
    }
    if (pick.kind === 'loose') {
      const thing = this.looseThing(pick.id);
      if (!thing || !turnsOnGround(thing)) return;
      turnThing(layout, thing.id);
      placeThing(layout, thing);
      fitOutdoors(layout, thing);
      return;
    }
    turnPiece(layout, pick.index);
    this.world.rebuild();
  }

  carryPicked(): void {
    const pick = this.picked;
    const layout = this.world.layout;
    if (!pick || !layout.upstairs) return;
    const carry = this.describe(pick)?.carry;
    if (!carry) return;
    const up = carry === 'up';
    if (pick.kind === 'loose') setThingFloor(layout, pick.id, up);
    else if (pick.kind === 'piece') setPieceFloor(layout, pick.index, up);
    else return;
    this.world.setLevel(up ? 1 : 0);
    this.setPicked(pick);
    this.world.rebuild();
  }

  removePicked(): boolean {
    const pick = this.picked;
    if (!pick || pick.kind === 'staff' || !this.describe(pick)?.removable) return false;
    removeThing(this.world.layout, pick.kind === 'loose' ? pick.id : `piece-${pick.index}`);
    this.unpick();
    this.world.rebuild();
    return true;
  }

  resetLayout(): void {
    const layout = this.world.layout;
    clearLayout(layout);
    this.world.staff().forEach((s, i) => {
      const [x, z, face] = staffPose(layout, i);
      s.place(x, z, face, 0);
    });
    this.unpick();
    this.world.rebuild();
  }

  // ---- the pointer while arranging ----

  /**
   * A press: a turn handle turns its owner; anything else under the pointer is picked and taken
   * hold of. Answers whether something is now held.
   */
  press(ray: THREE.Raycaster): boolean {
    const handle = this.turnAt(ray);
    if (handle) {
      this.setPicked(handle);
      this.turnPicked();
      return false;
    }
    const pick = this.world.under(ray);
    this.setPicked(pick);
    if (!pick) return false;
    const layout = this.world.layout;
    let plane = 0;
    let middle: Point;
    if (pick.kind === 'loose') {
      const thing = this.looseThing(pick.id)!;
      plane = dragPlane(layout, thing);
      middle = looseMiddle(layout, thing);
    } else if (pick.kind === 'piece') {
      plane = pieceFloor(layout, pick.index) === 1 ? upperFloorHeight : 0;
      const [px, pz] = piecePose(layout, pick.index);
      middle = [px, pz];
    } else {
      const [sx, sz] = staffPose(layout, pick.index);
      middle = [sx, sz];
    }
    const at = planePoint(ray, plane);
    if (!at) return false;
    this.held = { pick, plane, dx: middle[0] - at.x, dz: middle[1] - at.z };
    this.world.cursor('grabbing');
    return true;
  }

  /** A move: drags what is held, else tells what lies under the pointer. */
  move(ray: THREE.Raycaster, point: { x: number; y: number }): void {
    const held = this.held;
    if (!held) {
      const handle = this.turnAt(ray);
      this.world.cursor(handle ? 'pointer' : 'grab');
      const under = handle ?? this.world.under(ray);
      this.hoveredPick = under;
      this.world.events.onThing(under ? this.describe(under) : null, point);
      return;
    }
    const at = planePoint(ray, held.plane);
    if (!at) return;
    this.dragTo(held.pick, snapToGrid(at.x + held.dx), snapToGrid(at.z + held.dz));
    this.world.events.onThing(this.describe(held.pick), point);
  }

  /** The press ends: what was held is let go. */
  release(): void {
    const held = this.held;
    if (!held) return;
    this.held = null;
    this.world.cursor('grab');
    this.dropped(held.pick);
  }

  /** Moves what is held so that its middle comes to (x, z), as far as it may go. */
  dragTo(pick: ArrangePick, x: number, z: number): void {
    const layout = this.world.layout;
    if (pick.kind === 'staff') {
      const [sx, sz, face] = moveStaff(layout, pick.index, x, z);
      this.world.staff()[pick.index]?.place(sx, sz, face, 0);
    } else if (pick.kind === 'loose') {
      const thing = this.looseThing(pick.id);
      if (thing) dragLoose(layout, thing, x, z);
      if (pick.id === 'sign') this.world.showSignLevel();
    } else {
      const [px, pz] = movePiece(layout, pick.index, x, z);
      const group = this.world.shop()?.pieces.get(pick.index);
      if (group) {
        group.position.x = px;
        group.position.z = pz;
      }
    }
  }

  /** A dragged thing is let go: it settles where it fits, and assistants it covers step aside. */
  dropped(pick: ArrangePick): void {
    const layout = this.world.layout;
    if (pick.kind === 'loose') {
      const thing = this.looseThing(pick.id);
      if (thing) fitOutdoors(layout, thing);
    }
    this.clearStaffHomes();
    if (pick.kind === 'piece') {
      findPieceSpot(layout, pick.index);
      this.world.rebuild();
    }
  }

  /** Assistants whose home lies inside a ground-floor piece or a solid thing standing low move to a free spot. */
  private clearStaffHomes(): void {
    const layout = this.world.layout;
    const boxes: THREE.Box3[] = [];
    for (const [index, group] of this.world.shop()?.pieces ?? []) {
      if (pieceFloor(layout, index) !== 0) continue;
      const box = new THREE.Box3().setFromObject(group);
      if (!box.isEmpty()) boxes.push(box);
    }
    for (const thing of layout.looseThings) {
      if (!thing.solid || thing.floor !== 0) continue;
      const box = thingBounds(thing);
      if (!box.isEmpty() && box.min.y < 0.6) boxes.push(box);
    }
    const blockedAt = (x: number, z: number) =>
      boxes.some((b) => x > b.min.x + 0.05 && x < b.max.x - 0.05 && z > b.min.z + 0.05 && z < b.max.z - 0.05);
    this.world.staff().forEach((person, i) => {
      const [hx, hz] = staffPose(layout, i);
      if (!blockedAt(hx, hz)) return;
      const spot = freeStaffSpot(layout, i, blockedAt);
      if (!spot) return;
      const [x, z, face] = moveStaff(layout, i, spot[0], spot[1]);
      person.place(x, z, face, 0);
    });
  }
}

/** Where the ray meets the level plane at `height`. */
function planePoint(ray: THREE.Raycaster, height: number): THREE.Vector3 | null {
  return ray.ray.intersectPlane(new THREE.Plane(new THREE.Vector3(0, 1, 0), -height), new THREE.Vector3());
}
