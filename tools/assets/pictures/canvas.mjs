// Canvas set-up shared by the picture painters: the packaged font and a few shapes.
import { createCanvas, GlobalFonts } from '@napi-rs/canvas';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
let fontsReady = false;
export const fontFamily = 'Plus Jakarta Sans';

/** Registers the page's own font so every run draws text the same way on every machine. */
export function ensureFonts() {
  if (fontsReady) return;
  const dir = join(dirname(require.resolve('@fontsource/plus-jakarta-sans/package.json')), 'files');
  for (const w of [500, 700, 800]) GlobalFonts.registerFromPath(join(dir, `plus-jakarta-sans-latin-${w}-normal.woff2`), fontFamily);
  fontsReady = true;
}

export function canvas(w, h) { ensureFonts(); const cv = createCanvas(w, h); return [cv, cv.getContext('2d')]; }

export function roundRect(c, x, y, w, h, r) {
  c.beginPath();
  c.moveTo(x + r, y); c.arcTo(x + w, y, x + w, y + h, r); c.arcTo(x + w, y + h, x, y + h, r);
  c.arcTo(x, y + h, x, y, r); c.arcTo(x, y, x + w, y, r); c.closePath();
}

export function font(weight, size) { return `${weight} ${size}px "${fontFamily}"`; }
