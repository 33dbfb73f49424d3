import { describe, expect, it } from 'vitest';
import { brandPalette, hexToHsl, hslToHex } from '../../../../web/stage/boards/brandPalette';
import { storeInitial, setShopStore, shopStore } from '../../../../web/stage/boards/shopStore';

const hsl = (hex: string) => hexToHsl(hex)!;

describe('brandPalette', () => {
  it.each([
    ['red', 'soft-clay'], ['#ff', 'soft-clay'], ['#ggg', 'village'], ['#12345', 'village'], ['fff', 'soft-clay'], ['#fff ', 'x'],
  ])('%s in %s gives none', (colour, look) => {
    expect(brandPalette(colour, look)).toBeNull();
  });

  it('gives none for what is not text', () => {
    expect(brandPalette(null, 'village')).toBeNull();
    expect(brandPalette(0x3f8f8a, 'village')).toBeNull();
  });

  it('turns white into a light grey at the soft-clay ceiling', () => {
    const p = brandPalette('#fff', 'soft-clay')!;
    expect(hsl(p.base).s).toBe(0);
    expect(hsl(p.base).l).toBeCloseTo(0.58, 2);
    expect(p.base).toBe('#949494');
  });

  it.each([
    // colour, look, saturation, lightness of the base
    ['#ff0000', 'soft-clay', 0.36, 0.5],
    ['#ff0000', 'village', 0.52, 0.5],
    ['#000', 'soft-clay', 0, 0.46],
    ['#000000', 'village', 0, 0.42],
    ['#ffffff', 'village', 0, 0.56],
    ['#3f8f8a', 'soft-clay', 0.19, 0.46],
    ['#80c0ff', 'village', 0.52, 0.56],
  ])('%s in %s: saturation %s, lightness %s', (colour, look, s, l) => {
    const p = brandPalette(colour, look)!;
    const base = hsl(p.base);
    expect(base.s).toBeCloseTo(s, 1);
    expect(base.l).toBeCloseTo(l, 1);
    const light = hsl(p.light);
    const dark = hsl(p.dark);
    expect(light.l).toBeCloseTo(Math.min(0.86, l + 0.22), 1);
    expect(dark.l).toBeCloseTo(0.7 * l, 1);
    if (s > 0) {
      expect(light.s).toBeCloseTo(0.7 * s, 1);
      expect(Math.abs(light.h - base.h)).toBeLessThan(0.02);
      expect(Math.abs(dark.h - base.h)).toBeLessThan(0.02);
    }
  });

  it('keeps the hue of the store colour', () => {
    const given = hsl('#3f8f8a');
    expect(hsl(brandPalette('#3F8F8A', 'village')!.base).h).toBeCloseTo(given.h, 2);
  });

  it('round-trips colours through hue, saturation and lightness', () => {
    for (const c of ['#3f8f8a', '#d2604a', '#4a3f3c', '#ffffff', '#000000', '#12ab34']) {
      const { h, s, l } = hsl(c);
      expect(hslToHex(h, s, l)).toBe(c);
    }
  });
});

describe('shop store', () => {
  it.each([
    ['  bloom & co', 'B'], ['élan', 'É'], ['', '★'], ['   ', '★'], [undefined, '★'], ['9 lives', '9'],
  ])('initial of %j is %s', (name, initial) => {
    expect(storeInitial(name)).toBe(initial);
  });

  it('keeps the record of the last build, with a name', () => {
    setShopStore({ name: 'Fern', color: '#3f8f8a', handle: 'fern' });
    expect(shopStore()).toMatchObject({ name: 'Fern', handle: 'fern' });
    setShopStore({ name: '  ' });
    expect(shopStore().name).toBe('My store');
  });
});
