// Keeping the crowd believable after everyone walked their own path: room around the selected
// shopper, pass-through near the stairs, close pairs pushed apart (the lower rank moving, a
// walker sidestepping), people kept off the shop cat, stuck walkers unstuck, everyone kept on
// the floor. Positions are moved directly; nothing here is physics.
import { doorZ, type Point } from '../layout/layoutTables';
import type { LayoutState } from '../layout/layoutState';
import { freeFloorPoint } from '../paths/spots';
import { stairLanding } from '../paths/stairs';
import { NearGrid, type Neighbours } from './nearGrid';
import type { Person } from './person';

export const personGap = 0.64;
const push = 0.45;
const catGap = 0.5;
const sideFor = 1.2;
/** How far a person may be pushed before its neighbours are looked up again. */
const pairSlack = 0.36;
/** A squared distance surely at or beyond the gap, whatever the rounding. */
const clearlyApart = (personGap + 1e-9) ** 2;

export interface CatPlace {
  at: Point;
  floor: number;
}

export interface CrowdWorld {
  layout: LayoutState;
  /** The shoppers in their order. */
  shoppers: readonly Person[];
  staff: readonly Person[];
  selected: Person | null;
  cats: readonly CatPlace[];
  shown(person: Person): boolean;
}

interface Room {
  from: Person;
  until: number;
  who: Person[];
  far: Map<Person, number>;
}

interface Stuck {
  x: number;
  z: number;
  since: number;
  tried: boolean;
  /** The walk still ahead when first seen stuck. */
  ahead: number;
}

/** How far a person still has to walk along its path. */
function walkAhead(p: Person): number {
  let x = p.root.position.x;
  let z = p.root.position.z;
  let length = 0;
  const path = p.path;
  for (let i = 0; i < path.length; i++) {
    const point = path[i]!;
    length += Math.hypot(point[0] - x, point[1] - z);
    x = point[0];
    z = point[1];
  }
  return length;
}

function rank(p: Person): number {
  if (p.staff) return p.away ? 1 : 2;
  if (p.seated) return 2;
  return p.walking ? 0 : 1;
}

const distance = (a: Point, b: Point) => Math.hypot(a[0] - b[0], a[1] - b[1]);

export class CrowdRules {
  room: Room | null = null;
  readonly stuck = new Map<Person, Stuck>();
  /** Until when a person passes through others. */
  readonly through = new Map<Person, number>();
  readonly sides = new Map<Person, { way: number; until: number }>();
  now = 0;
  private readonly grid: Neighbours;

  /** `grid` finds who stands near whom; a test may hand in one that answers everyone. */
  constructor(grid: Neighbours = new NearGrid(personGap + pairSlack)) {
    this.grid = grid;
  }

  /** Pushes the shoppers close to a newly selected one out of its way for 1.2 s. */
  makeRoom(person: Person | null, shoppers: readonly Person[]): void {
    this.room = null;
    if (!person || person.leaving || person.onStairs || person.root.position.x < 0.55) return;
    const far = new Map<Person, number>();
    const who: Person[] = [];
    for (const other of shoppers) {
      if (other === person || other.floor !== person.floor || other.leaving || other.onStairs || !other.onOneFloor || other.seated) continue;
      const d = distance(other.pos, person.pos);
      if (d >= 0.9) continue;
      who.push(other);
      far.set(other, Math.min(d + 0.5, 1.3));
    }
    if (who.length) this.room = { from: person, until: this.now + 1.2, who, far };
  }

  /** Every rule once, after the people's own step of dt seconds at time now. */
  keepApart(world: CrowdWorld, now: number, dt: number): void {
    this.now = now;
    const passing = new Set<Person>();
    for (const [p, until] of this.through) if (until > now) passing.add(p);
    this.stepRoom(world, dt);
    this.stepStairs(world, passing);
    this.stepPairs(world, passing);
    this.stepCats(world, passing);
    this.stepStuck(world);
    this.keepBooks(world);
    this.keepInside(world);
  }

  private stepRoom(world: CrowdWorld, dt: number): void {
    const room = this.room;
    if (!room) return;
    const from = room.from;
    if (this.now >= room.until || from.leaving || from.gone || from.onStairs || !world.shoppers.includes(from)) {
      this.room = null;
      return;
    }
    const centre = from.pos;
    room.who.forEach((p) => {
      if (p.gone || p.leaving || p.onStairs || p.seated || p.floor !== from.floor) return;
      const far = room.far.get(p)!;
      let dx = p.pos[0] - centre[0];
      let dz = p.pos[1] - centre[1];
      const d = Math.hypot(dx, dz);
      const missing = far - d;
      if (missing <= 0) return;
      if (d < 1e-6) {
        const k = world.shoppers.indexOf(p);
        dx = Math.cos(2.4 * k);
        dz = Math.sin(2.4 * k);
      } else {
        dx /= d;
        dz /= d;
      }
      const move = Math.min(missing, Math.max(missing * Math.min(1, 5 * dt), 0.01));
      if (p.walking) p.ease = Math.min(p.ease, 0.3);
      for (const turn of [0, Math.PI / 3, -Math.PI / 3]) {
        const c = Math.cos(turn);
        const s = Math.sin(turn);
        const ux = dx * c - dz * s;
        const uz = dx * s + dz * c;
        const [x, z] = p.pos;
        if (!freeFloorPoint(world.layout, x + ux * (move + 0.2), z + uz * (move + 0.2), p.floor)) continue;
        p.root.position.x = x + ux * move;
        p.root.position.z = z + uz * move;
        break;
      }
    });
  }

  private stepStairs(world: CrowdWorld, passing: Set<Person>): void {
    const layout = world.layout;
    if (!layout.upstairs) return;
    const all = [...world.shoppers, ...world.staff];
    const onStairs: Person[] = [];
    for (const p of all) {
      if (p.onStairs) onStairs.push(p);
      else if (p.walking && distance(p.pos, stairLanding(layout, p.floor)) < 1.7) passing.add(p);
    }
    for (const p of onStairs) {
      const heading = p.heading;
      if (!heading) continue;
      const way = Math.sign(heading[1] - p.pos[1]) || 1;
      for (const other of onStairs) {
        if (other === p || Math.abs(other.pos[0] - p.pos[0]) >= 0.2) continue;
        const ahead = (other.pos[1] - p.pos[1]) * way;
        const level = Math.abs(ahead) <= 0.02;
        if (ahead < 0.62 && (ahead > 0.02 || (level && onStairs.indexOf(other) < onStairs.indexOf(p)))) {
          p.ease = Math.min(p.ease, 0.2);
          break;
        }
      }
    }
  }

  /** Sidesteps a walker that has something ahead of it; answers whether it did. */
  private sidestep(p: Person, towards: Point, by: number): boolean {
    const heading = p.heading;
    if (!p.walking || !heading) return false;
    const [x, z] = p.pos;
    let hx = heading[0] - x;
    let hz = heading[1] - z;
    const hl = Math.hypot(hx, hz);
    let ox = towards[0] - x;
    let oz = towards[1] - z;
    const ol = Math.hypot(ox, oz);
    if (hl < 1e-6 || ol < 1e-6) return false;
    hx /= hl;
    hz /= hl;
    ox /= ol;
    oz /= ol;
    if (hx * ox + hz * oz < 0.2) return false;
    // Sideways from the line to the other, on the side the heading already passes it.
    const px = -oz;
    const pz = ox;
    let side = this.sides.get(p);
    if (!side || side.until <= this.now) {
      side = { way: hx * px + hz * pz >= 0 ? 1 : -1, until: this.now + sideFor };
      this.sides.set(p, side);
    }
    p.ease = Math.min(p.ease, 0.3);
    p.root.position.x += px * side.way * by;
    p.root.position.z += pz * side.way * by;
    return true;
  }

  /**
   * Close pairs pushed apart, in the order of the people (shoppers, then assistants) as if every
   * pair were looked at: the grid only leaves out pairs too far apart to matter. A person's
   * neighbours are looked up again once it has been pushed further than the grid's slack, so a
   * pair that a push brings together is still found.
   */
  private stepPairs(world: CrowdWorld, passing: Set<Person>): void {
    const all = [...world.shoppers, ...world.staff];
    const skips = all.map((p) => p.onStairs || passing.has(p) || (!p.staff && p.leaving));
    const grid = this.grid;
    grid.reset(all.length);
    for (let i = 0; i < all.length; i++) {
      const p = all[i]!;
      if (!skips[i]) grid.put(i, p.root.position.x, p.root.position.z, p.floor);
    }
    for (let i = 0; i < all.length; i++) {
      const a = all[i]!;
      if (skips[i]) continue;
      let qx = a.root.position.x;
      let qz = a.root.position.z;
      let near = grid.near(qx, qz, a.floor, i);
      for (let k = 0; k < near.length; k++) {
        const j = near[k]!;
        const b = all[j]!;
        if (!this.pushPair(a, b, i, j)) continue;
        grid.put(j, b.root.position.x, b.root.position.z, b.floor);
        grid.put(i, a.root.position.x, a.root.position.z, a.floor);
        if (Math.hypot(a.root.position.x - qx, a.root.position.z - qz) > pairSlack) {
          qx = a.root.position.x;
          qz = a.root.position.z;
          near = grid.near(qx, qz, a.floor, j);
          k = -1;
        }
      }
    }
  }

  /** Pushes one pair apart when it stands too close; answers whether anyone moved. */
  private pushPair(a: Person, b: Person, i: number, j: number): boolean {
    if (a.floor !== b.floor) return false;
    let dx = b.root.position.x - a.root.position.x;
    let dz = b.root.position.z - a.root.position.z;
    // Most pairs stand plainly apart: the square settles those without the slower exact length.
    if (dx * dx + dz * dz >= clearlyApart) return false;
    let d = Math.hypot(dx, dz);
    if (d >= personGap) return false;
    if (d < 1e-6) {
      dx = Math.cos(2.4 * i + j);
      dz = Math.sin(2.4 * i + j);
      d = 0;
    } else {
      dx /= d;
      dz /= d;
    }
    const total = (personGap - d) * push;
    const ra = rank(a);
    const rb = rank(b);
    const shareA = ra < rb ? 1 : ra > rb ? 0 : 0.5;
    const shareB = 1 - shareA;
    const side = (personGap - d) * 0.5;
    if (shareA > 0 && !a.seated) {
      const bPos = b.pos;
      a.root.position.x -= dx * total * shareA;
      a.root.position.z -= dz * total * shareA;
      this.sidestep(a, bPos, side);
    }
    if (shareB > 0 && !b.seated) {
      const aPos = a.pos;
      b.root.position.x += dx * total * shareB;
      b.root.position.z += dz * total * shareB;
      this.sidestep(b, aPos, side);
    }
    return true;
  }

  private stepCats(world: CrowdWorld, passing: Set<Person>): void {
    const layout = world.layout;
    for (const cat of world.cats) {
      const [cx, cz] = cat.at;
      if (cat.floor === 0 && cx < 1.4 && Math.abs(cz - doorZ) <= 1.2) continue;
      if (layout.upstairs && distance(cat.at, stairLanding(layout, cat.floor)) < 1.8) continue;
      for (const p of [...world.shoppers, ...world.staff]) {
        if (p.floor !== cat.floor || p.onStairs || passing.has(p) || !world.shown(p)) continue;
        if (p.staff ? !p.away : p.seated) continue;
        const [x, z] = p.pos;
        let dx = x - cx;
        let dz = z - cz;
        const d = Math.hypot(dx, dz);
        if (d >= catGap) continue;
        if (p.leaving) {
          const goal = p.path[p.path.length - 1];
          if (goal && distance([goal[0], goal[1]], cat.at) < catGap) continue;
        }
        if (d < 1e-6) {
          dx = 1;
          dz = 0;
        } else {
          dx /= d;
          dz /= d;
        }
        const by = (catGap - d) * push;
        const freeNow = freeFloorPoint(layout, x, z, p.floor);
        p.root.position.x = x + dx * by;
        p.root.position.z = z + dz * by;
        const ease = p.ease;
        const stepped = this.sidestep(p, cat.at, (catGap - d) * 0.5);
        const [nx, nz] = p.pos;
        if (freeNow && !freeFloorPoint(layout, nx, nz, p.floor)) {
          p.root.position.x = x;
          p.root.position.z = z;
          if (stepped) p.ease = ease;
        }
      }
    }
  }

  private stepStuck(world: CrowdWorld): void {
    const now = this.now;
    for (const p of world.shoppers) {
      if (!p.walking || p.leaving) {
        this.stuck.delete(p);
        continue;
      }
      const [x, z] = p.pos;
      const ahead = walkAhead(p);
      let record = this.stuck.get(p);
      // Moving away from the point only counts when it also brought the goal nearer: a walker
      // pushed to and fro in front of someone stays stuck.
      if (!record || (Math.hypot(x - record.x, z - record.z) > 0.35 && ahead < record.ahead - 0.35) || ahead > record.ahead + 2) {
        record = { x, z, since: now, tried: false, ahead };
        this.stuck.set(p, record);
        continue;
      }
      const held = now - record.since;
      if (p.onOneFloor) {
        if ((held >= 0.45 && p.left <= 1.3) || held >= 2.5) {
          p.settle();
          this.stuck.delete(p);
        } else if (held >= 1 && !record.tried) {
          record.tried = true;
          p.reroute();
        }
      } else if (held >= 1.5) {
        this.through.set(p, now + 1.5);
        record.since = now;
      }
    }
  }

  private keepBooks(world: CrowdWorld): void {
    const here = new Set<Person>(world.shoppers);
    for (const s of world.staff) here.add(s);
    for (const p of this.stuck.keys()) if (!here.has(p) || p.gone) this.stuck.delete(p);
    for (const p of this.sides.keys()) if (!here.has(p) || !p.walking) this.sides.delete(p);
    for (const [p, until] of this.through) if (!here.has(p) || until <= this.now) this.through.delete(p);
  }

  private keepInside(world: CrowdWorld): void {
    const w = world.layout.shopWidth;
    const d = world.layout.shopDepth;
    const clamp = (v: number, low: number, high: number) => Math.min(high, Math.max(low, v));
    for (const p of world.shoppers) {
      if (p.leaving || p.onStairs || p.seated) continue;
      const position = p.root.position;
      if (p.floor === 1) {
        position.x = clamp(position.x, 0.45, w - 0.35);
        position.z = clamp(position.z, 0.3, d - 0.35);
      } else if (position.x > 0.3) {
        const low = Math.abs(position.z - doorZ) <= 0.8 ? -Infinity : 0.55;
        position.x = clamp(position.x, low, w - 0.35);
        position.z = clamp(position.z, 0.55, d - 0.35);
      } else if (position.x > -0.6) {
        position.z = clamp(position.z, 9, 10);
      }
    }
  }
}
