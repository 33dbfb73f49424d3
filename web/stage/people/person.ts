// One walking figure: a shopper acting out one visitor's events one after another, or a shop
// assistant keeping its home spot. The stage feeds it events and steps it; the person tells the
// stage (`started`) the moment it starts to act an event out at its place. What it decides lives
// in its state and routines; this side is its figure: the pose drawn, what it carries, the note.
import * as THREE from 'three';
import type { Visitor } from '../../service/events';
import type { StageState } from '../core/stageState';
import type { PersonFigure } from './figure';
import { PersonRoutines } from './personRoutines';

export type { Bubble, ChoreKind } from './personState';

export class Person extends PersonRoutines {
  readonly figure: PersonFigure;
  declare readonly root: THREE.Object3D;
  note: THREE.Sprite | null = null;

  constructor(visitor: Visitor, figure: PersonFigure, state: StageState, staff = false) {
    super(visitor, figure.root, state, staff);
    this.figure = figure;
    this.root.userData.person = this;
  }

  protected override get hip(): number {
    return this.figure.hip;
  }

  protected override carry(what: 'basket' | 'bag', on: boolean): void {
    this.figure.carry(what, on);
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

  protected override showNote(now: number): void {
    if (!this.note) return;
    const c = this.chore;
    const on = this.pose === 'whistle' && c !== null && c.notes;
    this.note.visible = on;
    if (!on) return;
    const p = (((now - c.from) % 1.5) + 1.5) % 1.5 / 1.5;
    this.note.position.set(0.24 + 0.05 * Math.sin(2 * Math.PI * p), 1.18 + 0.42 * p, 0.06);
    (this.note.material as THREE.SpriteMaterial).opacity = 0.95 * Math.sin(Math.PI * p);
  }

  protected override hideNote(): void {
    if (this.note) this.note.visible = false;
  }

  attachNote(sprite: THREE.Sprite): void {
    sprite.visible = false;
    this.note = sprite;
    this.root.add(sprite);
  }

  override dispose(): void {
    super.dispose();
    if (this.note) (this.note.material as THREE.Material).dispose();
    this.root.traverse((node) => {
      if ((node as THREE.SkinnedMesh).isSkinnedMesh) (node as THREE.SkinnedMesh).skeleton.dispose();
    });
    this.root.removeFromParent();
  }
}
