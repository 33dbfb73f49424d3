// The materials, textures and geometries one stage makes once and shares among its shapes,
// and the models it loaded. Each stage owns its own, so two stages never hold the same
// material, and stopping one frees what it made while the other keeps drawing.
import * as THREE from 'three';
import type { ModelSet } from '../models/modelSet';
import type { Night } from './night';

type Lasting = THREE.Material | THREE.Texture | THREE.BufferGeometry;

/** Frees a material with every texture it holds, a texture or a geometry. */
function disposeLasting(thing: Lasting): void {
  if (thing instanceof THREE.Material) {
    for (const value of Object.values(thing)) if (value instanceof THREE.Texture) value.dispose();
  }
  thing.dispose();
}

/** Frees the geometries, materials and textures of every model in a set. */
function disposeModels(set: ModelSet | null): void {
  if (!set) return;
  const roots = [...set.props.values(), ...set.shoppers.map((c) => c.scene), set.staff?.scene, set.staff2?.scene];
  for (const root of roots) {
    root?.traverse((node) => {
      const mesh = node as THREE.Mesh;
      if (!mesh.isMesh) return;
      mesh.geometry.dispose();
      for (const material of Array.isArray(mesh.material) ? mesh.material : [mesh.material]) disposeLasting(material);
    });
  }
}

export class StageCache {
  /** The stage's night: materials made here that glow or dim register with it. */
  readonly night: Night;
  // The shape caches: emptied, and their contents disposed, before every build.
  readonly matte = new Map<string, THREE.MeshStandardMaterial>();
  readonly signs = new Map<string, THREE.MeshBasicMaterial>();
  readonly geometries = new Map<string, THREE.BufferGeometry>();
  /** The look's fitted models by look and store type; builds place clones of them. */
  readonly modelSets = new Map<string, Promise<ModelSet>>();
  /** The colours the room was last tinted in, so a repeat paints nothing. */
  roomTint: string | null = null;
  /** Makes the shopping bag figures carry; null for the plain paper bag. */
  bagMaker: (() => THREE.Object3D) | null = null;
  // Painted materials and textures and the like, kept for the stage's whole life.
  private readonly lasting = new Map<string, Lasting>();

  constructor(night: Night) {
    this.night = night;
  }

  /** The thing kept under `key`, made on first use. */
  keep<T extends Lasting>(key: string, make: () => T): T {
    let thing = this.lasting.get(key);
    if (!thing) {
      thing = make();
      this.lasting.set(key, thing);
    }
    return thing as T;
  }

  /** How many kept things have keys starting with `prefix`. */
  count(prefix: string): number {
    let n = 0;
    for (const key of this.lasting.keys()) if (key.startsWith(prefix)) n++;
    return n;
  }

  /** Disposes and forgets the cached matte and sign materials and the shared geometries. */
  emptyShapes(): void {
    for (const material of this.matte.values()) material.dispose();
    for (const material of this.signs.values()) {
      material.map?.dispose();
      material.dispose();
    }
    for (const geometry of this.geometries.values()) geometry.dispose();
    this.matte.clear();
    this.signs.clear();
    this.geometries.clear();
  }

  /** Frees everything the stage made and loaded; models still loading are freed on arrival. */
  dispose(): void {
    this.emptyShapes();
    for (const thing of this.lasting.values()) disposeLasting(thing);
    this.lasting.clear();
    for (const set of this.modelSets.values()) void set.then(disposeModels, () => {});
    this.modelSets.clear();
    this.roomTint = null;
    this.bagMaker = null;
  }
}
