// What the shop cat does: sleeps while the shop is empty, hops at a new order and walks to the
// till to sit there 25 seconds, then walks home; a click plays a little reaction.

export const catSpeed = 0.85;
export const sitSeconds = 25;
export const hopSeconds = 0.9;
export const reactionSeconds = 1.1;
export const calmReactionSeconds = 0.3;
export const gaitPerSecond = 12;

export type Point = [number, number];
export type CatState = 'home' | 'to-till' | 'sitting' | 'to-home';

export interface CatPose {
  x: number;
  z: number;
  /** Heading, radians about the vertical axis (0 faces +z). */
  yaw: number;
  y: number;
  walking: boolean;
  gait: number;
  roll: number;
  scaleXZ: number;
  scaleY: number;
  spin: number;
}

/** Walks a polyline at a steady speed; answers where it is and whether it arrived. */
export class PathWalk {
  private leg = 0;
  private along = 0;
  constructor(readonly points: Point[]) {}

  get done(): boolean {
    return this.leg >= this.points.length - 1;
  }

  step(distance: number): { at: Point; heading: number } {
    let left = Math.max(0, distance);
    while (!this.done) {
      const a = this.points[this.leg]!;
      const b = this.points[this.leg + 1]!;
      const length = Math.hypot(b[0] - a[0], b[1] - a[1]);
      if (this.along + left < length) {
        this.along += left;
        break;
      }
      left -= length - this.along;
      this.along = 0;
      this.leg++;
    }
    return this.where();
  }

  where(): { at: Point; heading: number } {
    const last = this.points[this.points.length - 1]!;
    if (this.points.length < 2) return { at: [...last] as Point, heading: 0 };
    const k = Math.min(this.leg, this.points.length - 2);
    const a = this.points[k]!;
    const b = this.points[k + 1]!;
    const length = Math.hypot(b[0] - a[0], b[1] - a[1]);
    const heading = Math.atan2(b[0] - a[0], b[1] - a[1]);
    if (this.done) return { at: [...last] as Point, heading };
    const f = length > 0 ? this.along / length : 1;
    return { at: [a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f], heading: Math.atan2(b[0] - a[0], b[1] - a[1]) };
  }
}

export interface CatWorld {
  /** A walkable path between two floor points, or null. */
  path(from: Point, to: Point): Point[] | null;
  /** Where the cat sits by the till and which way it faces, or null when it may not go. */
  tillSpot(): { at: Point; face: number } | null;
}

export class CatMoves {
  state: CatState = 'home';
  readonly home: Point;
  readonly homeYaw: number;
  x: number;
  z: number;
  yaw: number;
  private walk: PathWalk | null = null;
  private sitLeft = 0;
  private hop: number | null = null;
  private wantsTill = false;
  private tillFace = 0;
  private gait = 0;
  private reaction: { t: number; kind: 'stretch' | 'jump' | 'squash' } | null = null;

  constructor(home: Point, yaw: number, private readonly world: CatWorld) {
    this.home = home;
    this.homeYaw = yaw;
    this.x = home[0];
    this.z = home[1];
    this.yaw = yaw;
  }

  get tripping(): boolean {
    return this.state !== 'home';
  }

  /** A new order: a hop, then off to the till, unless motion is reduced or the shop is being arranged. */
  order(calm: boolean, arranging: boolean): void {
    if (calm) return;
    if (this.state === 'sitting') {
      this.sitLeft = sitSeconds;
      return;
    }
    if (this.state !== 'home') return;
    this.hop = 0;
    this.wantsTill = !arranging;
  }

  /** Arranging ends a trip and puts the cat home at once. */
  arrange(on: boolean): void {
    if (!on) return;
    this.goHomeNow();
  }

  /** The shop emptied: a cat out on a trip leaves for home at once. */
  emptied(): void {
    if (this.state === 'to-till' || this.state === 'sitting') this.walkTo(this.home, 'to-home');
  }

  click(asleep: boolean, calm: boolean): void {
    this.reaction = { t: 0, kind: calm ? 'squash' : asleep ? 'stretch' : 'jump' };
  }

  step(dt: number): CatPose {
    const s = Math.max(0, dt);
    let y = 0;
    if (this.hop !== null) {
      this.hop += s;
      if (this.hop < hopSeconds / 2) y = 0.14 * Math.sin((Math.PI * this.hop) / (hopSeconds / 2));
      if (this.hop >= hopSeconds) {
        this.hop = null;
        if (this.wantsTill) this.setOff();
        this.wantsTill = false;
      }
    }
    let walking = false;
    if (this.walk) {
      const { at, heading } = this.walk.step(catSpeed * s);
      this.x = at[0];
      this.z = at[1];
      this.yaw = heading;
      walking = !this.walk.done;
      this.gait += gaitPerSecond * s;
      if (this.walk.done) {
        this.walk = null;
        walking = false;
        if (this.state === 'to-till') {
          this.state = 'sitting';
          this.sitLeft = sitSeconds;
          this.yaw = this.tillFace;
        } else {
          this.state = 'home';
          this.yaw = this.homeYaw;
        }
      }
    } else if (this.state === 'sitting') {
      this.sitLeft -= s;
      if (this.sitLeft <= 0) this.walkTo(this.home, 'to-home');
    }
    const pose: CatPose = {
      x: this.x, z: this.z, yaw: this.yaw, y, walking, gait: this.gait,
      roll: walking ? 0.035 * Math.sin(this.gait) : 0, scaleXZ: 1, scaleY: 1, spin: 0,
    };
    if (walking) pose.y += 0.012 * Math.abs(Math.sin(this.gait));
    this.react(s, pose);
    return pose;
  }

  private react(s: number, pose: CatPose): void {
    const r = this.reaction;
    if (!r) return;
    r.t += s;
    const length = r.kind === 'squash' ? calmReactionSeconds : reactionSeconds;
    const u = Math.min(1, r.t / length);
    const bell = Math.sin(Math.PI * u);
    if (r.kind === 'squash') {
      pose.scaleY *= 1 - 0.12 * bell;
      pose.scaleXZ *= 1 + 0.06 * bell;
    } else if (r.kind === 'stretch') {
      pose.scaleXZ *= 1 + 0.1 * bell;
      pose.scaleY *= 1 - 0.08 * bell;
      pose.roll += 0.05 * Math.sin(u * Math.PI * 4) * bell;
    } else if (u < 0.2) {
      pose.scaleY *= 1 - 0.15 * Math.sin((Math.PI * u) / 0.2);
    } else if (u < 0.75) {
      const v = (u - 0.2) / 0.55;
      pose.y += 0.22 * Math.sin(Math.PI * v);
      pose.spin = 2 * Math.PI * v;
    } else {
      pose.scaleY *= 1 - 0.08 * Math.sin((Math.PI * (u - 0.75)) / 0.25);
    }
    if (u >= 1) this.reaction = null;
  }

  private setOff(): void {
    const till = this.world.tillSpot();
    if (!till) return;
    this.tillFace = till.face;
    this.walkTo(till.at, 'to-till');
  }

  private walkTo(to: Point, state: CatState): void {
    const path = this.world.path([this.x, this.z], to);
    if (!path || path.length < 2) {
      if (state === 'to-home') this.goHomeNow();
      return;
    }
    this.walk = new PathWalk(path);
    this.state = state;
  }

  private goHomeNow(): void {
    this.walk = null;
    this.hop = null;
    this.wantsTill = false;
    this.state = 'home';
    this.x = this.home[0];
    this.z = this.home[1];
    this.yaw = this.homeYaw;
  }
}

/** Where the cat sits by the till: 0.78 from the counter's facing point toward the middle of its first and last spots. */
export function tillSeat(face: Point, firstSpot: Point, lastSpot: Point): { at: Point; face: number } {
  const mid: Point = [(firstSpot[0] + lastSpot[0]) / 2, (firstSpot[1] + lastSpot[1]) / 2];
  const dx = mid[0] - face[0];
  const dz = mid[1] - face[1];
  const length = Math.hypot(dx, dz);
  const at: Point = length > 0 ? [face[0] + (dx / length) * 0.78, face[1] + (dz / length) * 0.78] : [...face] as Point;
  return { at, face: Math.atan2(face[0] - at[0], face[1] - at[1]) };
}
