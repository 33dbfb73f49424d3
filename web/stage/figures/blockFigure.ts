// A little body built from primitives, for when no character model could be loaded.
import * as THREE from 'three';
import type { Visitor } from '../../service/events';
import { ball, box, cylinder, dome, group, placed } from '../kit/primitives';
import { blobShadow, makeBag, vipCrown } from './accessories';
import { poseAngles } from './poseAngles';
import type { StageCache } from '../kit/stageCache';

/** The hair of a block figure: a cap, and per style a back, a long back, a bun or a fringe. */
export function hair(cache: StageCache, style: number, colour: string): THREE.Group {
  const kind = ((Math.trunc(style) % 6) + 6) % 6;
  const cap = kind === 4 ? dome(cache, 0.32, colour, 0.56) : kind === 5 ? dome(cache, 0.29, colour, 0.42) : dome(cache, 0.285, colour, 0.52);
  cap.position.y = 0.25;
  cap.rotation.x = -0.32;
  const hairGroup = group(cap);
  if (kind === 1) hairGroup.add(placed(box(cache, 0.52, 0.3, 0.16, colour, 0.07), 0, 0.2, -0.2));
  if (kind === 2) hairGroup.add(placed(box(cache, 0.5, 0.56, 0.16, colour), 0, 0.06, -0.21));
  if (kind === 3) hairGroup.add(placed(ball(cache, 0.12, colour), 0, 0.56, -0.1));
  if (kind === 5) hairGroup.add(placed(box(cache, 0.3, 0.05, 0.2, colour, 0.02), 0, 0.42, 0.24));
  return hairGroup;
}

const blend = (from: number, to: number, b: number) => from + (to - from) * b;

export class BlockFigure {
  readonly root = new THREE.Group();
  readonly body = new THREE.Group();
  readonly head: THREE.Group;
  readonly armMinus: THREE.Group;
  readonly armPlus: THREE.Group;
  readonly legMinus: THREE.Group;
  readonly legPlus: THREE.Group;
  readonly basket: THREE.Group;
  readonly bag: THREE.Object3D;
  readonly hip = 0.42;

  constructor(cache: StageCache, visitor: Visitor, staff: boolean) {
    const look = visitor.look;
    this.body.add(placed(box(cache, 0.46, 0.5, 0.34, look.top, 0.12), 0, 0.64, 0));
    if (staff) this.body.add(placed(box(cache, 0.4, 0.5, 0.05, '#3d3f4a', 0.03), 0, 0.6, 0.16));

    const leg = (x: number) => {
      const g = group(placed(box(cache, 0.18, 0.4, 0.2, look.bottom, 0.07), 0, -0.2, 0), placed(box(cache, 0.19, 0.1, 0.27, '#5a4038', 0.04), 0, -0.37, 0.03));
      return placed(g, x, 0.42, 0);
    };
    this.legMinus = leg(-0.115);
    this.legPlus = leg(0.115);
    const arm = (x: number) => placed(group(placed(box(cache, 0.14, 0.4, 0.16, look.top, 0.06), 0, -0.17, 0), placed(ball(cache, 0.085, look.skin), 0, -0.4, 0)), x, 0.84, 0);
    this.armMinus = arm(-0.3);
    this.armPlus = arm(0.3);

    this.head = placed(group(
      placed(ball(cache, 0.27, look.skin), 0, 0.25, 0),
      placed(ball(cache, 0.03, '#2d2a30'), -0.095, 0.27, 0.245),
      placed(ball(cache, 0.03, '#2d2a30'), 0.095, 0.27, 0.245),
      hair(cache, look.hairStyle, look.hair),
    ), 0, 0.9, 0);
    this.body.add(this.legMinus, this.legPlus, this.armMinus, this.armPlus, this.head);

    if (!staff) {
      if (visitor.returning) {
        const badge = placed(cylinder(cache, 0.07, 0.07, 0.03, '#3f8f8a'), 0.11, 0.76, 0.175);
        badge.rotation.x = Math.PI / 2;
        this.body.add(badge);
      }
      if (visitor.device === 'mobile') this.armMinus.add(placed(box(cache, 0.1, 0.17, 0.03, '#3a3338', 0.015), 0, -0.44, 0.08));
      else this.body.add(placed(box(cache, 0.3, 0.22, 0.09, '#6d7fa6', 0.03), -0.2, 0.52, -0.2));
      const crown = vipCrown(cache, visitor, 1.42);
      if (crown.length) this.body.add(...crown);
    }

    this.basket = placed(group(box(cache, 0.3, 0.16, 0.22, '#cf5f4c', 0.04), placed(box(cache, 0.2, 0.08, 0.14, '#e9d8c0', 0.03), 0, 0.1, 0)), 0, -0.52, 0.02);
    this.basket.visible = false;
    this.bag = placed(makeBag(cache), 0, -0.36, 0);
    this.bag.visible = false;
    this.armPlus.add(this.basket, this.bag);
    this.root.add(this.body, blobShadow(cache));
    this.pose('idle', 0, 1);
  }

  carry(what: string, on: boolean): void {
    if (what === 'basket') this.basket.visible = on;
    else this.bag.visible = on;
  }

  pose(name: string, clock: number, dt: number): void {
    const b = Math.min(1, 12 * dt);
    if (b <= 0) return;
    const a = poseAngles(name, clock, this.basket.visible);
    this.armPlus.rotation.x = blend(this.armPlus.rotation.x, a.armPlusX, b);
    this.armPlus.rotation.z = blend(this.armPlus.rotation.z, a.armPlusZ, b);
    this.armMinus.rotation.x = blend(this.armMinus.rotation.x, a.armMinusX, b);
    this.armMinus.rotation.z = blend(this.armMinus.rotation.z, a.armMinusZ, b);
    this.legPlus.rotation.x = blend(this.legPlus.rotation.x, a.legPlus, b);
    this.legMinus.rotation.x = blend(this.legMinus.rotation.x, a.legMinus, b);
    this.head.rotation.x = blend(this.head.rotation.x, a.headX, b);
    this.head.rotation.z = blend(this.head.rotation.z, a.headZ, b);
    this.body.position.y = blend(this.body.position.y, a.y, b);
    this.body.rotation.z = blend(this.body.rotation.z, a.lean, b);
  }
}
