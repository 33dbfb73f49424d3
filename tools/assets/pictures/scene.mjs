// A little painted shop seen at an angle, with shoppers walking loops: the look previews,
// the street previews, the welcome poster and the frames of the welcome video.
import { canvas, roundRect } from './canvas.mjs';
import { dot } from './glyphs.mjs';
import { shade } from '../paint/colour.mjs';

const looks = {
  'soft-clay': { bg: ['#f7e9dc', '#efd9c6'], floor: '#f3dcc2', wallL: '#f4e6d4', wallR: '#ead2bf', trim: '#e5806a', wood: '#d9a77c', accent: '#5fb3ab', ink: '#4a3f3c' },
  village: { bg: ['#dfe9d6', '#c9d8be'], floor: '#d8bf98', wallL: '#f2e4c8', wallR: '#e6d3b0', trim: '#7d5538', wood: '#b5835a', accent: '#4c857d', ink: '#3f3531' },
};
const people = ['#e5806a', '#5fb3ab', '#f2c45a', '#b9a2d8', '#8fb6e0', '#f0a3ad'];

// isometric projection of shop coordinates (x right, z towards us, y up) onto the canvas
function iso(W, H, k) {
  return (x, y, z) => [W * 0.5 + (x - z) * k * 0.87, H * 0.3 + (x + z) * k * 0.5 - y * k];
}

function poly(c, pts) { c.beginPath(); pts.forEach(([x, y]) => c.lineTo(x, y)); c.closePath(); }

/** Draws the shop at time t (seconds; everything loops every `period` seconds). */
export function drawShop(c, W, H, look, t = 0, period = 4) {
  const L = looks[look];
  const g = c.createLinearGradient(0, 0, 0, H); g.addColorStop(0, L.bg[0]); g.addColorStop(1, L.bg[1]);
  c.fillStyle = g; c.fillRect(0, 0, W, H);
  const k = Math.min(W, H * 1.6) / 16;
  const P = iso(W, H, k);
  const D = 8;
  // floor, walls
  c.fillStyle = L.floor; poly(c, [P(0, 0, 0), P(D, 0, 0), P(D, 0, D), P(0, 0, D)]); c.fill();
  c.strokeStyle = shade(L.floor, -0.08); c.lineWidth = 1;
  for (let i = 1; i < D; i++) { c.beginPath(); c.moveTo(...P(i, 0, 0)); c.lineTo(...P(i, 0, D)); c.stroke(); c.beginPath(); c.moveTo(...P(0, 0, i)); c.lineTo(...P(D, 0, i)); c.stroke(); }
  c.fillStyle = L.wallL; poly(c, [P(0, 0, 0), P(0, 3, 0), P(0, 3, D), P(0, 0, D)]); c.fill();
  c.fillStyle = L.wallR; poly(c, [P(0, 0, 0), P(D, 0, 0), P(D, 3, 0), P(0, 3, 0)]); c.fill();
  c.fillStyle = L.trim; poly(c, [P(0, 0, 0), P(D, 0, 0), P(D, 0.25, 0), P(0, 0.25, 0)]); c.fill();
  poly(c, [P(0, 0, 0), P(0, 0.25, 0), P(0, 0.25, D), P(0, 0, D)]); c.fill();
  // window on the left wall, shelves on the back wall
  c.fillStyle = '#e4f2f4'; poly(c, [P(0, 0.9, 4.5), P(0, 2.4, 4.5), P(0, 2.4, 7.2), P(0, 0.9, 7.2)]); c.fill();
  c.fillStyle = L.wood;
  for (const y of [0.6, 1.2, 1.8]) { poly(c, [P(1, y, 0), P(4.5, y, 0), P(4.5, y + 0.08, 0.5), P(1, y + 0.08, 0.5)]); c.fill(); }
  for (let i = 0; i < 9; i++) { c.fillStyle = people[i % 6]; const [x, y] = P(1.3 + (i % 3) * 1.1, 0.75 + Math.floor(i / 3) * 0.6, 0.2); roundRect(c, x - 10, y - 14, 20, 14, 4); c.fill(); }
  // a counter and a rack
  block(c, P, [5.5, 0, 1.2], [2, 1, 0.7], L.accent);
  block(c, P, [1.5, 0, 4], [2, 0.1, 0.5], L.wood);
  for (let i = 0; i < 5; i++) { c.fillStyle = people[(i + 2) % 6]; const [x, y] = P(1.7 + i * 0.4, 1.3, 4.25); roundRect(c, x - 7, y, 14, 30, 5); c.fill(); }
  c.strokeStyle = L.ink; c.lineWidth = 3; c.beginPath(); c.moveTo(...P(1.5, 1.5, 4.25)); c.lineTo(...P(3.5, 1.5, 4.25)); c.stroke();
  // shoppers on loops; the loop closes exactly after one period
  const ph = (t / period) * Math.PI * 2;
  const walkers = [[3.5, 5, 2.2, 1.2, 0], [5.5, 4.5, 1.3, 2, 2], [2.5, 2.5, 1, 0.8, 4], [6, 6.5, 1.2, 0.9, 1]];
  walkers.forEach(([cx, cz, rx, rz, off], i) => {
    const a = ph * (i % 2 ? 1 : -1) + off;
    const x = cx + Math.cos(a) * rx, z = cz + Math.sin(a) * rz;
    figure(c, P, x, z, people[i], Math.abs(Math.sin(ph * 4 + i)) * 0.06, look);
  });
}

function block(c, P, [x, y, z], [w, h, d], col) {
  c.fillStyle = shade(col, -0.12); poly(c, [P(x + w, y, z), P(x + w, y + h, z), P(x + w, y + h, z + d), P(x + w, y, z + d)]); c.fill();
  c.fillStyle = shade(col, -0.04); poly(c, [P(x, y, z + d), P(x + w, y, z + d), P(x + w, y + h, z + d), P(x, y + h, z + d)]); c.fill();
  c.fillStyle = shade(col, 0.15); poly(c, [P(x, y + h, z), P(x + w, y + h, z), P(x + w, y + h, z + d), P(x, y + h, z + d)]); c.fill();
}

function figure(c, P, x, z, col, bob, look) {
  const [sx, sy] = P(x, 0, z);
  const s = Math.abs(P(0, 1, 0)[1] - P(0, 0, 0)[1]);
  c.fillStyle = 'rgba(60,40,30,0.18)'; c.beginPath(); c.ellipse(sx, sy, s * 0.28, s * 0.12, 0, 0, Math.PI * 2); c.fill();
  const top = sy - s * (1.3 + bob);
  c.fillStyle = col; roundRect(c, sx - s * 0.2, top + s * 0.38, s * 0.4, s * 0.55, s * 0.14); c.fill();
  c.fillStyle = '#4a3f3c'; roundRect(c, sx - s * 0.16, top + s * 0.85, s * 0.13, s * 0.42, s * 0.05); c.fill(); roundRect(c, sx + s * 0.03, top + s * 0.85, s * 0.13, s * 0.42, s * 0.05); c.fill();
  c.fillStyle = '#f2c7a5'; dot(c, sx, top + s * 0.2, s * 0.2);
  c.fillStyle = look === 'village' ? '#6b4330' : '#5a3a28'; c.beginPath(); c.arc(sx, top + s * 0.16, s * 0.21, Math.PI, 0); c.fill();
}

/** A row of shop fronts along a street: the street preview of the store drawer. */
export function drawStreet(c, W, H, look) {
  const L = looks[look];
  const g = c.createLinearGradient(0, 0, 0, H); g.addColorStop(0, look === 'village' ? '#cfe3ea' : '#e8f1f4'); g.addColorStop(1, L.bg[1]);
  c.fillStyle = g; c.fillRect(0, 0, W, H);
  c.fillStyle = look === 'village' ? '#b8a080' : '#ddd2c8'; c.fillRect(0, H * 0.78, W, H * 0.22);
  const fronts = [['#eeaa8a', '#86ad84'], ['#5c9a98', '#ead6b2'], ['#b59ad2', '#efd679'], ['#e5806a', '#9cc8e8'], ['#abcbaa', '#c47a5c']];
  const fw = W / 5.4;
  fronts.forEach(([base, dark], i) => {
    const x = fw * 0.2 + i * fw * 1.02, top = H * (0.3 + (i % 2) * 0.05), w = fw * 0.94;
    c.fillStyle = base; roundRect(c, x, top, w, H * 0.78 - top, 10); c.fill();
    c.fillStyle = dark; c.beginPath(); c.moveTo(x - 6, top + 4); c.lineTo(x + w / 2, top - H * 0.1); c.lineTo(x + w + 6, top + 4); c.closePath(); c.fill();
    c.fillStyle = '#fbf1e1'; roundRect(c, x + w * 0.12, top + H * 0.06, w * 0.76, H * 0.07, 6); c.fill();
    c.fillStyle = '#ffe6a8'; roundRect(c, x + w * 0.1, H * 0.52, w * 0.45, H * 0.2, 6); c.fill();
    c.fillStyle = shade(dark, -0.2); roundRect(c, x + w * 0.62, H * 0.5, w * 0.26, H * 0.28, 6); c.fill();
    for (let s = 0; s < 6; s++) { c.fillStyle = s % 2 ? '#fffaf2' : dark; c.fillRect(x + (w / 6) * s, H * 0.44, w / 6, H * 0.05); }
  });
}

export function lookPreview(look) { const [cv, c] = canvas(640, 400); drawShop(c, 640, 400, look, 0.6); return cv.toBuffer('image/jpeg', 86); }
export function streetPreview(look) { const [cv, c] = canvas(640, 400); drawStreet(c, 640, 400, look); return cv.toBuffer('image/jpeg', 86); }

export const videoSize = { w: 640, h: 400, fps: 20, seconds: 4 };
export function posterPicture() { const { w, h } = videoSize; const [cv, c] = canvas(w, h); drawShop(c, w, h, 'soft-clay', 0); return cv.toBuffer('image/jpeg', 86); }

/** Raw RGBA frames of the welcome video; the last frame leads straight back into the first. */
export function* videoFrames() {
  const { w, h, fps, seconds } = videoSize;
  const [cv, c] = canvas(w, h);
  for (let f = 0; f < fps * seconds; f++) {
    drawShop(c, w, h, 'soft-clay', f / fps, seconds);
    yield Buffer.from(c.getImageData(0, 0, w, h).data.buffer);
  }
}
