import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { frontPalette, glassSlot, paletteTexels, slotU } from '../../../../web/stage/street/frontPalette';
import { awningShape, shopFrontShape } from '../../../../web/stage/street/builtFrontShape';
import { brandPalette } from '../../../../web/stage/boards/brandPalette';

const hex = (texels: Uint8Array, slot: number) => `#${[...texels.slice(4 * slot, 4 * slot + 3)].map((c) => c.toString(16).padStart(2, '0')).join('')}`;

describe('a built front’s palette', () => {
  it.each(['soft-clay', 'village'])('a store with a colour: its %s brand shades', (look) => {
    const brand = brandPalette('#7f2f53', look)!;
    const p = frontPalette('#7f2f53', 3, look);
    expect(p).toHaveLength(8);
    expect([p[0], p[2], p[3], p[4], p[6], p[7]]).toEqual([brand.base, brand.dark, '#fbf3e6', brand.light, brand.dark, '#d8d0cc']);
    expect(p[1]).toBe(`#${new THREE.Color(brand.base).lerp(new THREE.Color('#3b3340'), 0.2).getHexString()}`);
  });

  it.each([
    [0, '#eeaa8a', '#86ad84'],
    [7, '#dba0b4', '#8c6a9e'],
    [8, '#eeaa8a', '#86ad84'],
    [10, '#b59ad2', '#efd679'],
  ])('without a colour, store %i takes the fallback pair %s and %s', (index, base, dark) => {
    const p = frontPalette(null, index, 'soft-clay');
    expect([p[0], p[2], p[6]]).toEqual([base, dark, dark]);
    expect(p[3]).toBe(`#${new THREE.Color(base).lerp(new THREE.Color('#ffffff'), 0.58).getHexString()}`);
    expect(p[4]).toBe(`#${new THREE.Color(dark).lerp(new THREE.Color('#ffffff'), 0.42).getHexString()}`);
  });

  it('a colour that is not # and hex digits counts as none', () => {
    expect(frontPalette('red', 1, 'village')[0]).toBe('#5c9a98');
  });
});

describe('the palette texels by state', () => {
  const palette = ['#ff0000', '#808080', '#000000', '#ffffff', '#336699', '#545460', '#102030', '#d8d0cc'];

  it.each([
    [2, '#f7e3b4', '#ffc678'],
    [1, '#54545c', '#000000'],
    [0, '#606066', '#000000'],
  ] as const)('in state %i the glass is %s and glows %s', (state, glass, glow) => {
    const { colour, glow: glowTexels } = paletteTexels(palette, state);
    expect(hex(colour, glassSlot)).toBe(glass);
    expect(hex(glowTexels, glassSlot)).toBe(glow);
    for (let slot = 0; slot < 8; slot++) if (slot !== glassSlot) expect(hex(glowTexels, slot)).toBe('#000000');
    for (let slot = 0; slot < 8; slot++) expect(colour[4 * slot + 3]).toBe(255);
  });

  it.each([
    // visitors: as painted
    [2, 0, '#ff0000'], [2, 4, '#336699'],
    // nobody now: 0.34 towards grey, times 0.88 (red's grey is 76.5)
    [1, 0, `#${[Math.round((255 + (76.5 - 255) * 0.34) * 0.88), Math.round(76.5 * 0.34 * 0.88), Math.round(76.5 * 0.34 * 0.88)].map((c) => c.toString(16).padStart(2, '0')).join('')}`],
    // not seen yet: a grey stays grey, only shaded by 0.8
    [0, 1, `#${Math.round(128 * 0.8).toString(16).repeat(3)}`],
    [0, 2, '#000000'],
  ] as const)('in state %i slot %i reads %s', (state, slot, colour) => {
    expect(hex(paletteTexels(palette, state).colour, slot)).toBe(colour);
  });
});

describe('the built front’s shapes', () => {
  const slotsOf = (g: THREE.BufferGeometry) => {
    const uv = g.getAttribute('uv');
    const seen = new Set<number>();
    for (let i = 0; i < uv.count; i++) {
      expect(uv.getY(i)).toBe(0.5);
      seen.add(Math.round(uv.getX(i) * 8 - 0.5));
    }
    return [...seen].sort();
  };

  it('the front reads every slot but the awning’s stripes; the awning only those', () => {
    expect(slotsOf(shopFrontShape())).toEqual([0, 1, 4, 5, 6, 7]);
    expect(slotsOf(awningShape())).toEqual([2, 3]);
  });

  it('every part reads the middle of its slot', () => {
    expect([0, 1, 7].map(slotU)).toEqual([1 / 16, 3 / 16, 15 / 16]);
  });

  it('the front stands 2.8 wide and 3.4 high on the ground; the awning hangs forward and down', () => {
    const front = new THREE.Box3().setFromBufferAttribute(shopFrontShape().getAttribute('position') as THREE.BufferAttribute);
    expect(front.min.y).toBeCloseTo(0);
    expect(front.max.y).toBeCloseTo(3.4 + 0.05);
    expect(front.max.x - front.min.x).toBeCloseTo(2.8);
    const awning = new THREE.Box3().setFromBufferAttribute(awningShape().getAttribute('position') as THREE.BufferAttribute);
    expect(awning.max.x - awning.min.x).toBeCloseTo(2.7);
    expect(awning.min.y).toBeLessThan(-0.3);
    expect(awning.max.z).toBeGreaterThan(0.7);
  });
});
