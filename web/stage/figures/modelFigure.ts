// A skinned character posed in code: each named bone is aimed in the body's frame, from a
// T-shaped rest pose, by the angles of the pose table.
import * as THREE from 'three';
import { clone as cloneSkinned } from 'three/examples/jsm/utils/SkeletonUtils.js';
import type { Visitor } from '../../service/events';
import type { Character } from '../models/modelSet';
import { blobShadow, makeBag, phoneFor, vipCrown } from './accessories';
import { poseAngles, type PoseAngles } from './poseAngles';
import type { StageCache } from '../kit/stageCache';

const jointNames = ['LeftArm', 'RightArm', 'LeftForeArm', 'RightForeArm', 'LeftUpLeg', 'RightUpLeg', 'Head', 'LeftHand', 'RightHand'] as const;

interface Joint {
  bone: THREE.Object3D;
  /** Rest orientation in the body's frame. */
  rest: THREE.Quaternion;
  /** Inverse of the parent's rest orientation in the body's frame. */
  parentRestInverse: THREE.Quaternion;
}

// A T-shaped rest pose: the arms come down by this much to hang at the sides.
const armDrop = 1.32;

const axisX = new THREE.Vector3(1, 0, 0);
const axisZ = new THREE.Vector3(0, 0, 1);
const rx = (a: number) => new THREE.Quaternion().setFromAxisAngle(axisX, a);
const rz = (a: number) => new THREE.Quaternion().setFromAxisAngle(axisZ, a);

function bodyOrientation(body: THREE.Object3D, node: THREE.Object3D): THREE.Quaternion {
  const bodyWorld = body.getWorldQuaternion(new THREE.Quaternion());
  return bodyWorld.invert().multiply(node.getWorldQuaternion(new THREE.Quaternion()));
}

export class ModelFigure {
  readonly root = new THREE.Group();
  readonly body: THREE.Object3D;
  readonly hip: number;
  readonly plus: 'Left' | 'Right';
  readonly minus: 'Left' | 'Right';
  readonly joints = new Map<string, Joint>();
  readonly basket: THREE.Object3D | null;
  readonly bag: THREE.Object3D;
  readonly phone: THREE.Object3D | null;
  carrying = false;
  private readonly baseY: number;

  constructor(cache: StageCache, character: Character, visitor: Visitor, staff: boolean, basketModel: THREE.Object3D | null) {
    this.body = cloneSkinned(character.scene);
    this.root.add(this.body);
    this.baseY = this.body.position.y;
    this.root.updateMatrixWorld(true);

    const inRoot = (node: THREE.Object3D) => this.root.worldToLocal(node.getWorldPosition(new THREE.Vector3()));
    const upLeg = this.body.getObjectByName('LeftUpLeg');
    this.hip = upLeg ? inRoot(upLeg).y : 0.4 * character.height;
    const leftArm = this.body.getObjectByName('LeftArm');
    this.plus = !leftArm || inRoot(leftArm).x >= 0 ? 'Left' : 'Right';
    this.minus = this.plus === 'Left' ? 'Right' : 'Left';

    for (const name of jointNames) {
      const bone = this.body.getObjectByName(name);
      if (!bone || !bone.parent) continue;
      this.joints.set(name, {
        bone,
        rest: bodyOrientation(this.body, bone),
        parentRestInverse: bodyOrientation(this.body, bone.parent).invert(),
      });
    }

    this.basket = basketModel ? basketModel.clone() : null;
    if (this.basket) {
      this.basket.visible = false;
      this.root.add(this.basket);
    }
    this.bag = makeBag(cache);
    this.bag.visible = false;
    this.root.add(this.bag);
    this.phone = !staff && visitor.device === 'mobile' ? phoneFor(cache, visitor.id) : null;
    if (this.phone) this.root.add(this.phone);
    const crown = staff ? [] : vipCrown(cache, visitor, character.height);
    if (crown.length) this.root.add(...crown);
    this.root.add(blobShadow(cache));
    this.pose('idle', 0, 1);
  }

  carry(what: string, on: boolean): void {
    if (what === 'basket') {
      this.carrying = on;
      if (this.basket) this.basket.visible = on;
    } else {
      this.bag.visible = on;
    }
  }

  /** The body-frame rotations each joint is aimed at for a set of angles. */
  private aims(a: PoseAngles): Map<string, THREE.Quaternion> {
    const aims = new Map<string, THREE.Quaternion>();
    const arm = (side: 'Left' | 'Right', sign: number, x: number, z: number, elbow: number) => {
      const upper = rx(x).multiply(rz(sign * -armDrop + z));
      aims.set(`${side}Arm`, upper);
      aims.set(`${side}ForeArm`, rx(-elbow).multiply(upper));
    };
    arm(this.plus, 1, a.armPlusX, a.armPlusZ, a.elbowPlus);
    arm(this.minus, -1, a.armMinusX, a.armMinusZ, a.elbowMinus);
    aims.set(`${this.plus}UpLeg`, rx(a.legPlus));
    aims.set(`${this.minus}UpLeg`, rx(a.legMinus));
    aims.set('Head', rx(a.headX).multiply(rz(a.headZ)));
    return aims;
  }

  pose(name: string, clock: number, dt: number): void {
    const b = Math.min(1, 12 * dt);
    if (b <= 0) return;
    const angles = poseAngles(name, clock, this.carrying && !this.bag.visible);
    const aims = this.aims(angles);
    const target = new THREE.Quaternion();
    for (const [jointName, aim] of aims) {
      const joint = this.joints.get(jointName);
      if (!joint) continue;
      const parentAim = joint.bone.parent ? aims.get(joint.bone.parent.name) : undefined;
      target.copy(joint.parentRestInverse);
      if (parentAim) target.multiply(parentAim.clone().invert());
      target.multiply(aim).multiply(joint.rest);
      joint.bone.quaternion.slerp(target, b);
    }
    this.body.position.y += (this.baseY + angles.y - this.body.position.y) * b;
    this.body.rotation.z += (angles.lean - this.body.rotation.z) * b;
    this.followHands();
  }

  private followHands(): void {
    const plusHand = this.joints.get(`${this.plus}Hand`)?.bone;
    const minusHand = this.joints.get(`${this.minus}Hand`)?.bone;
    if (!plusHand && !minusHand) return;
    this.root.updateMatrixWorld(true);
    const toRoot = new THREE.Matrix4().copy(this.root.matrixWorld).invert();
    const at = (node: THREE.Object3D) => new THREE.Vector3().setFromMatrixPosition(node.matrixWorld).applyMatrix4(toRoot);
    if (plusHand) {
      const hand = at(plusHand);
      if (this.basket?.visible) this.basket.position.set(hand.x, hand.y - 0.3, hand.z);
      if (this.bag.visible) this.bag.position.set(hand.x, hand.y - 0.04, hand.z);
    }
    const forearm = this.joints.get(`${this.minus}ForeArm`)?.bone;
    if (this.phone && minusHand && forearm) {
      const hand = at(minusHand);
      const d = hand.clone().sub(at(forearm)).normalize();
      this.phone.position.copy(hand).addScaledVector(d, 0.07);
      this.phone.position.z += 0.015;
      this.phone.rotation.set(Math.atan2(d.z, -d.y) * 0.6 - 0.35, 0, Math.atan2(d.x, -d.y) * 0.6);
    }
  }
}
