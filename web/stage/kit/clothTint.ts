// Light, near-neutral cloth on village models takes the store's colour.
import * as THREE from 'three';
import { addObjectVaryings, declareUniform, patchShader } from './shaderPatch';

/** One stage's cloth colour, read by every cloth-tinted material of that stage. */
export class ClothTint {
  readonly uniform = { value: new THREE.Color(1, 1, 1) };

  /** White for none; else the colour, brightened so its largest channel reaches 1.1 (at most 1.75 times). */
  setClothTint(colour: THREE.ColorRepresentation | null): void {
    if (colour === null) {
      this.uniform.value.setRGB(1, 1, 1);
      return;
    }
    const c = new THREE.Color(colour);
    const scale = Math.min(1.75, 1.1 / Math.max(c.r, c.g, c.b, 0.001));
    this.uniform.value.copy(c).multiplyScalar(scale);
  }
}

/** Tints the cloth inside the box (the model's own frame) by the stage's cloth tint. */
export function addClothTint(tint: ClothTint, material: THREE.Material, min: THREE.Vector3, max: THREE.Vector3): void {
  patchShader(material, `village-cloth-${material.id}`, (shader) => {
    addObjectVaryings(shader);
    shader.uniforms.uClothTint = tint.uniform;
    shader.uniforms.uClothMin = { value: min.clone() };
    shader.uniforms.uClothMax = { value: max.clone() };
    declareUniform(shader, 'vec3', 'uClothTint');
    declareUniform(shader, 'vec3', 'uClothMin');
    declareUniform(shader, 'vec3', 'uClothMax');
    shader.fragmentShader = shader.fragmentShader
      .replace(
        '#include <map_fragment>',
        `#include <map_fragment>
        float clothMix = 0.0;
        if (all(greaterThanEqual(vObjPos, uClothMin)) && all(lessThanEqual(vObjPos, uClothMax))) {
          float lo = min(diffuseColor.r, min(diffuseColor.g, diffuseColor.b));
          float hi = max(diffuseColor.r, max(diffuseColor.g, diffuseColor.b));
          clothMix = smoothstep(0.16, 0.3, lo) * (1.0 - smoothstep(0.1, 0.17, hi - lo));
        }
        diffuseColor.rgb = mix(diffuseColor.rgb, diffuseColor.rgb * uClothTint, clothMix);`,
      )
      .replace(
        '#include <emissivemap_fragment>',
        `#include <emissivemap_fragment>
        totalEmissiveRadiance = mix(totalEmissiveRadiance, totalEmissiveRadiance * uClothTint, clothMix);`,
      );
  });
}
