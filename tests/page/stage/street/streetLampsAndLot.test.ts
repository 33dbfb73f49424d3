// @vitest-environment happy-dom
// The street of shops: model lamps light their glass at night by their look's rule, and without
// a plot model the add plot is a rounded slab with a plus sign.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { StreetOfShops } from '../../../../web/stage/street/streetOfShops';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';

type Shader = THREE.WebGLProgramParametersWithUniforms;

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

const houses: StreetHouse[] = [{ id: 'a', name: 'A', logo: null, color: null, visitors: 1, note: null, active: true }];

function compile(material: THREE.Material): Shader {
  const shader = { vertexShader: THREE.ShaderLib.standard.vertexShader, fragmentShader: THREE.ShaderLib.standard.fragmentShader, uniforms: {} } as unknown as Shader;
  material.onBeforeCompile(shader, {} as THREE.WebGLRenderer);
  return shader;
}

function street(look: string, props: Array<[string, THREE.Object3D]>): StreetOfShops {
  const shops = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, look, new Map(props), freshStageState().cache);
  shops.show(houses);
  return shops;
}

describe('a model lamp on the street at night', () => {
  it.each([
    // look, house and lamp model names, the glow's program key, its rule, where on the lamp it starts
    ['soft-clay', 'street-house-1', 'street-lamp', 'village-night-street-glass', 'smoothstep(0.5, 0.66, low)', 0.6],
    ['village', 'house-1', 'lamp', 'village-night-glass', 'smoothstep(0.22, 0.4, low)', 0.78],
  ] as const)('in %s lights its glass', (look, house, lamp, key, rule, from) => {
    const glass = new THREE.MeshStandardMaterial({ color: '#f4f0e8' });
    const model = new THREE.Mesh(new THREE.BoxGeometry(0.3, 3, 0.3).translate(0, 1.5, 0), glass);
    const shops = street(look, [[house, new THREE.Mesh(new THREE.BoxGeometry(2, 3, 2))], [lamp, model]]);
    expect(glass.customProgramCacheKey()).toContain(key);
    const shader = compile(glass);
    expect(shader.fragmentShader).toContain(rule);
    expect((shader.uniforms.uGlassFrom as { value: number }).value).toBeCloseTo(3 * from);
    shops.dispose();
  });
});

describe('the add plot without a plot model', () => {
  it.each(['soft-clay', 'village'])('in %s is a rounded slab with a plus sign', (look) => {
    const shops = street(look, []);
    const rounded: string[] = [];
    shops.root.traverse((node) => {
      const mesh = node as THREE.Mesh;
      if (!mesh.isMesh || !(mesh.geometry instanceof RoundedBoxGeometry)) return;
      const { width, height, depth } = mesh.geometry.parameters;
      rounded.push(`${width}×${height}×${depth} #${(mesh.material as THREE.MeshStandardMaterial).color.getHexString()} at ${mesh.position.y}`);
    });
    const grey = new THREE.Color('#9a97a0').getHexString();
    expect(rounded).toEqual(expect.arrayContaining([
      `2.6×0.14×2.2 #${new THREE.Color('#f2b896').getHexString()} at 0.07`, `0.64×0.16×0.16 #${grey} at 0.98`, `0.16×0.64×0.16 #${grey} at 0.98`,
    ]));
    shops.dispose();
  });
});
