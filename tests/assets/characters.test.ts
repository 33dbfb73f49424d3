// The people each look draws: every shopper matches its gender in the page's table, each
// person is dressed differently, and the assistants wear aprons.
import { describe, it, expect } from 'vitest';
import * as M from '../../tools/assets/manifest.mjs';
import { appearance } from '../../tools/assets/models/characters.mjs';

describe('character appearance', () => {
  it.each(M.looks)('%s shoppers match their gender and read as it', (look) => {
    for (const name of M.shopperCharacters) {
      const a = appearance(look, name);
      expect(a.gender, `${look}/${name}`).toBe(M.characterGender[look]![name]);
      if (a.gender === 'man') {
        expect(a.lower, `${look}/${name} wears trousers`).toBe('trousers');
        expect(['long', 'bob', 'bun'], `${look}/${name} hair`).not.toContain(a.hair);
      } else {
        expect(a.lower === 'skirt' || a.lower === 'dress' || ['long', 'bob', 'bun'].includes(a.hair), `${look}/${name}`).toBe(true);
      }
    }
  });

  it.each(M.looks)('%s people are dressed differently and the assistants wear aprons', (look) => {
    const outfits = M.characters.map((n) => { const a = appearance(look, n); return `${a.hair}|${a.hairColour}|${a.top}|${a.bottom}|${a.lower}|${a.skin}`; });
    expect(new Set(outfits).size).toBe(M.characters.length);
    for (const s of M.staffCharacters) expect(appearance(look, s).apron, s).toMatch(/^#[0-9a-f]{6}$/);
    for (const s of M.shopperCharacters) expect(appearance(look, s).apron, s).toBeUndefined();
  });
});
