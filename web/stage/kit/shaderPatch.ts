// Several patches may land on one material (night glow and cloth tint on the same model);
// each wraps the compile hook before it and extends the program key, so they chain.
import type { Material, WebGLProgramParametersWithUniforms } from 'three';

type Shader = WebGLProgramParametersWithUniforms;

const patchedKeys = new WeakMap<Material, Set<string>>();

/** Applies `patch` to the material's shaders once per key; answers false when already there. */
export function patchShader(material: Material, key: string, patch: (shader: Shader) => void): boolean {
  const keys = patchedKeys.get(material) ?? new Set<string>();
  if (keys.has(key)) return false;
  keys.add(key);
  patchedKeys.set(material, keys);
  const before = material.onBeforeCompile.bind(material);
  material.onBeforeCompile = (shader, renderer) => {
    before(shader, renderer);
    patch(shader);
  };
  const keyBefore = material.customProgramCacheKey.bind(material);
  material.customProgramCacheKey = () => `${keyBefore()}|${key}`;
  material.needsUpdate = true;
  return true;
}

/** Passes the object-space normal and position to the fragment stage (once per program). */
export function addObjectVaryings(shader: Shader): void {
  if (shader.vertexShader.includes('vObjPos')) return;
  shader.vertexShader = shader.vertexShader
    .replace('#include <common>', '#include <common>\nvarying vec3 vObjNormal;\nvarying vec3 vObjPos;')
    .replace('#include <begin_vertex>', '#include <begin_vertex>\nvObjNormal = normal;\nvObjPos = position;');
  shader.fragmentShader = shader.fragmentShader.replace(
    '#include <common>',
    '#include <common>\nvarying vec3 vObjNormal;\nvarying vec3 vObjPos;',
  );
}

/** Declares a uniform in the fragment stage (idempotent per name). */
export function declareUniform(shader: Shader, type: string, name: string): void {
  const line = `uniform ${type} ${name};`;
  if (shader.fragmentShader.includes(line)) return;
  shader.fragmentShader = shader.fragmentShader.replace('#include <common>', `#include <common>\n${line}`);
}
