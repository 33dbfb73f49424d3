// One walking figure: a shopper acting out one visitor's events one after another, or a shop
// assistant keeping its home spot. The stage feeds it events and steps it; the person tells the
// stage (`started`) the moment it starts to act an event out at its place.
import * as THREE from 'three';
import { activityKinds, type ActivityKey } from '../../service/activity-kinds';
import type { ShopperEvent, Visitor } from '../../service/events';
import { stationPlace, type LayoutState } from '../layout/layoutState';
import { outsidePoint, upperFloorHeight, type Point } from '../layout/layoutTables';
import { findPath } from '../paths/findPath';
import { queueSpots, windowSpots } from '../paths/spots';
import { routeBetweenFloors, stairHeight, type FloorPoint } from '../paths/stairs';
import { restChance, walkSpeed, type Claims, type Seat } from './claims';
import type { StageState } from '../core/stageState';
import type { PersonFigure } from './figure';
import { ringTarget } from './ringTarget';

export type Started = (person: Person, event: ShopperEvent) => void;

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
const staffPace = 0.55;

const windowOnly = (activity: string) => activity === 'enter' || activity === 'homepage';
const dist = (a: Point, b: Point) => Math.hypot(a[0] - b[0], a[1] - b[1]);

function pathLength(from: Point, path: readonly FloorPoint[]): number {
  let length = 0;
  let at = from;
  for (const [x, z] of path) {
    length += dist(at, [x, z]);
    at = [x, z];
  }
  return length;
}

export class Person {
  readonly visitor: Visitor;
  readonly figure: PersonFigure;
  readonly staff: boolean;
  readonly root: THREE.Object3D;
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
  note: THREE.Sprite | null = null;
  private now = 0;
  private dt = 0;
  /** Seconds stepped since the figure was last posed. */
  private unposed = 0;
  private hurry = 1;
  private started: Started | null = null;

  /** The spots, seats and chance this person shares with the others of its stage. */
  readonly claims: Claims;
  /** The floor of its stage: where it walks and what it walks round. */
  readonly layout: LayoutState;

  constructor(visitor: Visitor, figure: PersonFigure, state: StageState, staff = false) {
    this.visitor = visitor;
    this.claims = state.claims;
    this.layout = state.layout;
    this.figure = figure;
    this.staff = staff;
    this.root = figure.root;
    this.root.userData.person = this;
    this.root.position.set(outsidePoint[0], 0, outsidePoint[1]);
    this.root.rotation.y = Math.PI / 2;
    this.clock = this.claims.random() * 10;
  }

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
  takeOver(old: Person): void {
    const interrupted = !old.leaving && old.current && old.onArrive ? old.current : null;
    this.history = old.history.filter((e) => e !== interrupted);
    for (const event of this.history) {
      if (event.activity === 'add_to_cart') this.figure.carry('basket', true);
      if (event.activity === 'order') {
        this.bought = true;
        this.figure.carry('basket', false);
        this.figure.carry('bag', true);
      }
    }
    this.queue = [...(interrupted ? [interrupted] : []), ...old.queue];
    this.lastActive = old.lastActive;
    this.rested = old.rested;
  }

  // ---- the step ----

  update(dt: number, now: number, started: Started): void {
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

  /**
   * Poses the figure for the time stepped since it was last posed. Only a drawn frame needs
   * the figure's joints, so the stage calls this once per frame rather than on every step.
   */
  showPose(): void {
    if (this.unposed <= 0) return;
    this.figure.pose(this.pose, this.clock, this.unposed);
    this.unposed = 0;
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

  private turnTowards(point: Point, rate: number): void {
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
      if (event.activity === 'add_to_cart') this.figure.carry('basket', true);
      if (event.activity === 'order') {
        this.bought = true;
        this.figure.carry('basket', false);
        this.figure.carry('bag', true);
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

  // ---- window shopping ----

  private windowShop(now: number, started: Started): void {
    if (this.leaving || this.floor !== 0 || this.queue.length === 0) return;
    let k = 0;
    while (k < this.queue.length && windowOnly(this.queue[k]!.activity)) k++;
    if (this.queue[k]?.activity !== 'leave') return;
    if (!this.history.every((e) => windowOnly(e.activity))) return;
    const index = windowSpots.findIndex((_s, i) => !this.claims.spots.has(`window:${i}`));
    if (index < 0) return;
    const spot = windowSpots[index]!;
    this.peeking = true;
    if (this.onArrive && this.current) {
      this.onArrive = null;
      started(this, this.current);
    }
    for (const event of this.queue.splice(0, k)) {
      this.history.push(event);
      started(this, event);
    }
    const leave = this.queue.shift()!;
    this.current = leave;
    this.history.push(leave);
    this.lastActive = now;
    this.release();
    this.spotKey = `window:${index}`;
    this.claims.spots.add(this.spotKey);
    this.leaving = true;
    this.leftAt = now;
    this.outBy = now + (dist(this.pos, spot) + dist(spot, outsidePoint)) / walkSpeed * 1.5 + 8;
    this.path = [[spot[0], spot[1], 0]];
    this.faceTo = [0.5, spot[1]];
    this.bubble = { icon: 'leave', label: 'Looked in the window and walked on' };
    this.onArrive = () => {
      this.pose = 'look';
      this.lookUntil = this.now + 2;
    };
    started(this, leave);
  }

  // ---- the till queue ----

  private stepQueue(now: number): void {
    if (this.shuffle) {
      const [x, z] = this.pos;
      const [tx, tz] = this.shuffle;
      const gap = Math.hypot(tx - x, tz - z);
      const stepLength = staffPace * walkSpeed * this.dt;
      if (gap <= stepLength || now >= this.shuffleBy) {
        if (gap <= stepLength) {
          this.root.position.x = tx;
          this.root.position.z = tz;
        }
        this.shuffle = null;
        this.pose = this.current ? (activityKinds[this.current.activity]?.pose ?? 'idle') : 'idle';
      } else {
        this.root.position.x += ((tx - x) / gap) * stepLength;
        this.root.position.z += ((tz - z) / gap) * stepLength;
        this.pose = 'walk';
      }
      return;
    }
    const ahead = `counter:${this.lineAt - 1}`;
    if (this.claims.spots.has(ahead)) return;
    const line = queueSpots(this.layout);
    const place = line[this.lineAt - 1];
    if (!place || stationPlace(this.layout, 'counter').floor !== this.floor) {
      this.lineAt = 0;
      return;
    }
    if (this.spotKey) this.claims.spots.delete(this.spotKey);
    this.lineAt -= 1;
    this.spotKey = ahead;
    this.claims.spots.add(ahead);
    this.shuffle = place;
    this.shuffleBy = now + 1.5;
  }

  // ---- sitting ----

  mayRest(): Seat | null {
    if (this.staff || !this.visitor.returning || this.rested || this.leaving || this.peeking) return null;
    if (this.floor !== 0 || this.onStairs || this.lineAt > 0 || this.shuffle) return null;
    if (this.queue.length < 1 || this.queue.length > 2 || this.queue[0]!.activity === 'leave') return null;
    if (this.history.length < 2 || this.root.position.x < 0.6 || !this.claims.hasSeatFinder) return null;
    if (this.claims.random() >= restChance) return null;
    return this.claims.findSeat(this.pos);
  }

  rest(seat: Seat): void {
    this.rested = true;
    this.claims.seats.add(seat.key);
    this.release();
    this.bench = { seat, phase: 'to', until: 0 };
    this.faceTo = null;
    this.onArrive = null;
    this.path = findPath(this.layout, this.pos, seat.front, 0).map(([x, z]) => [x, z, 0]);
  }

  leaveBench(): void {
    if (!this.bench) return;
    this.claims.seats.delete(this.bench.seat.key);
    this.bench = null;
    this.root.position.y = 0;
    this.until = this.now;
  }

  /** One step of sitting; true while the seat keeps control of the person. */
  private benchStep(dt: number, now: number): boolean {
    const bench = this.bench!;
    const { seat } = bench;
    const slide = (to: Point): boolean => {
      const [x, z] = this.pos;
      const gap = Math.hypot(to[0] - x, to[1] - z);
      const stepLength = 1.1 * dt;
      if (gap <= stepLength) {
        this.root.position.x = to[0];
        this.root.position.z = to[1];
        return true;
      }
      this.root.position.x += ((to[0] - x) / gap) * stepLength;
      this.root.position.z += ((to[1] - z) / gap) * stepLength;
      return false;
    };
    if (bench.phase === 'to') {
      if (this.walking) return false;
      if (dist(this.pos, seat.front) > 1 || this.queue[0]?.activity === 'leave') {
        this.leaveBench();
        return false;
      }
      bench.phase = 'on';
      bench.until = now + 1.2;
    }
    if (bench.phase === 'on') {
      this.turn(seat.yaw, 0.8);
      this.pose = 'idle';
      if (slide(seat.at) || now >= bench.until) {
        bench.phase = 'sit';
        bench.until = now + 4 + 3 * this.claims.random();
      }
      return true;
    }
    if (bench.phase === 'sit') {
      this.root.position.x = seat.at[0];
      this.root.position.z = seat.at[1];
      this.turn(seat.yaw, 1);
      const low = seat.y + 0.03 - this.figure.hip;
      this.root.position.y += (low - this.root.position.y) * Math.min(1, 6 * dt);
      this.pose = 'sit';
      if (now >= bench.until || this.queue.length > 3 || this.queue.some((e) => e.activity === 'leave')) {
        bench.phase = 'off';
        bench.until = now + 1.5;
      }
      return true;
    }
    // Getting up.
    this.root.position.y += (0 - this.root.position.y) * Math.min(1, 8 * dt);
    if (Math.abs(this.root.position.y) > 0.02 && bench.until - now > 1.2) {
      this.pose = 'idle';
      return true;
    }
    this.root.position.y = 0;
    this.pose = 'idle';
    if (slide(seat.front) || now >= bench.until) this.leaveBench();
    return true;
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
      if (this.note) this.note.visible = false;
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

  // ---- shop assistants ----

  private staffStep(dt: number, now: number): void {
    const chore = this.chore;
    if (chore && chore.by !== null && now > chore.by) this.endChore(true);
    if (now < this.cheerUntil) {
      this.pose = 'celebrate';
    } else if (this.walking) {
      const point = this.path[0]!;
      const stepLength = staffPace * walkSpeed * dt * this.ease;
      this.ease = Math.min(1, this.ease + 3 * dt);
      const [x, z] = this.pos;
      const gap = Math.hypot(point[0] - x, point[1] - z);
      if (gap <= stepLength) {
        this.root.position.x = point[0];
        this.root.position.z = point[1];
        this.path.shift();
      } else {
        this.root.position.x += ((point[0] - x) / gap) * stepLength;
        this.root.position.z += ((point[1] - z) / gap) * stepLength;
        this.turnTowards([point[0], point[1]], 0.8);
      }
      this.pose = 'walk';
      if (!this.walking && this.chore) {
        if (this.chore.phase === 'go') {
          this.chore.phase = 'do';
          this.chore.until = now + this.chore.secs;
          this.chore.from = now;
        } else if (this.chore.phase === 'back') {
          this.chore = null;
        }
      }
    } else if (this.serving) {
      this.turnTowards(this.serving, 0.8);
      this.pose = 'tap';
    } else if (this.chore && this.chore.phase === 'do') {
      const c = this.chore;
      if (now >= c.until) {
        this.endChore();
      } else {
        if (c.face) this.turnTowards(c.face, 0.8);
        else if (c.kind === 'look') {
          const half = now - c.from < c.secs / 2;
          this.turn(half ? this.homeYaw + c.turn : this.homeYaw - 0.6 * c.turn, 0.22);
        } else this.turn(this.homeYaw, 0.6);
        this.pose = c.kind;
      }
    } else {
      this.turn(this.homeYaw, 0.6);
      this.pose = 'idle';
    }
    this.showNote(now);
  }

  private showNote(now: number): void {
    if (!this.note) return;
    const c = this.chore;
    const on = this.pose === 'whistle' && c !== null && c.notes;
    this.note.visible = on;
    if (!on) return;
    const p = (((now - c.from) % 1.5) + 1.5) % 1.5 / 1.5;
    this.note.position.set(0.24 + 0.05 * Math.sin(2 * Math.PI * p), 1.18 + 0.42 * p, 0.06);
    (this.note.material as THREE.SpriteMaterial).opacity = 0.95 * Math.sin(Math.PI * p);
  }

  /** The point one tile ahead of home, where a wipe faces. */
  serveFace(): Point {
    const [x, z] = this.home ?? this.pos;
    return [x + Math.sin(this.homeYaw), z + Math.cos(this.homeYaw)];
  }

  startChore(kind: ChoreKind, now: number, secs: number, options: { to?: ChoreDestination | null; notes?: boolean } = {}): void {
    if (!this.staff || !this.home) return;
    const notes = options.notes ?? false;
    if (kind === 'tidy' && options.to) {
      this.chore = { kind, phase: 'go', until: 0, secs, face: options.to.face, by: now + secs + 14, turn: 0, notes, from: now };
      this.path = options.to.path.map(([x, z]) => [x, z, 0]);
      return;
    }
    const turn = kind === 'look' ? (this.claims.random() < 0.5 ? -1 : 1) * (0.55 + 0.45 * this.claims.random()) : 0;
    const face = kind === 'wipe' ? this.serveFace() : null;
    this.chore = { kind, phase: 'do', until: now + secs, secs, face, by: null, turn, notes, from: now };
  }

  endChore(snap = false): void {
    if (!this.chore && !this.walking && !snap) return;
    if (this.note) this.note.visible = false;
    const home = this.home;
    if (!home) {
      this.chore = null;
      this.path = [];
      return;
    }
    if (!this.away || snap) {
      if (this.away) this.root.position.set(home[0], this.root.position.y, home[1]);
      this.root.rotation.y = this.homeYaw;
      this.chore = null;
      this.path = [];
      return;
    }
    if (this.chore?.phase === 'back') return;
    this.path = findPath(this.layout, this.pos, home, 0).map(([x, z]) => [x, z, 0]);
    this.chore = {
      kind: this.chore?.kind ?? 'tidy', phase: 'back', until: 0, secs: 0, face: null, by: this.now + 8, turn: 0, notes: false, from: this.now,
    };
  }

  attachNote(sprite: THREE.Sprite): void {
    sprite.visible = false;
    this.note = sprite;
    this.root.add(sprite);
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

  dispose(): void {
    this.release();
    if (this.bench) this.claims.seats.delete(this.bench.seat.key);
    this.bench = null;
    if (this.note) (this.note.material as THREE.Material).dispose();
    this.root.traverse((node) => {
      if ((node as THREE.SkinnedMesh).isSkinnedMesh) (node as THREE.SkinnedMesh).skeleton.dispose();
    });
    this.root.removeFromParent();
  }
}
