// Paints a model's texture: one swatch per paint used by the model, laid out on a grid.
// A paint is "#rrggbb" or "#rrggbb/kind"; the kind chooses the brushwork. The soft-clay
// look gets a fine clay grain, the village look visible painted strokes and wood grain.
import { createCanvas } from '@napi-rs/canvas';
import { seededRandom, hashText } from './random.mjs';
import { shade } from './colour.mjs';

export const swatchInset = 0.2;

export function atlasLayout(count, look) {
  const grid = count <= 1 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
  const cell = look === 'village' ? (grid >= 8 ? 32 : 64) : 16;
  return { grid, cell, size: grid * cell };
}

/** The uv rectangle of swatch i: [u0, v0, u1, v1] with the inset already applied. */
export function swatchRect(i, grid) {
  const gx = i % grid, gy = Math.floor(i / grid);
  const s = 1 / grid, m = s * swatchInset;
  return [gx * s + m, gy * s + m, (gx + 1) * s - m, (gy + 1) * s - m];
}

export function parsePaint(paint) {
  const [colour, kind = 'flat'] = paint.split('/');
  return { colour, kind };
}

/** Draws the atlas; answers the canvas. uv v runs down the image (glTF convention). */
export function paintAtlas(paints, look, seedText) {
  const { grid, cell, size } = atlasLayout(paints.length, look);
  const cv = createCanvas(size, size);
  const c = cv.getContext('2d');
  c.fillStyle = '#808080'; c.fillRect(0, 0, size, size);
  paints.forEach((paint, i) => {
    const x = (i % grid) * cell, y = Math.floor(i / grid) * cell;
    const rnd = seededRandom(hashText(seedText + '|' + paint + '|' + i));
    c.save();
    c.beginPath(); c.rect(x, y, cell, cell); c.clip();
    paintSwatch(c, x, y, cell, parsePaint(paint), look, rnd);
    c.restore();
  });
  return cv;
}

function paintSwatch(c, x, y, s, { colour, kind }, look, rnd) {
  c.fillStyle = colour; c.fillRect(x, y, s, s);
  // panes and glass stay flat so their colour rules hold exactly
  if (kind === 'pane' || kind === 'glass' || kind === 'ink') return;
  if (look !== 'village') {
    // soft clay: a faint grain of slightly lighter and darker specks
    for (let i = 0; i < s * 3; i++) {
      c.fillStyle = shade(colour, rnd() < 0.5 ? 0.05 : -0.05);
      c.fillRect(x + rnd() * s, y + rnd() * s, 1, 1);
    }
    return;
  }
  const strokes = (n, len, k, w) => {
    for (let i = 0; i < n; i++) {
      c.strokeStyle = shade(colour, (rnd() - 0.5) * k);
      c.lineWidth = w * (0.6 + rnd() * 0.8);
      c.globalAlpha = 0.55;
      const sx = x + rnd() * s, sy = y + rnd() * s, a = (rnd() - 0.5) * 0.6;
      c.beginPath(); c.moveTo(sx, sy); c.lineTo(sx + Math.cos(a) * len, sy + Math.sin(a) * len); c.stroke();
    }
    c.globalAlpha = 1;
  };
  if (kind === 'wood') {
    for (let gy = 0; gy < s; gy += 3 + rnd() * 4) {
      c.strokeStyle = shade(colour, -0.1 - rnd() * 0.08); c.lineWidth = 1; c.globalAlpha = 0.6;
      c.beginPath(); c.moveTo(x, y + gy);
      for (let gx = 0; gx <= s; gx += 8) c.lineTo(x + gx, y + gy + Math.sin(gx * 0.2 + rnd()) * 1.2);
      c.stroke();
    }
    c.globalAlpha = 1;
    strokes(s / 4, s / 2, 0.12, 2);
  } else if (kind === 'plaster' || kind === 'stone') {
    strokes(s / 2, s / 3, 0.12, 3);
    for (let i = 0; i < s; i++) { c.fillStyle = shade(colour, (rnd() - 0.5) * 0.2); c.fillRect(x + rnd() * s, y + rnd() * s, 2, 2); }
  } else if (kind === 'leaf') {
    for (let i = 0; i < s / 2; i++) {
      c.fillStyle = shade(colour, (rnd() - 0.45) * 0.35);
      c.beginPath(); c.ellipse(x + rnd() * s, y + rnd() * s, 3 + rnd() * 4, 2 + rnd() * 2, rnd() * 3, 0, Math.PI * 2); c.fill();
    }
  } else if (kind === 'knit' || kind === 'fabric') {
    c.globalAlpha = 0.35;
    for (let gy = 0; gy < s; gy += 4) { c.fillStyle = shade(colour, gy % 8 ? 0.08 : -0.08); c.fillRect(x, y + gy, s, 2); }
    c.globalAlpha = 1;
    strokes(s / 6, s / 3, 0.1, 2);
  } else if (kind === 'roof') {
    for (let gy = 0; gy < s; gy += 8) {
      c.fillStyle = shade(colour, -0.16); c.fillRect(x, y + gy, s, 1.5);
      for (let gx = (gy / 8) % 2 ? 0 : 5; gx < s; gx += 10) c.fillRect(x + gx, y + gy, 1.2, 8);
    }
    strokes(s / 5, s / 3, 0.14, 2);
  } else if (kind === 'brick') {
    for (let gy = 0; gy < s; gy += 6) {
      c.fillStyle = shade(colour, 0.25); c.fillRect(x, y + gy, s, 1);
      for (let gx = (gy / 6) % 2 ? 0 : 6; gx < s; gx += 12) c.fillRect(x + gx, y + gy, 1, 6);
    }
  } else {
    strokes(s / 3, s / 2.5, 0.14, 3);
  }
}
