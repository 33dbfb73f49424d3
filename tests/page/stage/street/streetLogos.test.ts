// @vitest-environment happy-dom
// The street's signs take the stores' logos through the shared cache, trimmed, and a logo that
// arrives after the row was built again is not drawn.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';
import { seeded } from '../../service/seeded';

const asked: Array<[string | null | undefined, (logo: unknown) => void]> = [];
vi.mock('../../../../web/stage/boards/storeLogo', () => ({
  withLogo: (address: string | null | undefined, fn: (logo: unknown) => void) => { asked.push([address, fn]); },
}));

const { StreetOfShops } = await import('../../../../web/stage/street/streetOfShops');

beforeEach(() => {
  asked.length = 0;
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

const house = (id: string, logo: string | null): StreetHouse => ({ id, name: id, logo, color: null, visitors: 1, note: null, active: false });

function signCanvas(street: InstanceType<typeof StreetOfShops>): ReturnType<typeof createCanvas> {
  let image: unknown = null;
  street.root.traverse((node) => {
    const material = (node as THREE.Mesh).material as THREE.MeshBasicMaterial | undefined;
    // the sign canvas: two cells of 326 px a row
    if (material?.isMeshBasicMaterial && material.map instanceof THREE.CanvasTexture && material.map.image.width === 652) image = material.map.image;
  });
  return image as ReturnType<typeof createCanvas>;
}

const redPixels = (canvas: ReturnType<typeof createCanvas>) => {
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let n = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i]! > 250 && data[i + 1]! < 5 && data[i + 2]! < 5) n++;
  return n;
};

const red = () => {
  const logo = createCanvas(60, 30);
  const ctx = logo.getContext('2d');
  ctx.fillStyle = '#ff0000';
  ctx.fillRect(0, 0, 60, 30);
  return logo;
};

describe('logos on the street\'s signs', () => {
  it('are asked for through the shared cache and drawn on their sign', () => {
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, 'soft-clay', new Map(), freshStageState(seeded(1)).cache);
    street.show([house('a', null), house('b', 'https://cdn.example/b.png')]);
    expect(asked.map(([address]) => address).filter(Boolean)).toEqual(['https://cdn.example/b.png']);
    const canvas = signCanvas(street);
    expect(redPixels(canvas)).toBe(0);
    asked.find(([address]) => address)![1](red());
    expect(redPixels(canvas)).toBeGreaterThan(1000);
    street.dispose();
  });

  it('one that arrives after the row was built again is left out', () => {
    const street = new StreetOfShops(document.createElement('div'), 0, 0, () => {}, 'soft-clay', new Map(), freshStageState(seeded(1)).cache);
    street.show([house('b', 'https://cdn.example/b.png')]);
    const late = asked.find(([address]) => address)![1];
    street.show([house('b', 'https://cdn.example/b.png'), house('c', null)]);
    late(red());
    expect(redPixels(signCanvas(street))).toBe(0);
    street.dispose();
  });
});
