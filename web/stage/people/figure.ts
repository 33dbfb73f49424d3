// What a person needs of its figure: the block figure and the model figure both fit.
import type * as THREE from 'three';

export interface PersonFigure {
  readonly root: THREE.Object3D;
  /** Height of the hips above the feet, for sitting. */
  readonly hip: number;
  pose(name: string, clock: number, dt: number): void;
  carry(what: 'basket' | 'bag', on: boolean): void;
}
