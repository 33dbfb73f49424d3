// A store's colour on the street: its own, else the colour read from its logo, read only when not known yet.
import { describe, expect, it, vi } from 'vitest';
import { streetHouses } from '../../../../web/features/stores/feature';
import { findLogoColours, houseColour } from '../../../../web/features/stores/house-colours';
import { logoColourPrefix, logoSide } from '../../../../web/service/logo-colour';
import { memoryStorage } from '../../../../web/settings/storage';

/** A logo loader that answers every logo as one solid colour, or fails for an address starting "bad". */
function solidLoader(r: number, g: number, b: number) {
  return vi.fn(async (address: string) => {
    if (address.startsWith('bad')) throw new Error('the logo did not load');
    const pixels = new Uint8ClampedArray(logoSide * logoSide * 4);
    for (let i = 0; i < pixels.length; i += 4) pixels.set([r, g, b, 255], i);
    return pixels;
  });
}

const store = (handle: string, logo: string | null, color: string | null = null) =>
  ({ handle, name: handle, domain: `${handle}.example`, logo, color, type: 'fashion', typeChosen: true });

describe('house colours', () => {
  it.each([
    ['its own colour wins over a cached logo colour', store('a', 'a.png', '#112233'), { 'a.png': '#aa0000' }, '#112233'],
    ['a cached logo colour stands in for a missing own colour', store('b', 'b.png'), { 'b.png': '#aa0000' }, '#aa0000'],
    ['a logo cached as colourless gives none', store('c', 'c.png'), { 'c.png': 'none' }, null],
    ['a logo not read yet gives none', store('d', 'd.png'), {}, null],
    ['no logo gives none', store('e', null), {}, null],
  ])('%s', (_, s, cached, expected) => {
    const storage = memoryStorage();
    for (const [logo, colour] of Object.entries(cached)) storage.setItem(logoColourPrefix + logo, colour);
    expect(houseColour(s, storage)).toBe(expected);
  });

  it('reads only logos of stores without a colour and without a cached one, and tells of each colour found', async () => {
    const storage = memoryStorage();
    storage.setItem(logoColourPrefix + 'known.png', '#00aa00');
    const load = solidLoader(200, 20, 20);
    const found = vi.fn();
    const stores = [store('own', 'own.png', '#123456'), store('known', 'known.png'), store('fresh', 'fresh.png'), store('bare', null), store('broken', 'bad.png')];
    await findLogoColours(stores, storage, found, load);
    expect(load.mock.calls.map(([address]) => address)).toEqual(['fresh.png', 'bad.png']);
    expect(found).toHaveBeenCalledTimes(1);
    expect(houseColour(stores[2]!, storage)).toBe('#c81414');
    // A failed load caches nothing, so the next visit tries again.
    expect(houseColour(stores[4]!, storage)).toBeNull();
    await findLogoColours(stores, storage, found, load);
    expect(load.mock.calls.map(([address]) => address)).toEqual(['fresh.png', 'bad.png', 'bad.png']);
  });

  it('a grey logo is remembered as colourless and not read again', async () => {
    const storage = memoryStorage();
    const load = solidLoader(128, 128, 128);
    const found = vi.fn();
    const stores = [store('grey', 'grey.png')];
    await findLogoColours(stores, storage, found, load);
    await findLogoColours(stores, storage, found, load);
    expect(load).toHaveBeenCalledTimes(1);
    expect(found).not.toHaveBeenCalled();
  });

  it('street houses take the logo colour where a store has none of its own', () => {
    const storage = memoryStorage();
    storage.setItem(logoColourPrefix + 'oak.png', '#aa0000');
    const stores = [store('fern', 'fern.png', '#123456'), store('oak', 'oak.png'), store('moss', 'moss.png')];
    const houses = streetHouses(stores, 'fern', 0, {}, 0, (s) => houseColour(s, storage));
    expect(houses.map((h) => [h.id, h.color])).toEqual([['fern', '#123456'], ['oak', '#aa0000'], ['moss', null]]);
  });
});
