// The look pictures under /icons/ (soft clay) and /icons/village/: event kinds, stats, the
// turtle and rabbit of the speed slider, one face per character; plus the app picture,
// the update picture and the coin.
import { canvas, roundRect } from './canvas.mjs';
import { kindGlyphs, marks, dot, line } from './glyphs.mjs';
import { appearance } from '../models/characters.mjs';
import { shade } from '../paint/colour.mjs';
import { seededRandom, hashText } from '../paint/random.mjs';

export const iconSize = 128;

const groupColours = {
  'soft-clay': { order: '#f2c45a', cart: '#5fb3ab', problem: '#e5806a', visit: '#9cc59a', browse: '#8fb6e0' },
  village: { order: '#d9aa4a', cart: '#4c857d', problem: '#c9573f', visit: '#8fae84', browse: '#6f94bf' },
};

/** The tile behind a picture: a soft clay pebble, or a painted storybook roundel. */
function tile(c, look, colour, seed) {
  const S = iconSize;
  if (look === 'village') {
    c.fillStyle = '#fbf1dd'; c.beginPath(); c.arc(S / 2, S / 2, S / 2 - 3, 0, Math.PI * 2); c.fill();
    const rnd = seededRandom(hashText(seed));
    c.save(); c.beginPath(); c.arc(S / 2, S / 2, S / 2 - 12, 0, Math.PI * 2); c.clip();
    c.fillStyle = colour; c.fillRect(0, 0, S, S);
    for (let i = 0; i < 40; i++) { // brush strokes
      c.strokeStyle = shade(colour, (rnd() - 0.5) * 0.3); c.globalAlpha = 0.5; c.lineWidth = 4 + rnd() * 6;
      const x = rnd() * S, y = rnd() * S; c.beginPath(); c.moveTo(x, y); c.lineTo(x + 20 + rnd() * 20, y + (rnd() - 0.5) * 10); c.stroke();
    }
    c.restore(); c.globalAlpha = 1;
    c.strokeStyle = '#a8703f'; c.lineWidth = 5; c.beginPath(); c.arc(S / 2, S / 2, S / 2 - 5, 0, Math.PI * 2); c.stroke();
    c.strokeStyle = '#4a3b34'; c.lineWidth = 2; c.beginPath(); c.arc(S / 2, S / 2, S / 2 - 12, 0, Math.PI * 2); c.stroke();
    return;
  }
  c.save();
  c.shadowColor = 'rgba(60,40,30,0.28)'; c.shadowBlur = 8; c.shadowOffsetY = 4;
  roundRect(c, 8, 6, S - 16, S - 16, 30);
  const g = c.createLinearGradient(0, 6, 0, S - 10);
  g.addColorStop(0, shade(colour, 0.3)); g.addColorStop(1, shade(colour, -0.08));
  c.fillStyle = g; c.fill();
  c.restore();
  const hl = c.createRadialGradient(S * 0.35, S * 0.25, 4, S * 0.35, S * 0.25, S * 0.6);
  hl.addColorStop(0, 'rgba(255,255,255,0.45)'); hl.addColorStop(1, 'rgba(255,255,255,0)');
  roundRect(c, 8, 6, S - 16, S - 16, 30); c.fillStyle = hl; c.fill();
}

function glyphStyle(c, look, colour) {
  c.lineCap = 'round'; c.lineJoin = 'round';
  if (look === 'village') { c.strokeStyle = '#3f3531'; c.fillStyle = '#fbf1dd'; c.lineWidth = 6; }
  else { c.strokeStyle = shade(colour, -0.45); c.fillStyle = '#ffffff'; c.lineWidth = 6.5; }
}

/** Draws marks (functions over a 100 box) centred in the icon. */
function drawMarks(c, look, colour, fns) {
  c.save(); c.translate(iconSize * 0.2, iconSize * 0.17); c.scale(iconSize * 0.006, iconSize * 0.006);
  glyphStyle(c, look, colour);
  if (look !== 'village') { // a soft shadow under the white glyph
    c.save(); c.translate(0, 3); c.globalAlpha = 0.25; c.strokeStyle = shade(colour, -0.6); c.fillStyle = shade(colour, -0.6);
    for (const f of fns) f(c);
    c.restore();
  }
  for (const f of fns) f(c);
  c.restore();
}

export function kindIcon(name, look) {
  const [cv, c] = canvas(iconSize, iconSize);
  const [group, fns] = kindGlyphs[name];
  const colour = groupColours[look][group];
  tile(c, look, colour, `${look}/${name}`);
  drawMarks(c, look, colour, fns);
  return cv.toBuffer('image/png');
}

export function animalIcon(name, look) {
  const [cv, c] = canvas(iconSize, iconSize);
  const colour = name === 'turtle' ? (look === 'village' ? '#8fae84' : '#9cc59a') : (look === 'village' ? '#e8c56a' : '#f6d77e');
  tile(c, look, colour, `${look}/${name}`);
  drawMarks(c, look, colour, [name === 'turtle' ? turtle : rabbit]);
  return cv.toBuffer('image/png');
}

function turtle(c) {
  c.beginPath(); c.arc(48, 62, 30, Math.PI, 0); c.closePath(); c.fill(); c.stroke();
  line(c, 30, 48, 40, 62); line(c, 48, 34, 48, 62); line(c, 66, 48, 56, 62);
  c.beginPath(); c.ellipse(86, 56, 10, 8, 0, 0, Math.PI * 2); c.fill(); c.stroke();
  dot(c, 89, 54, 2);
  line(c, 30, 64, 28, 76); line(c, 64, 64, 66, 76);
}
function rabbit(c) {
  c.beginPath(); c.ellipse(44, 64, 28, 18, 0, 0, Math.PI * 2); c.fill(); c.stroke();
  c.beginPath(); c.arc(72, 48, 13, 0, Math.PI * 2); c.fill(); c.stroke();
  c.beginPath(); c.ellipse(68, 22, 5, 15, -0.2, 0, Math.PI * 2); c.fill(); c.stroke();
  c.beginPath(); c.ellipse(79, 24, 5, 14, 0.3, 0, Math.PI * 2); c.fill(); c.stroke();
  dot(c, 76, 46, 2.5); c.beginPath(); c.arc(16, 60, 7, 0, Math.PI * 2); c.fill(); c.stroke();
}

/**
 * Where hair behind a face may go, in head radii from the head's centre: none inside `chinGap`
 * on either side of the middle below the chin (so it never reads as a beard); a bob ends at
 * the `jaw`, long hair falls in two locks beside the face down to `longReach`.
 */
export const faceFrame = { chinGap: 0.62, jaw: 0.7, longReach: 1.45 };

/**
 * The outline of hair behind the head: a crown just wider than the head, ending at `reach`
 * below the centre. Hair that reaches below the jaw falls as two locks, one each side of the
 * face, leaving the middle under the chin clear.
 */
function backHair(c, cx, cy, r, reach) {
  const R = r * 1.15, top = cy - r * 0.05;
  c.beginPath();
  if (reach <= faceFrame.jaw) {
    const t = Math.asin(Math.min(1, (cy + r * reach - top) / R));
    c.arc(cx, top, R, t, Math.PI - t, true);
    c.closePath();
    return;
  }
  const inner = r * faceFrame.chinGap, outer = R, bottom = cy + r * reach, round = (outer - inner) / 2;
  c.moveTo(cx + inner, cy + r * 0.2);
  c.lineTo(cx + inner, bottom - round);
  c.arc(cx + (inner + outer) / 2, bottom - round, round, Math.PI, 0, true);
  c.lineTo(cx + outer, top);
  c.arc(cx, top, R, 0, Math.PI, true);
  c.lineTo(cx - outer, bottom - round);
  c.arc(cx - (inner + outer) / 2, bottom - round, round, Math.PI, 0, true);
  c.lineTo(cx - inner, cy + r * 0.2);
  c.closePath();
}

/** The layout of a face picture: centre and head radius, shared by the drawing and its checks. */
export const faceGeometry = { cx: iconSize / 2, cy: iconSize * 0.56, r: iconSize * 0.26 };

/** A character's face, drawn from the same appearance as its model. */
export function faceIcon(character, look) {
  const a = appearance(look, character);
  const [cv, c] = canvas(iconSize, iconSize);
  tile(c, look, a.staff ? a.apron : a.top, `${look}/face-${character}`);
  const S = iconSize, { cx, cy, r } = faceGeometry;
  const ink = look === 'village' ? '#3f3531' : '#3a302e';
  c.lineWidth = look === 'village' ? 3 : 0; c.strokeStyle = ink;
  const fillStroke = () => { c.fill(); if (look === 'village') c.stroke(); };
  // shoulders in the top colour (with the apron strap for staff)
  c.fillStyle = a.staff ? a.top : shade(a.top, -0.05);
  c.beginPath(); c.ellipse(cx, S * 0.98, r * 1.5, r * 0.75, 0, Math.PI, 0); fillStroke();
  if (a.staff) { c.fillStyle = a.apron; c.fillRect(cx - r * 0.6, S * 0.86, r * 1.2, S * 0.14); }
  // hair behind the head: it frames the face from the sides and never shows under the chin
  c.fillStyle = a.hairColour;
  if (a.hair === 'long') { backHair(c, cx, cy, r, faceFrame.longReach); fillStroke(); }
  if (a.hair === 'bob' || a.hair === 'curls') { backHair(c, cx, cy, r, faceFrame.jaw); fillStroke(); }
  if (a.hair === 'ponytail') { c.beginPath(); c.ellipse(cx + r * 1.0, cy + r * 0.2, r * 0.3, r * 0.7, -0.3, 0, Math.PI * 2); fillStroke(); }
  if (a.hair === 'bun') { c.beginPath(); c.arc(cx, cy - r * 1.05, r * 0.38, 0, Math.PI * 2); fillStroke(); }
  // head and ears
  c.fillStyle = a.skin;
  for (const s of [-1, 1]) { c.beginPath(); c.arc(cx + s * r * 0.98, cy + r * 0.05, r * 0.2, 0, Math.PI * 2); fillStroke(); }
  c.beginPath(); c.arc(cx, cy, r, 0, Math.PI * 2); fillStroke();
  // hair on top
  c.fillStyle = a.hair === 'beanie' ? a.hairColour : a.hairColour;
  c.beginPath();
  if (a.hair === 'beanie') { c.arc(cx, cy - r * 0.1, r * 1.06, Math.PI, 0); c.closePath(); fillStroke(); c.fillStyle = '#fbf1e1'; c.fillRect(cx - r * 1.06, cy - r * 0.22, r * 2.12, r * 0.22); dot(c, cx, cy - r * 1.2, r * 0.22); }
  else if (a.hair === 'curls') { for (let i = 0; i < 7; i++) { const ang = Math.PI + (i / 6) * Math.PI; c.beginPath(); c.arc(cx + Math.cos(ang) * r * 0.85, cy + Math.sin(ang) * r * 0.8, r * 0.32, 0, Math.PI * 2); fillStroke(); } }
  else if (a.hair === 'quiff') { c.ellipse(cx, cy - r * 0.55, r * 1.0, r * 0.55, 0, Math.PI, 0); c.fill(); c.beginPath(); c.ellipse(cx + r * 0.2, cy - r * 0.95, r * 0.5, r * 0.28, 0.2, 0, Math.PI * 2); fillStroke(); }
  else if (a.hair === 'grey') { c.ellipse(cx, cy - r * 0.45, r * 1.0, r * 0.5, 0, Math.PI, 0); fillStroke(); }
  else { c.ellipse(cx, cy - r * 0.4, r * 1.04, r * 0.7, 0, Math.PI, 0); c.closePath(); fillStroke(); }
  if (a.beard) { c.fillStyle = a.hairColour; c.beginPath(); c.ellipse(cx, cy + r * 0.55, r * 0.72, r * 0.45, 0, 0, Math.PI); fillStroke(); }
  // eyes, cheeks, smile, glasses
  c.fillStyle = ink;
  for (const s of [-1, 1]) { c.beginPath(); c.ellipse(cx + s * r * 0.36, cy + r * 0.05, r * 0.09, r * 0.13, 0, 0, Math.PI * 2); c.fill(); }
  c.fillStyle = 'rgba(240,120,110,0.45)';
  for (const s of [-1, 1]) { c.beginPath(); c.ellipse(cx + s * r * 0.58, cy + r * 0.35, r * 0.16, r * 0.1, 0, 0, Math.PI * 2); c.fill(); }
  c.strokeStyle = ink; c.lineWidth = 3; c.lineCap = 'round';
  c.beginPath(); c.arc(cx, cy + r * 0.3, r * 0.22, 0.2 * Math.PI, 0.8 * Math.PI); c.stroke();
  if (a.glasses) { c.lineWidth = 2.5; for (const s of [-1, 1]) { c.beginPath(); c.arc(cx + s * r * 0.36, cy + r * 0.05, r * 0.22, 0, Math.PI * 2); c.stroke(); } line(c, cx - r * 0.14, cy + r * 0.02, cx + r * 0.14, cy + r * 0.02); }
  return cv.toBuffer('image/png');
}

/** The application's own picture: a little shop front with an awning on a teal tile. */
export function appIcon() {
  const S = 256;
  const [cv, c] = canvas(S, S);
  roundRect(c, 8, 8, S - 16, S - 16, 56);
  const g = c.createLinearGradient(0, 0, 0, S); g.addColorStop(0, '#7cc7bf'); g.addColorStop(1, '#3f8f8a');
  c.fillStyle = g; c.fill();
  c.fillStyle = '#fbf1e1'; roundRect(c, 56, 100, 144, 110, 14); c.fill();
  for (let i = 0; i < 6; i++) { c.fillStyle = i % 2 ? '#fbf1e1' : '#e5806a'; c.beginPath(); c.moveTo(44 + i * 28, 74); c.lineTo(72 + i * 28, 74); c.lineTo(72 + i * 28, 112); c.arc(58 + i * 28, 112, 14, 0, Math.PI); c.closePath(); c.fill(); }
  c.fillStyle = '#e5806a'; roundRect(c, 40, 60, 176, 18, 9); c.fill();
  c.fillStyle = '#f2c45a'; roundRect(c, 80, 140, 40, 70, 8); c.fill();
  c.fillStyle = '#4a3f3c'; dot(c, 112, 176, 4);
  c.fillStyle = '#cfe6ee'; roundRect(c, 134, 140, 50, 40, 8); c.fill();
  c.fillStyle = '#f0a3ad'; dot(c, 159, 166, 9);
  return cv.toBuffer('image/png');
}

export function updateIcon() {
  const S = 128;
  const [cv, c] = canvas(S, S);
  c.fillStyle = '#5fb3ab'; dot(c, 64, 64, 58);
  c.strokeStyle = '#ffffff'; c.lineWidth = 11; c.lineCap = 'round'; c.lineJoin = 'round';
  line(c, 64, 30, 64, 82); line(c, 42, 62, 64, 84); line(c, 86, 62, 64, 84); line(c, 38, 98, 90, 98);
  c.fillStyle = '#f2c45a'; c.save(); c.translate(100, 26); c.scale(0.3, 0.3); c.translate(-50, -52); c.strokeStyle = '#ffffff'; c.lineWidth = 6; marks.star(c); c.restore();
  return cv.toBuffer('image/png');
}

export const coinSvg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
<circle cx="32" cy="34" r="26" fill="#c98f2e"/>
<circle cx="32" cy="31" r="26" fill="#f2c45a"/>
<circle cx="32" cy="31" r="19" fill="none" stroke="#d9a032" stroke-width="3"/>
<path d="M32 19.5l3.4 6.9 7.6 1.1-5.5 5.4 1.3 7.6-6.8-3.6-6.8 3.6 1.3-7.6-5.5-5.4 7.6-1.1z" fill="#fff6dc"/>
<ellipse cx="23" cy="18" rx="7" ry="3.5" fill="#fff" opacity="0.45" transform="rotate(-30 23 18)"/>
</svg>
`;
