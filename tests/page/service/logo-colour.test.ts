import { describe, expect, it } from 'vitest';
import { cachedLogoColour, logoColour, logoColourOf, type LogoPixels } from '../../../web/service/logo-colour';
import { memoryStorage } from '../../../web/settings/storage';

type Rgba = [number, number, number, number];
/** 48 × 48 pixels: `count` of each colour in turn, the rest transparent. */
function logo(...parts: Array<[Rgba, number]>): Uint8ClampedArray {
  const data = new Uint8ClampedArray(48 * 48 * 4);
  let at = 0;
  for (const [colour, count] of parts) {
    for (let i = 0; i < count; i++, at += 4) data.set(colour, at);
  }
  return data;
}
const red: Rgba = [220, 20, 30, 255];

describe('logoColourOf', () => {
  it.each([
    ['a single saturated red', logo([red, 2304]), '#dc141e'],
    ['all white', logo([[255, 255, 255, 255], 2304]), null],
    ['all grey', logo([[128, 120, 110, 255], 2304]), null],
    ['dark colour', logo([[50, 0, 10, 255], 2304]), null],
    ['see-through red', logo([[220, 20, 30, 199], 2304]), null],
    ['11 red pixels', logo([[255, 255, 255, 255], 500], [red, 11]), null],
    ['12 red pixels', logo([[255, 255, 255, 255], 500], [red, 12]), '#dc141e'],
    ['the fullest bucket wins', logo([red, 30], [[20, 40, 200, 255], 40]), '#1428c8'],
    ['a tie goes to the first filled', logo([[20, 40, 200, 255], 30], [red, 30]), '#1428c8'],
    ['averaged within a bucket', logo([[208, 16, 32, 255], 10], [[223, 31, 47, 255], 10]), '#d81828'],
  ])('%s gives %s', (_name, pixels, want) => {
    expect(logoColourOf(pixels)).toBe(want);
  });
});

describe('logoColour', () => {
  const address = 'https://cdn.example.com/logo.png';
  const key = `vantor.colour.v1.${address}`;

  it('reads the logo once and caches its colour', async () => {
    const storage = memoryStorage();
    let loads = 0;
    const load = () => Promise.resolve<LogoPixels>((loads++, logo([red, 100])));
    expect(cachedLogoColour(address, storage)).toBeUndefined();
    expect(await logoColour(address, { storage, load })).toBe('#dc141e');
    expect(await logoColour(address, { storage, load })).toBe('#dc141e');
    expect(loads).toBe(1);
    expect(cachedLogoColour(address, storage)).toBe('#dc141e');
  });

  it('caches "none" for a logo without a usable colour, and does not read it again', async () => {
    const storage = memoryStorage();
    let loads = 0;
    const load = () => Promise.resolve<LogoPixels>((loads++, logo([[255, 255, 255, 255], 2304])));
    expect(await logoColour(address, { storage, load })).toBeNull();
    expect(storage.map.get(key)).toBe('none');
    expect(await logoColour(address, { storage, load })).toBeNull();
    expect(loads).toBe(1);
    expect(cachedLogoColour(address, storage)).toBeNull();
  });

  it.each([
    ['a failed load', () => Promise.reject(new Error('404'))],
    ['pixels it may not read', () => Promise.resolve<LogoPixels>('unreadable')],
  ])('%s answers none and caches nothing', async (_name, load) => {
    const storage = memoryStorage();
    expect(await logoColour(address, { storage, load })).toBeNull();
    expect(storage.map.size).toBe(0);
    expect(cachedLogoColour(address, storage)).toBeUndefined();
  });

  it.each([[null], [''], [undefined]])('no logo (%j) is none without loading', async (none) => {
    let loads = 0;
    expect(await logoColour(none, { storage: memoryStorage(), load: () => Promise.resolve<LogoPixels>((loads++, logo([red, 99]))) })).toBeNull();
    expect(loads).toBe(0);
    expect(cachedLogoColour(none, null)).toBeNull();
  });

  it('a malformed cached value counts as nothing cached', () => {
    const storage = memoryStorage();
    storage.setItem(key, '#DC141E');
    expect(cachedLogoColour(address, storage)).toBeUndefined();
  });
});
