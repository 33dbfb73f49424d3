// How dark one stage is: its registered materials dim their colour or lower their glow, its
// patched shaders light painted windows, glass and lamps after dark, and its lamps and cloth
// follow. Each stage has its own, so one window's night never reaches another's materials.
import * as THREE from 'three';
import { ClothTint } from './clothTint';
import { LampGlows } from './lampGlows';
import { addObjectVaryings, declareUniform, patchShader } from './shaderPatch';

type Emissive = THREE.Material & { emissiveIntensity: number };
type Coloured = THREE.Material & { color: THREE.Color };

export class Night {
  /** The night amount the patched shaders read. */
  readonly uniform = { value: 0 };
  readonly lamps = new LampGlows();
  readonly cloth = new ClothTint();
  // The registries hold a material only as long as it lives: a disposed material leaves
  // them, so rebuilding the shop never makes them grow.
  private readonly glowRegistry = new Map<THREE.Material, number>();
  private readonly dimRegistry = new Map<THREE.Material, THREE.Color>();
  private readonly watched = new WeakSet<THREE.Material>();

  registerGlow(material: THREE.Material, strength: number): void {
    this.forgetOnDispose(material);
    this.glowRegistry.set(material, strength);
    this.applyGlow(material, strength);
  }

  glowBase(material: THREE.Material): number | undefined {
    return this.glowRegistry.get(material);
  }

  registerDim(material: THREE.Material): void {
    if (this.dimRegistry.has(material) || !('color' in material)) return;
    this.forgetOnDispose(material);
    const base = (material as Coloured).color.clone();
    this.dimRegistry.set(material, base);
    this.applyDim(material, base);
  }

  /** How many materials the registries hold; lets tests see that disposal empties them. */
  registrySizes(): { glow: number; dim: number } {
    return { glow: this.glowRegistry.size, dim: this.dimRegistry.size };
  }

  set(amount: number): void {
    if (amount === this.uniform.value) return;
    this.uniform.value = amount;
    for (const [material, strength] of this.glowRegistry) this.applyGlow(material, strength);
    for (const [material, base] of this.dimRegistry) this.applyDim(material, base);
  }

  /** Frees the lamp materials and lets go of every registered one. */
  dispose(): void {
    this.lamps.dispose();
    this.glowRegistry.clear();
    this.dimRegistry.clear();
  }

  private forgetOnDispose(material: THREE.Material): void {
    if (this.watched.has(material)) return;
    this.watched.add(material);
    material.addEventListener('dispose', () => {
      this.glowRegistry.delete(material);
      this.dimRegistry.delete(material);
    });
  }

  private applyGlow(material: THREE.Material, strength: number): void {
    (material as Emissive).emissiveIntensity = strength * (1 - 0.78 * this.uniform.value);
  }

  private applyDim(material: THREE.Material, base: THREE.Color): void {
    (material as Coloured).color.copy(base).multiplyScalar(1 - 0.28 * this.uniform.value);
  }
}

/**
 * Adds colour × strength × lit × night to the emitted light. `litRule` is GLSL that sets the
 * float `lit` (0..1); it may read vObjNormal, vObjPos, diffuseColor and `paint` (the surface
 * colour in display gamma).
 */
export function addNightGlow(
  night: Night,
  material: THREE.Material,
  name: string,
  colour: THREE.ColorRepresentation,
  strength: number,
  litRule: string,
  extraUniforms: Record<string, { value: unknown }> = {},
): void {
  const glow = new THREE.Color(colour).multiplyScalar(strength);
  patchShader(material, `village-night-${name}`, (shader) => {
    addObjectVaryings(shader);
    shader.uniforms.uNight = night.uniform;
    shader.uniforms.uNightGlow = { value: glow };
    declareUniform(shader, 'float', 'uNight');
    declareUniform(shader, 'vec3', 'uNightGlow');
    for (const [key, uniform] of Object.entries(extraUniforms)) {
      shader.uniforms[key] = uniform;
      declareUniform(shader, 'float', key);
    }
    shader.fragmentShader = shader.fragmentShader.replace(
      '#include <emissivemap_fragment>',
      `#include <emissivemap_fragment>
      if (uNight > 0.0) {
        #ifdef USE_MAP
          vec3 paint = texture2D(map, vMapUv).rgb;
        #else
          vec3 paint = diffuse;
        #endif
        paint = pow(max(paint, vec3(0.0)), vec3(0.4545));
        float lit = 0.0;
        ${litRule}
        totalEmissiveRadiance += uNightGlow * lit * uNight;
      }`,
    );
  });
}

const windowRule = `
  float mx = max(paint.r, max(paint.g, paint.b));
  float chroma = mx - min(paint.r, min(paint.g, paint.b));
  lit = (1.0 - smoothstep(0.02, 0.06, paint.b - paint.r))
      * (1.0 - smoothstep(0.07, 0.13, chroma))
      * (1.0 - smoothstep(0.42, 0.5, mx))
      * smoothstep(0.08, 0.16, mx)
      * (1.0 - smoothstep(0.3, 0.5, abs(normalize(vObjNormal).y)));`;

function standardMaterials(object: THREE.Object3D, each: (material: THREE.Material, mesh: THREE.Mesh) => void): void {
  object.traverse((node) => {
    const mesh = node as THREE.Mesh;
    if (!mesh.isMesh) return;
    const list = Array.isArray(mesh.material) ? mesh.material : [mesh.material];
    for (const material of list) {
      if ((material as THREE.MeshStandardMaterial).isMeshStandardMaterial) each(material, mesh);
    }
  });
}

/** Dark grey, unsaturated, upright painted panes glow warm after dark. */
export function addWindowGlow(night: Night, object: THREE.Object3D): void {
  standardMaterials(object, (material) => addNightGlow(night, material, 'windows', '#ffb45c', 2.6, windowRule));
}

/** Pale glass in the top part of a lamp glows after dark. */
export function addGlassGlow(night: Night, object: THREE.Object3D): void {
  standardMaterials(object, (material, mesh) => {
    mesh.geometry.computeBoundingBox();
    const box = mesh.geometry.boundingBox!;
    const from = box.min.y + 0.78 * (box.max.y - box.min.y);
    const rule = `
      float low = min(diffuseColor.r, min(diffuseColor.g, diffuseColor.b));
      lit = vObjPos.y >= uGlassFrom ? smoothstep(0.22, 0.4, low) : 0.0;`;
    addNightGlow(night, material, 'glass', '#ffe2a8', 2.2, rule, { uGlassFrom: { value: from } });
  });
}

/** Light glass in the upper part of a soft-clay street lamp glows after dark. */
export function streetGlassGlow(night: Night, object: THREE.Object3D): void {
  standardMaterials(object, (material, mesh) => {
    mesh.geometry.computeBoundingBox();
    const box = mesh.geometry.boundingBox!;
    const from = box.min.y + 0.6 * (box.max.y - box.min.y);
    const rule = `
      float low = min(diffuseColor.r, min(diffuseColor.g, diffuseColor.b));
      lit = vObjPos.y >= uGlassFrom ? smoothstep(0.5, 0.66, low) : 0.0;`;
    addNightGlow(night, material, 'street-glass', '#ffe2a8', 2, rule, { uGlassFrom: { value: from } });
  });
}

/** Where a lamp model's glow sprite sits. */
export function glowHeight(object: THREE.Object3D): number {
  return 0.87 * new THREE.Box3().setFromObject(object).max.y;
}
