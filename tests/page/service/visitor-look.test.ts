import { describe, expect, it } from 'vitest';
import { bottomPalette, hairPalette, skinPalette, topPalette, visitorLookFor } from '../../../web/service/events';
import { fnv1a } from '../../../web/service/fnv1a';

describe('fnv1a', () => {
  // Reference values of 32-bit FNV-1a (for ASCII, UTF-16 units equal the bytes).
  it.each([
    ['', 0x811c9dc5],
    ['a', 0xe40c292c],
    ['foobar', 0xbf9cf968],
  ])('%j hashes to %i', (text, want) => {
    expect(fnv1a(text)).toBe(want);
  });

  it('takes whole 16-bit units, not bytes', () => {
    expect(fnv1a('é')).not.toBe(fnv1a('\u00c3\u00a9'));
    expect(fnv1a('\u4e2d')).toBe(Math.imul((0x811c9dc5 ^ 0x4e2d) >>> 0, 16777619) >>> 0);
  });
});

describe('visitorLookFor', () => {
  it('gives the id "a" its known colours', () => {
    expect(visitorLookFor('a')).toEqual({
      skin: '#7c4f33', hair: '#2d2a30', hairStyle: 4, top: '#5b7fbf', bottom: '#3d4a5c',
    });
  });

  it.each(['', 'a', 'visitor-123', 'gid://shopify/Customer/42', '\u{1f600}', 'x'.repeat(500)])(
    'gives %j a stable look from the palettes',
    (id) => {
      const look = visitorLookFor(id);
      expect(visitorLookFor(id)).toEqual(look);
      expect(skinPalette).toContain(look.skin);
      expect(hairPalette).toContain(look.hair);
      expect(topPalette).toContain(look.top);
      expect(bottomPalette).toContain(look.bottom);
      expect(Number.isInteger(look.hairStyle) && look.hairStyle >= 0 && look.hairStyle <= 5).toBe(true);
    },
  );

  it('spreads different ids over different looks', () => {
    const looks = new Set(Array.from({ length: 200 }, (_, i) => JSON.stringify(visitorLookFor(`v${i}`))));
    expect(looks.size).toBeGreaterThan(150);
  });
});
