// The people strolling along the street: shoppers' figures when the street stands in the look's
// house models and the look has shopper characters, else clay figures drawn as instanced parts.
// They walk a loop out along one lane and back along the other; the distance walked carries on
// across rebuilds of the street.
import * as THREE from 'three';
import type { Visitor } from '../../service/events';
import { visitorLookFor } from '../../service/events';
import { ModelFigure } from '../figures/modelFigure';
import type { Character } from '../models/modelSet';
import type { StageCache } from '../kit/stageCache';
import { at, walkerAt, walkerLoopLength, walkerSpeed } from './streetArc';
import { walkerCharacter, walkerCount, walkerStart } from './streetLayout';
import type { StreetParts } from './streetParts';
import {
  walkerBody, walkerColours, walkerFacing, walkerHead, walkerHips, walkerScale, walkerShoulders, walkerStride, type WalkerColours,
} from './streetWalkers';

interface ClayWalkers {
  count: number; body: THREE.InstancedMesh; head: THREE.InstancedMesh; hair: THREE.InstancedMesh; legs: THREE.InstancedMesh; arms: THREE.InstancedMesh;
}

export class WalkerCrowd {
  /** The walkers drawn as shoppers' figures (none when they are clay figures). */
  figures: ModelFigure[] = [];
  private clay: ClayWalkers | null = null;
  private walked = 0;
  private clock = 0;
  private half = 0;

  constructor(
    private readonly cache: StageCache,
    private readonly characters: readonly Character[],
    private readonly cx: number,
    private readonly cz: number,
  ) {}

  /** Puts the walkers of a street of n houses, half its length long, into the group. */
  build(group: THREE.Group, parts: StreetParts, n: number, half: number, figures: boolean): void {
    this.half = half;
    const count = walkerCount(n);
    if (figures && this.characters.length) {
      // Shoppers' own figures, each with a look of its own.
      for (let e = 0; e < count; e++) {
        const character = this.characters[walkerCharacter(e, this.characters.length)]!;
        const id = `walker-${e}`;
        const visitor: Visitor = {
          id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0, look: visitorLookFor(id),
        };
        try {
          const figure = new ModelFigure(this.cache, character, visitor, false, null);
          figure.root.scale.setScalar(1.05);
          group.add(figure.root);
          this.figures.push(figure);
        } catch {
          // A figure that cannot be rigged stays away; the street needs none.
        }
      }
      if (this.figures.length) {
        this.step(0);
        return;
      }
    }
    const part = (geometry: THREE.BufferGeometry, each: number, colour: (c: WalkerColours) => string) => {
      const mesh = new THREE.InstancedMesh(geometry, parts.matte('#ffffff'), count * each);
      parts.keep(geometry);
      for (let e = 0; e < count; e++) {
        const tint = new THREE.Color(colour(walkerColours(e)));
        for (let k = 0; k < each; k++) mesh.setColorAt(each * e + k, tint);
      }
      mesh.frustumCulled = false;
      mesh.castShadow = true;
      group.add(mesh);
      return mesh;
    };
    this.clay = {
      count,
      body: part(new THREE.CapsuleGeometry(0.13, 0.24, 4, 10), 1, (c) => c.top),
      head: part(new THREE.SphereGeometry(walkerHead.radius, 12, 10), 1, (c) => c.skin),
      hair: part(new THREE.SphereGeometry(walkerHead.radius + 0.012, 12, 6, 0, Math.PI * 2, 0, Math.PI * 0.52), 1, (c) => c.hair),
      legs: part(new THREE.CapsuleGeometry(0.05, 0.24, 3, 8).translate(0, -0.17, 0), 2, (c) => c.legs),
      arms: part(new THREE.CapsuleGeometry(0.038, 0.26, 3, 8).translate(0, -0.17, 0), 2, (c) => c.top),
    };
    this.step(0);
  }

  /** Forgets the walkers of the last build (the street disposes their parts). */
  clear(): void {
    this.clay = null;
    this.figures = [];
  }

  step(dt: number): void {
    this.walked += dt * walkerSpeed;
    this.clock += dt;
    const loop = walkerLoopLength(this.half);
    const figures = this.figures;
    figures.forEach((figure, e) => {
      const d = walkerStart(e, figures.length, loop) + this.walked;
      const w = walkerAt(d, this.half);
      const p = at(w.s, w.t, this.cx, this.cz);
      figure.root.position.set(p.x, 0, p.z);
      figure.root.rotation.y = walkerFacing(p.yaw, w.dir, w.turn);
      figure.pose('walk', this.clock + 0.37 * e, dt);
    });
    const walkers = this.clay;
    if (!walkers) return;
    const root = new THREE.Matrix4();
    const local = new THREE.Matrix4();
    const swing = new THREE.Matrix4();
    const m = new THREE.Matrix4();
    const up = new THREE.Vector3(0, 1, 0);
    const q = new THREE.Quaternion();
    const scale = new THREE.Vector3(walkerScale, walkerScale, walkerScale);
    for (let e = 0; e < walkers.count; e++) {
      const d = walkerStart(e, walkers.count, loop) + this.walked;
      const w = walkerAt(d, this.half);
      const p = at(w.s, w.t, this.cx, this.cz);
      const stride = walkerStride(d);
      q.setFromAxisAngle(up, walkerFacing(p.yaw, w.dir, w.turn));
      root.compose(new THREE.Vector3(p.x, stride.bob * walkerScale, p.z), q, scale);
      walkers.body.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerBody.y, 0)));
      walkers.head.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerHead.y, 0)));
      // The hair cap sits on the crown, tipped back.
      walkers.hair.setMatrixAt(e, m.multiplyMatrices(root, local.makeTranslation(0, walkerHead.y + 0.01, -0.015)).multiply(swing.makeRotationX(-0.32)));
      for (const [k, side] of [[0, 1], [1, -1]] as const) {
        // A positive swing brings the limb forward (+z), which is a turn about x by minus the swing.
        walkers.legs.setMatrixAt(2 * e + k, m.multiplyMatrices(root, local.makeTranslation(side * walkerHips.x, walkerHips.y, 0)).multiply(swing.makeRotationX(-stride.legs[k])));
        walkers.arms.setMatrixAt(2 * e + k, m.multiplyMatrices(root, local.makeTranslation(side * walkerShoulders.x, walkerShoulders.y, 0)).multiply(swing.makeRotationX(-stride.arms[k])));
      }
    }
    for (const mesh of [walkers.body, walkers.head, walkers.hair, walkers.legs, walkers.arms]) mesh.instanceMatrix.needsUpdate = true;
  }
}
