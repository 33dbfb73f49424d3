// The people each look draws: every shopper matches its gender in the page's table, each
// person is dressed differently, and the assistants wear aprons; their face pictures keep
// hair off the chin, so long hair frames the face instead of reading as a beard.
import { describe, it, expect } from 'vitest';
import { loadImage, createCanvas } from '@napi-rs/canvas';
import * as M from '../../tools/assets/manifest.mjs';
import { appearance } from '../../tools/assets/models/characters.mjs';
import { faceIcon, faceGeometry, iconSize } from '../../tools/assets/pictures/icons.mjs';

const rgb = (hex: string) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

/** How many pixels of a box (in head radii from the face's centre) are the given colour. */
async function pixelsOf(png: Buffer, hex: string, box: { x0: number; x1: number; y0: number; y1: number }) {
  const img = await loadImage(png);
  const cv = createCanvas(iconSize, iconSize);
  const c = cv.getContext('2d');
  c.drawImage(img, 0, 0);
  const { cx, cy, r } = faceGeometry;
  const [x0, x1] = [Math.ceil(cx + box.x0 * r), Math.floor(cx + box.x1 * r)];
  const [y0, y1] = [Math.ceil(cy + box.y0 * r), Math.min(iconSize - 1, Math.floor(cy + box.y1 * r))];
  const data = c.getImageData(x0, y0, x1 - x0 + 1, y1 - y0 + 1).data;
  const [R, G, B] = rgb(hex);
  let n = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (Math.abs(data[i]! - R!) + Math.abs(data[i + 1]! - G!) + Math.abs(data[i + 2]! - B!) <= 12) n++;
  }
  return n;
}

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

describe('face pictures', () => {
  // Under the chin: the middle of the picture below the chin line (the head is one radius round).
  const underChin = { x0: -0.5, x1: 0.5, y0: 1.06, y1: 1.6 };
  // Beside the face, below the mouth and above the jaw's end: where long hair falls.
  const besideFace = { x0: 0.72, x1: 1.1, y0: 0.3, y1: 0.9 };

  it.each(M.looks)('%s faces show no hair under the chin', async (look) => {
    for (const name of M.characters) {
      const a = appearance(look, name);
      expect(await pixelsOf(faceIcon(name, look), a.hairColour, underChin), `${look}/${name} (${a.hair})`).toBe(0);
    }
  });

  it.each(M.looks)('%s long hair falls beside the face', async (look) => {
    const long = M.characters.filter((n) => appearance(look, n).hair === 'long');
    expect(long.length, 'the look has long-haired people').toBeGreaterThan(0);
    for (const name of long) {
      const a = appearance(look, name);
      const png = faceIcon(name, look);
      expect(await pixelsOf(png, a.hairColour, besideFace), `${look}/${name} right`).toBeGreaterThan(20);
      expect(await pixelsOf(png, a.hairColour, { ...besideFace, x0: -besideFace.x1, x1: -besideFace.x0 }), `${look}/${name} left`).toBeGreaterThan(20);
    }
  });
});
