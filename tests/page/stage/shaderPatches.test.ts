import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { addGlassGlow, addWindowGlow, glowHeight, Night } from '../../../web/stage/kit/night';
import { addClothTint, ClothTint } from '../../../web/stage/kit/clothTint';
import { freshStageState } from '../../../web/stage/core/stageState';
import { hideInBox } from '../../../web/stage/models/tableTop';

type Shader = THREE.WebGLProgramParametersWithUniforms;

function compile(material: THREE.Material): Shader {
  const lib = material.type === 'MeshDepthMaterial' ? THREE.ShaderLib.depth : THREE.ShaderLib.standard;
  const shader = { vertexShader: lib.vertexShader, fragmentShader: lib.fragmentShader, uniforms: {} } as unknown as Shader;
  material.onBeforeCompile(shader, {} as THREE.WebGLRenderer);
  return shader;
}

const count = (text: string, part: string) => text.split(part).length - 1;

describe('shader patches', () => {
  it('patches a window glow once per material, with its own program key', () => {
    const material = new THREE.MeshStandardMaterial();
    const mesh = new THREE.Mesh(new THREE.BoxGeometry(), material);
    const night = new Night();
    addWindowGlow(night, mesh);
    addWindowGlow(night, mesh);
    const shader = compile(material);
    expect(shader.uniforms.uNight).toBe(night.uniform);
    expect(count(shader.fragmentShader, 'totalEmissiveRadiance += uNightGlow')).toBe(1);
    expect(count(shader.vertexShader, 'vObjPos = position')).toBe(1);
    expect(material.customProgramCacheKey()).toContain('village-night-windows');
  });

  it('chains glass glow and cloth tint on one material, declaring the varyings once', () => {
    const material = new THREE.MeshStandardMaterial();
    const mesh = new THREE.Mesh(new THREE.BoxGeometry(1, 2, 1), material);
    const night = new Night();
    addGlassGlow(night, mesh);
    addClothTint(night.cloth, material, new THREE.Vector3(-1, -1, -1), new THREE.Vector3(1, 1, 1));
    const shader = compile(material);
    expect(count(shader.fragmentShader, 'varying vec3 vObjPos;')).toBe(1);
    expect((shader.uniforms.uGlassFrom as { value: number }).value).toBeCloseTo(-1 + 0.78 * 2);
    expect(shader.uniforms.uClothTint).toBe(night.cloth.uniform);
    expect(shader.fragmentShader).toContain('clothMix');
    expect(material.customProgramCacheKey()).toContain('village-night-glass');
    expect(material.customProgramCacheKey()).toContain(`village-cloth-${material.id}`);
  });

  it('scales the cloth tint towards its brightest channel, and resets to white', () => {
    const tint = new ClothTint();
    tint.setClothTint('#800000');
    const expected = new THREE.Color('#800000').r;
    expect(tint.uniform.value.r).toBeCloseTo(expected * Math.min(1.75, 1.1 / expected));
    tint.setClothTint(null);
    expect(tint.uniform.value.toArray()).toEqual([1, 1, 1]);
  });

  it('puts a lamp glow at 0.87 of the top', () => {
    const lamp = new THREE.Mesh(new THREE.BoxGeometry(1, 2, 1));
    lamp.position.y = 1;
    expect(glowHeight(lamp)).toBeCloseTo(1.74);
  });

  it('hides a box of a table in its own copies of the materials and in its shadow', () => {
    const shared = new THREE.MeshStandardMaterial();
    const table = new THREE.Group().add(new THREE.Mesh(new THREE.BoxGeometry(), shared));
    hideInBox(freshStageState().cache, table, new THREE.Box3(new THREE.Vector3(0, 0, 0), new THREE.Vector3(0.5, 0.5, 0.5)));
    const mesh = table.children[0] as THREE.Mesh;
    expect(mesh.material).not.toBe(shared);
    expect(compile(mesh.material as THREE.Material).fragmentShader).toContain('discard');
    expect(compile(mesh.customDepthMaterial!).fragmentShader).toContain('discard');
    expect(compile(shared).fragmentShader).not.toContain('uHideMin');
  });
});
