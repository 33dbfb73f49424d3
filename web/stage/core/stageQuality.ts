// The stage's render quality applied: the governor's level on the renderer, the sun's shadows
// and the figures' shadows, remembered for the next start where the window may.
import type * as THREE from 'three';
import type { KeyValueStorage } from '../../settings/storage';
import { clampQuality, QualityGovernor, qualityLook, saveQuality, savedQuality } from '../view/renderQuality';

/** A figure casts its shadow or not: every mesh of it. */
export function castShadows(root: THREE.Object3D, on: boolean): void {
  root.traverse((node) => {
    if ((node as THREE.Mesh).isMesh) node.castShadow = on;
  });
}

export interface StageQualityNeeds {
  /** Where the level is remembered; none keeps nothing. */
  storage(): KeyValueStorage | null;
  /** Milliseconds since the epoch. */
  now(): number;
  renderer(): THREE.WebGLRenderer | null;
  /** The shoppers' figures, and the assistants', now. */
  shoppers(): Iterable<{ root: THREE.Object3D }>;
  staff(): Iterable<{ root: THREE.Object3D }>;
  sunShadows(on: boolean): void;
  /** Fits the drawing to the host again after the pixel ratio changed. */
  resize(): void;
}

export class StageQuality {
  /** Decides the render quality from the frames' gaps. */
  readonly governor = new QualityGovernor();
  /**
   * Whether a level set here is remembered for the next start: only the main window's shop
   * outside a self-test, so a small or measured window never sets the main window's level.
   */
  keeps = false;

  constructor(private readonly needs: StageQualityNeeds) {}

  /** The level an earlier run saved and that still holds, if any. */
  saved(): number | null {
    return savedQuality(this.needs.storage(), this.needs.now());
  }

  /**
   * Sets the render quality, 0 (fullest) to 4 (cheapest). Back at 0 every figure casts its
   * shadow again, so a machine that recovers looks as it did before it slowed down.
   */
  set(level: number, save = true): void {
    // Something that is not a level (NaN, a text from a caller) changes nothing.
    if (!Number.isFinite(level)) return;
    const q = clampQuality(level);
    this.governor.quality = q;
    const look = qualityLook(q, globalThis.devicePixelRatio || 1);
    // Assistants already standing keep their shadows; new figures follow the level.
    const figures = look.figureShadows ? [...this.needs.shoppers(), ...this.needs.staff()] : [...this.needs.shoppers()];
    for (const figure of figures) castShadows(figure.root, look.figureShadows);
    const renderer = this.needs.renderer();
    if (renderer) {
      renderer.shadowMap.enabled = look.shadowMaps;
      this.needs.sunShadows(look.shadowMaps);
      renderer.setPixelRatio(look.pixelRatio);
      this.needs.resize();
    }
    if (save && this.keeps) saveQuality(this.needs.storage(), q, this.needs.now());
  }
}
