import { beforeAll, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { createCanvas } from '@napi-rs/canvas';
import { cushionTopUvs, meanColour, type CushionSplit } from '../../../../web/stage/character/catCushion';
import { splitCushion } from '../../../../web/stage/character/shopCat';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

const split: CushionSplit = { top: 0.1, radius: 1, cx: 0, cz: 0 };

/** One triangle around (x, y, z), about 0.1 across; `tilt` leans it from flat towards upright. */
function triangle(x: number, y: number, z: number, tilt = 0): number[] {
  const s = 0.05, dy = Math.sin(tilt) * s, dz = Math.cos(tilt) * s;
  // counter-clockwise seen from above, so a flat one faces up
  return [x - s, y - dy, z + dz, x + s, y - dy, z + dz, x, y + dy, z - dz];
}

describe('where the cushion top’s colour is read', () => {
  it.each([
    ['flat, at 70 % of the radius', triangle(0.7, 0.05, 0), true],
    ['flat, on the line at 55 %', triangle(0.56, 0.05, 0), true],
    ['flat, too near the middle', triangle(0.4, 0.05, 0), false],
    ['flat, too near the rim', triangle(0, 0.05, 0.9), false],
    ['above the cushion', triangle(0.7, 0.2, 0), false],
    ['tilted 0.5 rad (still facing up enough)', triangle(0.7, 0.05, 0, 0.5), true],
    ['tilted 0.6 rad (a side)', triangle(0.7, 0.05, 0, 0.6), false],
    ['facing down', [...triangle(0.7, 0.05, 0).slice(3, 6), ...triangle(0.7, 0.05, 0).slice(0, 3), ...triangle(0.7, 0.05, 0).slice(6)], false],
  ])('a triangle %s', (_name, positions, read) => {
    const uvs = [0.1, 0.2, 0.3, 0.2, 0.2, 0.5];
    expect(cushionTopUvs(positions as number[], uvs, split)).toEqual(read ? [[expect.closeTo(0.2), expect.closeTo(0.3)]] : []);
  });

  it('measures from the centre line, not the origin', () => {
    expect(cushionTopUvs(triangle(2.7, 0.05, 1), [0, 0, 0, 0, 0, 0], { ...split, cx: 2, cz: 1 })).toHaveLength(1);
  });

  it.each([
    [[], null],
    [[[10, 20, 30]], [10, 20, 30]],
    [[[0, 0, 0], [255, 100, 51]], [127.5, 50, 25.5]],
  ] as const)('the mean of %j is %j', (samples, mean) => {
    expect(meanColour(samples)).toEqual(mean);
  });
});

describe('the disc over the cushion', () => {
  /** A cushion (a flat cylinder) with a cat on it; the cushion in `material`. */
  function catOnCushion(material: THREE.Material | null): THREE.Object3D {
    const root = new THREE.Group();
    const cushion = new THREE.Mesh(new THREE.CylinderGeometry(0.35, 0.35, 0.1, 24), material ?? undefined);
    cushion.position.y = 0.05;
    const cat = new THREE.Mesh(new THREE.BoxGeometry(0.3, 0.4, 0.25, 1, 12, 1), new THREE.MeshStandardMaterial({ color: '#888888' }));
    cat.position.y = 0.35;
    root.add(cushion, cat);
    return root;
  }

  /** A texture blue at its edges and red in a disc around its middle, where the cap's ring maps. */
  function ringTexture(): THREE.Texture {
    const canvas = createCanvas(64, 64);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#0000ff';
    ctx.fillRect(0, 0, 64, 64);
    ctx.fillStyle = '#c04020';
    ctx.beginPath();
    ctx.arc(32, 32, 28, 0, Math.PI * 2);
    ctx.fill();
    return new THREE.CanvasTexture(canvas as unknown as HTMLCanvasElement);
  }

  const discColour = (model: THREE.Object3D) => {
    const parts = splitCushion(model)!;
    const disc = parts.cushion.children.find((c) => (c as THREE.Mesh).geometry instanceof THREE.CircleGeometry) as THREE.Mesh;
    return `#${(disc.material as THREE.MeshStandardMaterial).color.getHexString()}`;
  };

  it.each([
    ['the mean of its texture on the top', () => new THREE.MeshStandardMaterial({ color: '#ffffff', map: ringTexture() }), '#c04020'],
    ['the material colour without a texture', () => new THREE.MeshStandardMaterial({ color: '#336699' }), '#336699'],
    ['a set colour without either', () => new THREE.ShaderMaterial(), '#c9b9a4'],
  ])('is coloured with %s', (_name, material, colour) => {
    expect(discColour(catOnCushion(material()))).toBe(colour);
  });
});
