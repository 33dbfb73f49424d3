// A place that shows one product picture fitted inside a box, keeping its shape; without a
// picture it shows its stand-in, or hides.
import * as THREE from 'three';
import { PictureState, type PictureEntry } from './pictureCache';
import { dropPicture, pictureCache, takePicture } from './scenePictures';

export interface PictureSlotOptions {
  /** The mesh's own size (a unit plane by default). */
  unit?: number;
  rest?: THREE.Material | null;
  restW?: number;
  restH?: number;
  /** Shown only while a picture shows. */
  card?: THREE.Object3D | null;
  changed?: (showing: boolean) => void;
}

export class PictureSlot {
  readonly mesh: THREE.Mesh;
  readonly unit: number;
  rest: THREE.Material | null;
  restW: number;
  restH: number;
  card: THREE.Object3D | null;
  changed: ((showing: boolean) => void) | null;
  private shown: PictureEntry<THREE.Material> | null = null;
  private wanted: string | null = null;
  private loading: PictureEntry<THREE.Material> | null = null;
  private showing: boolean | null = null;

  constructor(readonly w: number, readonly h: number, options: PictureSlotOptions = {}) {
    this.unit = options.unit ?? 1;
    this.rest = options.rest ?? null;
    this.restW = options.restW ?? w;
    this.restH = options.restH ?? h;
    this.card = options.card ?? null;
    this.changed = options.changed ?? null;
    this.mesh = new THREE.Mesh(new THREE.PlaneGeometry(this.unit, this.unit), this.rest ?? new THREE.MeshBasicMaterial({ visible: false }));
    this.mesh.userData.noShadow = true;
    this.fit();
  }

  /** Whether a picture shows now. */
  get shows(): boolean {
    return !!this.shown?.mat;
  }

  /** Shows the picture at the address, or nothing; asking again for the wanted one does nothing. */
  show(address: string | null): void {
    const next = address || null;
    if (next === this.wanted) return;
    this.wanted = next;
    if (this.loading) {
      dropPicture(this.loading);
      this.loading = null;
    }
    if (!next) {
      this.release();
      this.fit();
      return;
    }
    const entry = takePicture(next);
    this.loading = entry;
    pictureCache().whenSettled(entry, (e) => {
      if (this.loading !== e) return;
      this.loading = null;
      this.release();
      if (e.state === PictureState.Ready && e.mat) this.shown = e;
      else dropPicture(e);
      this.fit();
    });
  }

  /** Fits the picture (or the stand-in) inside the box. */
  fit(): void {
    const entry = this.shown;
    const mat = entry?.mat ?? null;
    const mesh = this.mesh;
    let showing = false;
    if (entry && mat) {
      const box = this.w / this.h;
      const [w, h] = entry.aspect > box ? [this.w, this.w / entry.aspect] : [this.h * entry.aspect, this.h];
      mesh.material = mat;
      mesh.scale.set(w / this.unit, h / this.unit, 1);
      mesh.visible = true;
      showing = true;
    } else if (this.rest) {
      mesh.material = this.rest;
      mesh.scale.set(this.restW / this.unit, this.restH / this.unit, 1);
      mesh.visible = true;
    } else {
      mesh.visible = false;
    }
    if (this.card) this.card.visible = showing;
    if (showing !== this.showing) {
      this.showing = showing;
      this.changed?.(showing);
    }
  }

  /** Lets go of every picture; the geometry goes too. */
  dispose(): void {
    if (this.loading) dropPicture(this.loading);
    this.loading = null;
    this.release();
    this.wanted = null;
    this.mesh.geometry.dispose();
  }

  private release(): void {
    if (this.shown) dropPicture(this.shown);
    this.shown = null;
  }
}
