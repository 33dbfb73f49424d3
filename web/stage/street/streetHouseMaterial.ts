// The material a street house's model wears: a copy of the model's own that greys and shades by
// whether the store has been seen and has visitors now, and lights its windows at night by the
// look's window rule.
import * as THREE from 'three';
import { addObjectVaryings, declareUniform, patchShader } from '../kit/shaderPatch';
import { houseStates } from './streetArc';
import { windowRuleGlsl, type WindowRule } from './windowRules';

/** A copy of a model material that greys and shades by the house's state and lights its windows at night. */
export function streetHouseMaterial(base: THREE.Material, state: 0 | 1 | 2, rule: WindowRule, night: { value: number }, cache: Map<string, THREE.Material>): THREE.Material {
  const key = `${base.uuid}/${state}`;
  const kept = cache.get(key);
  if (kept) return kept;
  const material = base.clone();
  const s = houseStates[state];
  patchShader(material, `street-house-${rule}`, (shader) => {
    addObjectVaryings(shader);
    shader.uniforms.uNight = night;
    shader.uniforms.uGrey = { value: s.grey };
    shader.uniforms.uShade = { value: s.shade };
    shader.uniforms.uGlowState = { value: s.glow };
    for (const name of ['uNight', 'uGrey', 'uShade', 'uGlowState']) declareUniform(shader, 'float', name);
    shader.fragmentShader = shader.fragmentShader
      .replace('#include <color_fragment>', `#include <color_fragment>
        float greyOf = dot(diffuseColor.rgb, vec3(0.299, 0.587, 0.114));
        diffuseColor.rgb = mix(diffuseColor.rgb, vec3(greyOf), uGrey) * uShade;`)
      .replace('#include <emissivemap_fragment>', `#include <emissivemap_fragment>
        totalEmissiveRadiance = mix(totalEmissiveRadiance, vec3(dot(totalEmissiveRadiance, vec3(0.299, 0.587, 0.114))), uGrey) * uShade;
        if (uNight > 0.0) {
          #ifdef USE_MAP
            vec3 paint = texture2D(map, vMapUv).rgb;
          #else
            vec3 paint = diffuse;
          #endif
          paint = pow(max(paint, vec3(0.0)), vec3(0.4545));
          float lit = 0.0;
          ${windowRuleGlsl[rule]}
          lit *= 1.0 - smoothstep(0.3, 0.5, abs(normalize(vObjNormal).y));
          totalEmissiveRadiance += vec3(1.0, 0.706, 0.361) * ${rule === 'dark' ? '2.6' : '1.9'} * uGlowState * lit * uNight;
        }`);
  });
  cache.set(key, material);
  return material;
}
