// What a person does besides walking to where an event happens: looking in the window and walking
// on, moving up the till queue, resting on a bench, and a shop assistant's chores. Pure like the
// state it builds on; the figure's side (how high its hips are, the whistled note) comes in through hooks.
import { activityKinds } from '../../service/activity-kinds';
import { stationPlace } from '../layout/layoutState';
import { outsidePoint, type Point } from '../layout/layoutTables';
import { findPath } from '../paths/findPath';
import { queueSpots, windowSpots } from '../paths/spots';
import { restChance, walkSpeed, type Seat } from './claims';
import {
  PersonState, dist, staffPace, windowOnly, type ChoreDestination, type ChoreKind, type StartedBy,
} from './personState';

export abstract class PersonRoutines extends PersonState {
  /** Height of the figure's hips above its feet, for sitting. */
  protected abstract get hip(): number;
  /** Shows or hides the whistled note for this moment of a chore. */
  protected abstract showNote(now: number): void;

  // ---- window shopping ----

  protected windowShop(now: number, started: StartedBy<this>): void {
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

  protected stepQueue(now: number): void {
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
  protected benchStep(dt: number, now: number): boolean {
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
      const low = seat.y + 0.03 - this.hip;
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

  // ---- shop assistants ----

  protected staffStep(dt: number, now: number): void {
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
    this.hideNote();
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
}
