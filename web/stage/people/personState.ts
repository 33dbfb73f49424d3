// A person's state and decisions, apart from its drawn figure: where it stands and faces, what it
// acts out, which spot it holds. It moves a body that only has a position and a yaw, so it steps
// without a scene; the routines (window, till queue, bench, chores) and the figure's side build on it.
import { activityKinds, type ActivityKey } from '../../service/activity-kinds';
import type { ShopperEvent, Visitor } from '../../service/events';
import { stationPlace, type LayoutState } from '../layout/layoutState';
import { outsidePoint, upperFloorHeight, type Point } from '../layout/layoutTables';
import { findPath } from '../paths/findPath';
import { queueSpots, windowSpots } from '../paths/spots';
import { routeBetweenFloors, stairHeight, type FloorPoint } from '../paths/stairs';
import { restChance, walkSpeed, type Claims, type Seat } from './claims';
import type { StageState } from '../core/stageState';
import { ringTarget } from './ringTarget';

/** Told the moment a person starts to act an event out at its place. */
export type StartedBy<P> = (person: P, event: ShopperEvent) => void;

/** What a person moves: the figure's root fits, and so does a plain object. */
export interface PersonBody {
  readonly position: { x: number; y: number; z: number; set(x: number, y: number, z: number): unknown };
  readonly rotation: { y: number };
}

export interface Bubble {
  /** A kind key, or "leave". */
  icon: string;
  label: string;
  handle?: string;
  image?: string;
}

export interface Bench {
  seat: Seat;
  phase: 'to' | 'on' | 'sit' | 'off';
  until: number;
}

export type ChoreKind = 'clasp' | 'drum' | 'sway' | 'stretch' | 'look' | 'whistle' | 'tidy' | 'wipe';

export interface Chore {
  kind: ChoreKind;
  phase: 'go' | 'do' | 'back';
  until: number;
  secs: number;
  face: Point | null;
  by: number | null;
  turn: number;
  notes: boolean;
  from: number;
}

export interface ChoreDestination {
  at: Point;
  face: Point;
  path: Point[];
}

/** Seconds without a new event after which a shopper leaves by itself. */
export const idleLeaveSeconds = 180;
export const staffPace = 0.55;

export const windowOnly = (activity: string) => activity === 'enter' || activity === 'homepage';
export const dist = (a: Point, b: Point) => Math.hypot(a[0] - b[0], a[1] - b[1]);

function pathLength(from: Point, path: readonly FloorPoint[]): number {
  let length = 0;
  let at = from;
  for (const [x, z] of path) {
    length += dist(at, [x, z]);
    at = [x, z];
  }
  return length;
}

export abstract class PersonState {
  readonly visitor: Visitor;
  readonly staff: boolean;
  readonly root: PersonBody;
  history: ShopperEvent[] = [];
  queue: ShopperEvent[] = [];
  current: ShopperEvent | null = null;
  bubble: Bubble | null = null;
  path: FloorPoint[] = [];
  floor = 0;
  onStairs = false;
  pose = 'idle';
  clock: number;
  until = 0;
  bubbleUntil = 0;
  lastActive = -1;
  spotKey: string | null = null;
  /** Place in the till queue (0 = at the till), -1 when not queueing. */
  lineAt = -1;
  shuffle: Point | null = null;
  shuffleBy = 0;
  faceTo: Point | null = null;
  onArrive: (() => void) | null = null;
  leaving = false;
  leftAt = 0;
  outBy = Infinity;
  gone = false;
  bought = false;
  peeking = false;
  lookUntil = 0;
  bench: Bench | null = null;
  rested = false;
  ease = 1;
  stopHere = false;
  waveUntil = 0;
  waveTo: Point | null = null;
  clapUntil = 0;
  clapTo: Point | null = null;
  cheerUntil = 0;
  home: Point | null = null;
  homeYaw = 0;
  chore: Chore | null = null;
  serving: Point | null = null;
  protected now = 0;
  protected dt = 0;
  /** Seconds stepped since the figure was last posed. */
  protected unposed = 0;
  protected hurry = 1;
  private started: StartedBy<this> | null = null;

  /** The spots, seats and chance this person shares with the others of its stage. */
  readonly claims: Claims;
  /** The floor of its stage: where it walks and what it walks round. */
  readonly layout: LayoutState;

  constructor(visitor: Visitor, body: PersonBody, state: StageState, staff = false) {
    this.visitor = visitor;
    this.claims = state.claims;
    this.layout = state.layout;
    this.staff = staff;
    this.root = body;
    this.root.position.set(outsidePoint[0], 0, outsidePoint[1]);
    this.root.rotation.y = Math.PI / 2;
    this.clock = this.claims.random() * 10;
  }

  // ---- what the routines and the figure add ----

  protected abstract windowShop(now: number, started: StartedBy<this>): void;
  protected abstract stepQueue(now: number): void;
  abstract mayRest(): Seat | null;
  abstract rest(seat: Seat): void;
  /** One step of sitting; true while the seat keeps control of the person. */
  protected abstract benchStep(dt: number, now: number): boolean;
  protected abstract staffStep(dt: number, now: number): void;
  abstract endChore(snap?: boolean): void;
  protected abstract carry(what: 'basket' | 'bag', on: boolean): void;
  protected abstract hideNote(): void;

  // ---- derived values ----

  get walking(): boolean {
    return this.path.length > 0;
  }

  get heading(): FloorPoint | null {
    return this.path[0] ?? null;
  }

  get onOneFloor(): boolean {
    return !this.onStairs && this.path.every((p) => p[2] === this.floor);
  }

  get left(): number {
    const last = this.path[this.path.length - 1];
    return last ? dist(this.pos, [last[0], last[1]]) : 0;
  }

  get pos(): Point {
    return [this.root.position.x, this.root.position.z];
  }

  get behind(): number {
    return this.queue.length;
  }

  get busy(): boolean {
    return this.now < this.waveUntil || this.now < this.clapUntil || this.pose === 'celebrate';
  }

  get seated(): boolean {
    return this.bench !== null && this.bench.phase !== 'to';
  }

  get idle(): boolean {
    return !this.leaving && this.bench === null && !this.walking && this.onArrive === null
      && this.queue.length === 0 && this.now >= this.until;
  }

  get free(): boolean {
    return this.chore === null && !this.walking && !this.busy && this.serving === null && this.now >= this.cheerUntil;
  }

  get away(): boolean {
    if (!this.home) return false;
    return Math.abs(this.root.position.x - this.home[0]) + Math.abs(this.root.position.z - this.home[1]) > 0.05;
  }

  get doing(): ChoreKind | null {
    return this.chore?.kind ?? null;
  }

  // ---- events in ----

  push(event: ShopperEvent): void {
    this.queue.push(event);
  }

  /** Carries an old figure's story over after a rebuild; nothing it had not acted out is lost. */
  takeOver(old: this): void {
    const interrupted = !old.leaving && old.current && old.onArrive ? old.current : null;
    this.history = old.history.filter((e) => e !== interrupted);
    for (const event of this.history) {
      if (event.activity === 'add_to_cart') this.carry('basket', true);
      if (event.activity === 'order') {
        this.bought = true;
        this.carry('basket', false);
        this.carry('bag', true);
      }
    }
    this.queue = [...(interrupted ? [interrupted] : []), ...old.queue];
    this.lastActive = old.lastActive;
    this.rested = old.rested;
  }

  // ---- the step ----

  update(dt: number, now: number, started: StartedBy<this>): void {
    this.clock += dt;
    this.unposed += dt;
    this.now = now;
    this.dt = dt;
    this.started = started;
    if (this.lastActive < 0) this.lastActive = now;
    if (this.bench && this.benchStep(dt, now)) return;
    if (now < this.waveUntil && !this.leaving) {
      if (this.waveTo) this.turnTowards(this.waveTo, 1.4);
      this.pose = 'wave';
      return;
    }
    if (now < this.clapUntil) {
      if (this.leaving || this.walking || this.queue.length) this.clapUntil = 0;
      else {
        if (this.clapTo) this.turnTowards(this.clapTo, 1.2);
        this.pose = 'celebrate';
        return;
      }
    }
    if (this.staff) {
      this.staffStep(dt, now);
      return;
    }
    this.hurry = this.queue.length > 2 ? 1.8 : 1;
    if (this.root.position.x <= -0.6 && !this.peeking) this.windowShop(now, started);
    if (this.walking) {
      this.walkStep(walkSpeed * this.hurry * dt * this.ease);
      this.ease = Math.min(1, this.ease + 3 * dt);
      return;
    }
    if (this.lookUntil > 0) {
      if (this.faceTo) this.turnTowards(this.faceTo, 1);
      if (now >= this.lookUntil) {
        this.lookUntil = 0;
        this.release();
        this.path = [[outsidePoint[0], outsidePoint[1], 0]];
        this.onArrive = () => { this.gone = true; };
      }
      return;
    }
    this.standStep(now);
  }

  private walkStep(stepLength: number): void {
    if (this.stopHere) {
      this.stopHere = false;
      const [x, z] = this.pos;
      this.path = [[x, z, this.floor]];
    }
    const point = this.path[0]!;
    const [x, z] = this.pos;
    const gap = Math.hypot(point[0] - x, point[1] - z);
    this.onStairs = point[2] !== this.floor;
    if (gap <= stepLength) {
      this.root.position.x = point[0];
      this.root.position.z = point[1];
      this.floor = point[2];
      this.onStairs = false;
      this.path.shift();
    } else {
      this.root.position.x += ((point[0] - x) / gap) * stepLength;
      this.root.position.z += ((point[1] - z) / gap) * stepLength;
      this.turnTowards([point[0], point[1]], 1);
    }
    this.root.position.y = this.heightHere();
    this.pose = 'walk';
    if (!this.walking) {
      this.pose = 'idle';
      this.arrive();
    }
  }

  private heightHere(): number {
    if (this.onStairs) return stairHeight(this.root.position.z);
    return this.floor === 1 ? upperFloorHeight : 0;
  }

  private arrive(): void {
    const arrival = this.onArrive;
    this.onArrive = null;
    arrival?.();
    const secs = this.current ? (activityKinds[this.current.activity]?.secs ?? 1) : 1;
    this.until = this.now + secs / this.hurry;
    this.bubbleUntil = this.now + Math.max(secs, 2.5) + 2;
  }

  private standStep(now: number): void {
    if (this.lineAt > 0 || this.shuffle) this.stepQueue(now);
    if (this.onArrive) this.arrive();
    if (this.faceTo) this.turnTowards(this.faceTo, 1);
    if (now >= this.until && !this.shuffle) {
      const seat = this.mayRest();
      if (seat) this.rest(seat);
      else if (this.queue.length) this.begin(this.queue.shift()!);
      else {
        this.pose = this.visitor.device === 'mobile' ? 'phone' : 'idle';
        if (!this.leaving && now - this.lastActive > idleLeaveSeconds) {
          this.begin({ t: Date.now(), visitor: this.visitor, activity: 'leave' });
        }
      }
    }
    if (this.bubble && now > this.bubbleUntil && this.queue.length === 0 && !this.leaving) this.bubble = null;
  }

  /** Turns the yaw towards an angle along the shorter way; a rate of 1 closes it within a tenth of a second. */
  turn(angle: number, rate: number): void {
    const yaw = this.root.rotation.y;
    let delta = angle - yaw;
    delta = Math.atan2(Math.sin(delta), Math.cos(delta));
    const next = yaw + delta * Math.min(1, 10 * rate * this.dt);
    // Setting the yaw recomputes the figure's rotation, even to the same value.
    if (next !== yaw) this.root.rotation.y = next;
  }

  protected turnTowards(point: Point, rate: number): void {
    const [x, z] = this.pos;
    if (Math.abs(point[0] - x) + Math.abs(point[1] - z) < 1e-6) return;
    this.turn(Math.atan2(point[0] - x, point[1] - z), rate);
  }

  // ---- beginning an event ----

  private begin(event: ShopperEvent): void {
    const kind = activityKinds[event.activity as ActivityKey];
    if (!kind) return;
    this.current = event;
    this.lastActive = this.now;
    this.history.push(event);
    this.faceTo = null;
    if (kind.station !== 'here') this.claimStation(kind.station);
    const started = this.started;
    if (event.activity === 'leave') {
      this.leaving = true;
      this.leftAt = this.now;
      this.outBy = this.now + (pathLength(this.pos, this.path) / walkSpeed) * 1.5 + 6;
      this.bubble = { icon: 'leave', label: this.bought ? 'Left with a purchase' : 'Left without buying' };
      this.pose = this.bought ? 'wave' : 'shrug';
      this.onArrive = () => {
        this.release();
        this.gone = true;
      };
      started?.(this, event);
      return;
    }
    this.onArrive = () => {
      this.pose = kind.pose;
      const detail = typeof event.detail === 'string' && event.detail ? event.detail : null;
      const bubble: Bubble = { icon: event.activity, label: detail ? `${kind.label}: ${detail}` : kind.label };
      if (typeof event.handle === 'string') bubble.handle = event.handle;
      if (typeof event.image === 'string') bubble.image = event.image;
      this.bubble = bubble;
      if (event.activity === 'add_to_cart') this.carry('basket', true);
      if (event.activity === 'order') {
        this.bought = true;
        this.carry('basket', false);
        this.carry('bag', true);
      }
      started?.(this, event);
    };
  }

  private claimStation(station: string): void {
    this.release();
    const place = stationPlace(this.layout, station);
    let n = 0;
    while (this.claims.spots.has(`${station}:${n}`)) n++;
    this.spotKey = `${station}:${n}`;
    this.claims.spots.add(this.spotKey);
    let spots = place.spots;
    let a = n;
    let target: Point | null = null;
    if (station === 'counter') {
      const line = queueSpots(this.layout);
      if (n < line.length) {
        target = line[n]!;
        this.lineAt = n;
      } else if (line.length && spots.length > 1) {
        a = n - line.length;
        spots = spots.slice(1);
      }
    }
    target ??= ringTarget(spots, place.look, a, this.layout.shopWidth, this.layout.shopDepth);
    this.path = routeBetweenFloors(this.layout, this.pos, this.floor, target, place.floor);
    this.faceTo = place.look;
  }

  // ---- placing ----

  place(x: number, z: number, face: Point, floor = 0): void {
    this.root.position.set(x, floor === 1 ? upperFloorHeight : 0, z);
    this.floor = floor;
    this.onStairs = false;
    this.root.rotation.y = Math.abs(face[0] - x) + Math.abs(face[1] - z) > 1e-6 ? Math.atan2(face[0] - x, face[1] - z) : 0;
    this.homeYaw = this.root.rotation.y;
    if (this.staff) {
      this.home = [x, z];
      this.chore = null;
      this.path = [];
      this.hideNote();
    }
  }

  /** After building work took the floor away: stand on the ground floor at (x, z). */
  land(x: number, z: number): void {
    const last = this.path[this.path.length - 1];
    this.root.position.set(x, 0, z);
    this.floor = 0;
    this.onStairs = false;
    this.root.rotation.y = 0;
    this.path = this.leaving && last ? findPath(this.layout, [x, z], [last[0], last[1]], 0).map(([px, pz]) => [px, pz, 0]) : [];
  }

  hello(now: number, point: Point, secs = 1.6): void {
    this.waveUntil = now + secs;
    this.waveTo = point;
    if (this.staff) this.endChore();
  }

  applaud(now: number, point: Point, secs = 1.5): void {
    this.clapUntil = now + secs;
    this.clapTo = point;
  }

  cheer(now: number): void {
    this.cheerUntil = now + 2.2;
    this.pose = 'celebrate';
    if (this.staff) this.endChore();
  }

  // ---- crowd rules ----

  /** Asks for a fresh path to where it is heading. */
  reroute(): void {
    const last = this.path[this.path.length - 1];
    if (!last || !this.onOneFloor) return;
    this.path = findPath(this.layout, this.pos, [last[0], last[1]], this.floor).map(([x, z]) => [x, z, this.floor]);
  }

  /** Ends the walk where it stands. */
  settle(): void {
    if (this.walking) this.stopHere = true;
  }

  // ---- the end ----

  release(): void {
    if (this.spotKey) this.claims.spots.delete(this.spotKey);
    this.spotKey = null;
    this.lineAt = -1;
    this.shuffle = null;
  }

  /** Gives back what it holds of the stage: its spot and its seat. */
  dispose(): void {
    this.release();
    if (this.bench) this.claims.seats.delete(this.bench.seat.key);
    this.bench = null;
  }
}
