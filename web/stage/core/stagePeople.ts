// The stage's shoppers and assistants: the figures they wear, their enrolment on the scene,
// their replacement with every build, and what the shop does when one of them acts (the bell,
// the order's applause, the screens' notes, the door). It reaches the rest of the stage only
// through the needs it is handed.
import type * as THREE from 'three';
import type { StageEvents } from '../../app/stage-events';
import type { ShopperEvent, Visitor } from '../../service/events';
import type { TodayMemory } from '../../service/today-memory';
import { catPlaces } from '../character/catPlaces';
import { musicNote } from '../figures/accessories';
import { BlockFigure } from '../figures/blockFigure';
import { ModelFigure } from '../figures/modelFigure';
import { stationPlace, staffPose, type LayoutState, type Point } from '../layout';
import { characterFor } from '../models/characters';
import type { Character, ModelSet } from '../models/modelSet';
import { browseSpots } from '../paths/spots';
import { stairLanding } from '../paths/stairs';
import type { Seat } from '../people/claims';
import type { PersonFigure } from '../people/figure';
import { Person } from '../people/person';
import { nearestFreeSeat, seatsOf, type Chair } from '../people/seats';
import type { ChoreContext } from '../people/staffRules';
import type { ShopBuild } from '../room/buildShop';
import { Crowd } from './crowd';
import { noteSaid, type Said } from './shopSaid';
import { ShopDoor } from './shopDoor';
import type { StageState } from './stageState';
import { staffMembers, staffModelOf } from './staffMembers';

/** The piece that is the shop's counter. */
const counterIndex = 12;

export interface StagePeopleNeeds {
  readonly state: StageState;
  /** No drawing: the simulation alone. */
  readonly headless: boolean;
  /** Makes every figure in place of the models and blocks (tests). */
  readonly makeFigure?: (visitor: Visitor, staff: boolean) => PersonFigure;
  readonly events: Pick<StageEvents<Person>, 'onActivity'>;
  readonly memory: TodayMemory;
  readonly said: Said;
  /** Where the figures stand. */
  readonly scene: THREE.Object3D;
  shop(): ShopBuild | null;
  assets(): ModelSet | null;
  look(): string;
  level(): number;
  street(): boolean;
  arranging(): boolean;
  /** Whether only the selected shopper is shown. */
  alone(): boolean;
  selected(): Person | null;
  followed(): Person | null;
  select(person: null): void;
  follow(person: null): void;
  /** A shopper was made again: the selection and the follow pass to the fresh one. */
  replaced(old: Person, fresh: Person): void;
  reducedMotion(): boolean;
  /** Whether new figures cast shadows at the render quality now. */
  figureShadows(): boolean;
  castShadows(person: Person, on: boolean): void;
  dropBubble(person: Person): void;
  /** The order's moment on the scene (light and coins) at a shop time. */
  celebrate(now: number): void;
}

export class StagePeople {
  readonly crowd: Crowd;
  readonly door = new ShopDoor();
  private readonly needs: StagePeopleNeeds;
  private readonly layout: LayoutState;

  constructor(needs: StagePeopleNeeds) {
    this.needs = needs;
    this.layout = needs.state.layout;
    this.crowd = new Crowd({
      started: (person, event) => this.started(person, event),
      report: (event, person) => this.report(event, person),
      makeShopper: (visitor) => this.makeShopper(visitor),
      gone: (person) => this.forget(person),
      chores: () => this.choreContext(),
      shown: (person) => this.shown(person),
      afterStep: (dt) => this.door.step(dt, this.crowd.people.values(), needs.shop()),
      selected: () => needs.selected(),
      cats: () => catPlaces(),
    });
    const claims = needs.state.claims;
    claims.seatFinder = (from) => nearestFreeSeat(this.seats(), claims.seats, from);
  }

  /** The screens and the van hear of every event that comes in, also one no shopper acts out. */
  note(event: ShopperEvent): void {
    // The van leaves with every order taken in, also one whose shopper found no room.
    if (this.needs.memory.note(event) && !this.needs.street()) this.needs.shop()?.van?.call(this.needs.reducedMotion());
    noteSaid(this.needs.said, event);
  }

  /** Whether a person is drawn on the floor shown. */
  shown(person: Person): boolean {
    if (this.needs.alone() && person !== this.needs.selected()) return false;
    return this.needs.level() === 1 || person.floor === 0 || person.onStairs;
  }

  /** The armchairs' seats; none while arranging or on the street. */
  seats(): Seat[] {
    if (this.needs.arranging() || this.needs.street()) return [];
    const chairs: Chair[] = [];
    for (const thing of this.needs.shop()?.loose ?? []) {
      if (thing.item !== 'armchair' || !thing.holder.visible) continue;
      chairs.push({ id: thing.id, x: thing.holder.position.x, z: thing.holder.position.z, yaw: thing.holder.rotation.y, floor: thing.floor });
    }
    return seatsOf(this.layout, chairs, this.needs.look());
  }

  /** The nearest free seat within reach of a person. */
  freeSeat(person: Person): Seat | null {
    return nearestFreeSeat(this.seats(), this.needs.state.claims.seats, person.pos);
  }

  /** The assistant whose home lies nearest a shopper. */
  staffNear(person: Person): number {
    return nearestHome(this.layout, this.crowd.staff.length, person.pos);
  }

  /** The assistants afresh, in the figures of the models loaded, at their homes. */
  replaceStaff(): void {
    for (const old of this.crowd.staff) {
      this.needs.dropBubble(old);
      old.dispose();
    }
    this.crowd.staff = staffMembers.map((member, i) => {
      const person = new Person(member, this.figureFor(member, true, this.staffCharacter(member.id)), this.needs.state, true);
      this.enrol(person);
      const [x, z, face] = staffPose(this.layout, i);
      person.place(x, z, face, 0);
      if (!this.needs.headless) person.attachNote(musicNote(this.needs.state.cache));
      return person;
    });
  }

  /** Every shopper in a fresh figure where it stood (off the stairs), carrying on what it did; leaving ones go. */
  replaceShoppers(): void {
    const crowd = this.crowd;
    const middle: Point = [this.layout.shopWidth / 2, this.layout.shopDepth / 2];
    for (const [id, old] of [...crowd.people]) {
      if (old.leaving) {
        if (this.needs.selected() === old) this.needs.select(null);
        crowd.remove(id, old);
        continue;
      }
      const fresh = new Person(old.visitor, this.figureFor(old.visitor, false, this.shopperCharacter(old.visitor)), this.needs.state);
      this.enrol(fresh);
      let [x, z] = old.pos;
      let floor = this.layout.upstairs ? old.floor : 0;
      if (old.onStairs) {
        [x, z] = stairLanding(this.layout, 0);
        floor = 0;
      }
      fresh.place(x, z, middle, floor);
      fresh.takeOver(old);
      fresh.bubble = old.bubble;
      this.needs.dropBubble(old);
      crowd.greeted.set(fresh, crowd.greeted.get(old) ?? 0);
      crowd.greeted.delete(old);
      old.queue = [];
      old.dispose();
      crowd.people.set(id, fresh);
      this.needs.replaced(old, fresh);
    }
  }

  private figureFor(visitor: Visitor, staff: boolean, character: Character | null): PersonFigure {
    if (this.needs.makeFigure) return this.needs.makeFigure(visitor, staff);
    if (character) {
      try {
        return new ModelFigure(this.needs.state.cache, character, visitor, staff, this.needs.assets()?.props.get('basket-full') ?? null);
      } catch {
        // A broken rig falls back to the block figure.
      }
    }
    return new BlockFigure(this.needs.state.cache, visitor, staff);
  }

  private shopperCharacter(visitor: Visitor): Character | null {
    const set = this.needs.assets();
    if (!set) return null;
    return set.byName.get(characterFor(visitor, this.needs.look())) ?? set.shoppers[0] ?? null;
  }

  private staffCharacter(id: string): Character | null {
    const set = this.needs.assets();
    if (!set) return null;
    const wanted = staffModelOf(id) === 'staff-2' ? set.staff2 : set.staff;
    return wanted ?? set.staff ?? set.shoppers[0] ?? null;
  }

  private makeShopper(visitor: Visitor): Person {
    const person = new Person(visitor, this.figureFor(visitor, false, this.shopperCharacter(visitor)), this.needs.state);
    this.enrol(person);
    return person;
  }

  private enrol(person: Person): void {
    this.needs.castShadows(person, this.needs.figureShadows());
    this.needs.scene.add(person.root);
  }

  // ---- the people's callbacks ----

  private started(person: Person, event: ShopperEvent): void {
    if (event.activity === 'enter' && !person.peeking) this.door.ring();
    if (event.activity === 'order') this.orderMoment(person);
  }

  private report(event: ShopperEvent, person: Person | null): void {
    try {
      this.needs.events.onActivity(event, person);
    } catch (error) {
      // A panel's fault must not stop the shop.
      console.error(error);
    }
  }

  private forget(person: Person): void {
    if (this.needs.selected() === person) this.needs.select(null);
    if (this.needs.followed() === person) this.needs.follow(null);
    this.needs.dropBubble(person);
  }

  private choreContext(): ChoreContext | null {
    const present = !!this.needs.shop()?.pieces.has(counterIndex) || (this.needs.headless && !this.layout.removed.has(`piece-${counterIndex}`));
    const place = stationPlace(this.layout, 'counter');
    return {
      reducedMotion: this.needs.reducedMotion(),
      arranging: this.needs.arranging(),
      caller: null,
      counter: { present: present && place.floor === 0, look: place.look, firstSpot: place.spots[0] ?? null },
      browseSpots: (from) => browseSpots(this.layout, from),
      cats: catPlaces().filter((c) => c.floor === 0).map((c) => c.at),
    };
  }

  /** An order: the scene's moment, the first assistant's cheer and applause from idle shoppers close by. */
  private orderMoment(person: Person): void {
    const now = this.crowd.now;
    this.needs.celebrate(now);
    this.crowd.staff[0]?.cheer(now);
    const point = person.pos;
    for (const other of this.crowd.near(point, person.floor, 2.5, person)) {
      if (other.idle && !other.busy) other.applaud(now, point, 1.5);
    }
  }
}

/** The index of the assistant home nearest a point (the first on a tie). */
function nearestHome(layout: LayoutState, count: number, [px, pz]: Point): number {
  let best = 0;
  let bestDistance = Infinity;
  for (let i = 0; i < count; i++) {
    const [x, z] = staffPose(layout, i);
    const distance = Math.hypot(x - px, z - pz);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}
