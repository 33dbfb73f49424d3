// @vitest-environment happy-dom
// A model house's hanging sign board is painted in the store's brand base shade, else in wood.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { brandPalette } from '../../../../web/stage/boards/brandPalette';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { StreetOfShops } from '../../../../web/stage/street/streetOfShops';

beforeEach(() => {
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

/** The colour of every board 0.08 × 0.66 × 1.5, in the order built. */
function boards(street: StreetOfShops): string[] {
  const found: string[] = [];
  street.root.traverse((node) => {
    const mesh = node as THREE.Mesh;
    const p = (mesh.geometry as THREE.BoxGeometry | undefined)?.parameters;
    if (mesh.isMesh && p && p.width === 0.08 && p.height === 0.66 && p.depth === 1.5) found.push(`#${(mesh.material as THREE.MeshStandardMaterial).color.getHexString()}`);
  });
  return found;
}

describe('the hanging sign board', () => {
  it.each(['soft-clay', 'village'])('takes the brand base shade, or wood without a colour (%s)', (look) => {
    const name = look === 'village' ? 'house-1' : 'street-house-1';
    const props = new Map<string, THREE.Object3D>([[name, new THREE.Mesh(new THREE.BoxGeometry(2, 3, 2))]]);
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, look, props, freshStageState().cache);
    street.show([
      { id: 'a', name: 'A', logo: null, color: '#e0301e', visitors: 1, note: null, active: true },
      { id: 'b', name: 'B', logo: null, color: null, visitors: 0, note: null, active: false },
    ]);
    const brand = new THREE.Color(brandPalette('#e0301e', look)!.base);
    expect(boards(street)).toEqual([`#${brand.getHexString()}`, `#${new THREE.Color('#7b553c').getHexString()}`]);
    street.dispose();
  });
});
