// The van's side board shows the store's logo trimmed to its visible pixels, fitted in 80 % of
// the board's width and 62 % of the part above the colour band.
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const asked: Array<[string | null | undefined, (logo: unknown) => void]> = [];
vi.mock('../../../../web/stage/boards/storeLogo', () => ({
  withLogo: (address: string | null | undefined, fn: (logo: unknown) => void) => { asked.push([address, fn]); },
}));

const { DeliveryVan } = await import('../../../../web/stage/outside/deliveryVan');

beforeEach(() => {
  asked.length = 0;
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
});
afterEach(() => vi.unstubAllGlobals());

function boardOf(van: InstanceType<typeof DeliveryVan>): { width: number; height: number; getContext(k: '2d'): CanvasRenderingContext2D } {
  let map: THREE.Texture | null = null;
  van.body.traverse((node) => {
    const material = (node as THREE.Mesh).material as THREE.MeshStandardMaterial | undefined;
    if (material?.map) map = material.map;
  });
  return (map as unknown as THREE.Texture).image as ReturnType<typeof boardOf>;
}

/** The box of pixels painted in pure red. */
function redBox(canvas: ReturnType<typeof boardOf>): { x0: number; y0: number; x1: number; y1: number } | null {
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let box: { x0: number; y0: number; x1: number; y1: number } | null = null;
  for (let y = 0; y < canvas.height; y++) {
    for (let x = 0; x < canvas.width; x++) {
      const i = (y * canvas.width + x) * 4;
      if (data[i]! < 250 || data[i + 1]! > 5 || data[i + 2]! > 5) continue;
      box = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) } : { x0: x, y0: y, x1: x, y1: y };
    }
  }
  return box;
}

describe('the van\'s board', () => {
  it.each([
    // a wide logo fills 80 % of the width; a tall one 62 % of the height above the band
    ['soft-clay', 'a wide logo', 200, 40, { w: 0.8 * 256, h: (0.8 * 256 * 40) / 200 }],
    ['village', 'a tall logo', 40, 120, { w: (0.62 * 0.84 * 142 * 40) / 120, h: 0.62 * 0.84 * 142 }],
  ] as const)('%s: %s asked through the shared logo cache and fitted', (look, _name, w, h, fitted) => {
    const van = new DeliveryVan(new THREE.Group(), { name: 'Fern', logo: 'https://cdn.example/logo.png', color: '#7f2f53', domain: null, handle: 'fern' } as never, look);
    expect(asked.map(([address]) => address)).toEqual(['https://cdn.example/logo.png']);
    const board = boardOf(van);
    expect(redBox(board)).toBeNull();
    const logo = createCanvas(w, h);
    const ctx = logo.getContext('2d');
    ctx.fillStyle = '#ff0000';
    ctx.fillRect(0, 0, w, h);
    asked[0]![1](logo);
    const box = redBox(board)!;
    expect(box.x1 - box.x0 + 1).toBeCloseTo(fitted.w, -0.5);
    expect(box.y1 - box.y0 + 1).toBeCloseTo(fitted.h, -0.5);
    // centred across, and in the middle of the part above the band
    expect((box.x0 + box.x1 + 1) / 2).toBeCloseTo(board.width / 2, -0.5);
    expect((box.y0 + box.y1 + 1) / 2).toBeCloseTo((0.84 * board.height) / 2, -0.5);
  });
});
