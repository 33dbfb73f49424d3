// Look previews and the welcome poster drawn from the real models of each look: a corner of
// the shop with its furniture, the cat and a few shoppers, rendered by the software renderer.
import { createCanvas } from '@napi-rs/canvas';
import { Builder } from '../geometry/builder.mjs';
import { palette } from '../models/palette.mjs';
import { recipes, typePieceHeight } from '../models/build.mjs';
import { buildTypePiece } from '../models/types.mjs';
import { buildCharacter } from '../models/characters.mjs';
import { propTable } from '../manifest.mjs';
import { prepare, render } from './render.mjs';

const cache = new Map();
function model(look, name) {
  const key = `${look}/${name}`;
  if (!cache.has(key)) {
    let b;
    if (name.startsWith('person:')) b = buildCharacter(look, name.slice(7), { armsDown: true }).builder;
    else if (name.startsWith('type:')) {
      const [, type, piece] = name.split(':');
      const h = typePieceHeight(look, type, piece);
      b = new Builder(); buildTypePiece(b, palette(look), type, piece, h); b.normalise(h, 0);
    }
    else { b = new Builder(); const [h] = propTable[look][name]; recipes[name](b, palette(look), h); b.normalise(h, 0); }
    cache.set(key, prepare(b, look, key));
  }
  return cache.get(key);
}

function room(look) {
  const key = `${look}/room`;
  if (cache.has(key)) return cache.get(key);
  const p = palette(look), b = new Builder();
  const W = 8, D = 7;
  const tile = p.v ? ['#c9a57a/wood', '#bb966c/wood'] : ['#f3dcc2', '#ecd2b6'];
  for (let i = 0; i < W; i++) for (let j = 0; j < D; j++) b.box(1, 0.1, 1, tile[(i + j) % 2], { at: [i + 0.5, -0.05, j + 0.5] }, 0.01);
  const wall = p.v ? p.plaster : '#f4e6d4', trim = p.v ? p.woodDark : '#e5806a';
  b.box(W + 0.2, 3, 0.2, wall, { at: [W / 2, 1.5, -0.1] }, 0.02);
  b.box(0.2, 3, D, wall, { at: [-0.1, 1.5, D / 2] }, 0.02);
  b.box(W + 0.2, 0.2, 0.24, trim, { at: [W / 2, 0.1, -0.08] }, 0.02);
  b.box(0.24, 0.2, D, trim, { at: [-0.08, 0.1, D / 2] }, 0.02);
  if (p.v) {
    for (let x = 0; x <= W; x += 2) b.box(0.16, 3, 0.06, p.woodDark, { at: [x, 1.5, 0.02] }, 0.01);
    b.box(W, 0.12, 0.06, p.woodDark, { at: [W / 2, 0.95, 0.02] }, 0.01);
  }
  b.box(0.06, 1.4, 2.4, p.v ? '#cfe3e6/glass' : '#e4f2f4', { at: [0.02, 1.6, 4.6] }, 0.01);
  const out = prepare(b, look, key);
  cache.set(key, out);
  return out;
}

const furniture = [
  ['shelves', [3.1, 0, 0.45], 0], ['rack', [1.4, 0, 3.2], Math.PI / 2], ['counter', [6.2, 0, 2.2], -0.2],
  ['table', [3.6, 0, 4.0], 0], ['plant', [0.6, 0, 0.6], 0], ['mirror', [5.6, 0, 0.4], 0], ['cat', [4.9, 0, 5.6], 0.7],
  ['person:staff', [6.6, 0, 1.2], 0.3], ['basket-full', [3.0, 0, 5.9], 0.3],
];
const standing = [['person:shopper', [2.6, 0, 2.6], 0.6], ['person:s3', [4.8, 0, 3.4], -0.8], ['person:s6', [2.2, 0, 5.4], 2.2]];
/** Shoppers walking loops for the video: centre, radii, phase offset. */
const walkers = [['person:shopper', [3.6, 4.0], [1.6, 1.3], 0], ['person:s3', [3.6, 4.0], [1.6, 1.3], Math.PI], ['person:s6', [2.6, 2.0], [0.9, 0.6], 1.5]];

const sky = (look) => (look === 'village' ? [[214, 226, 206], [196, 212, 188]] : [[247, 233, 220], [239, 217, 198]]);
const viewOf = (look, w, h, k) => ({ w: w * k, h: h * k, centre: [3.8, 0.9, 3.4], zoom: (62 * w / 640) * k, azimuth: Math.PI / 4, elevation: 0.58, sky: sky(look) });

function place(look, list) { return list.map(([name, at, yaw]) => ({ model: model(look, name), at, yaw })); }

function downscale(rgba, w, h, k) {
  const big = createCanvas(w * k, h * k);
  const bc = big.getContext('2d');
  const img = bc.createImageData(w * k, h * k); img.data.set(rgba); bc.putImageData(img, 0, 0);
  const cv = createCanvas(w, h);
  const c = cv.getContext('2d');
  c.imageSmoothingQuality = 'high';
  c.drawImage(big, 0, 0, w, h);
  return cv;
}

/** A picture of the look: the shop corner with shoppers, supersampled twice and scaled down. */
export function lookRender(look, w = 640, h = 400) {
  const k = 2;
  const items = [{ model: room(look), at: [0, 0, 0] }, ...place(look, furniture), ...place(look, standing)];
  return downscale(render(items, viewOf(look, w, h, k)).rgba, w, h, k);
}

/**
 * Frames of a looping walk through the shop: yields raw RGBA buffers. k is the supersampling:
 * the video is drawn at 1 (it is compressed anyway), the poster at 2.
 */
export function* walkFrames(look, w, h, frames, k = 1) {
  const view = viewOf(look, w, h, k);
  const base = render([{ model: room(look), at: [0, 0, 0] }, ...place(look, furniture)], view);
  for (let f = 0; f < frames; f++) {
    const ph = (f / frames) * Math.PI * 2;
    const items = walkers.map(([name, c, r, off], i) => {
      const a = (i === 2 ? -ph : ph) + off;
      const x = c[0] + Math.cos(a) * r[0], z = c[1] + Math.sin(a) * r[1];
      const dx = -Math.sin(a) * r[0] * (i === 2 ? -1 : 1), dz = Math.cos(a) * r[1] * (i === 2 ? -1 : 1);
      return { model: model(look, name), at: [x, Math.abs(Math.sin(ph * 6 + i)) * 0.03, z], yaw: Math.atan2(dx, dz) };
    });
    const { rgba } = render(items, view, base);
    if (k === 1) { yield Buffer.from(rgba.buffer); continue; }
    const out = downscale(rgba, w, h, k);
    yield Buffer.from(out.getContext('2d').getImageData(0, 0, w, h).data.buffer);
  }
}

function ground(look, w, d, colour) {
  const key = `${look}/ground/${w}x${d}/${colour}`;
  if (!cache.has(key)) { const b = new Builder(); b.box(w, 0.1, d, colour, { at: [0, -0.05, 0] }, 0.01); cache.set(key, prepare(b, look, key)); }
  return cache.get(key);
}

/** The street: a row of the look's houses with lamps, trees and a bench, rendered. */
export function streetRender(look, w = 640, h = 400) {
  const v = look === 'village', k = 2;
  const house = (n) => (v ? `house-${n}-hd` : `street-house-${n}-hd`);
  const items = [
    { model: ground(look, 44, 20, v ? '#b8a080/stone' : '#ddd2c8'), at: [6, 0, 4] },
    { model: ground(look, 44, 3, v ? '#8a7a6a/stone' : '#c9beb4'), at: [6, 0.001, 7] },
  ];
  // houses are fitted to one tile high; the town draws them about four tiles high
  [1, 2, 3, 4, 5].forEach((n, i) => items.push({ model: model(look, house(n)), at: [i * 3.2, 0, 0], yaw: 0, scale: 4 }));
  for (let i = 0; i < 4; i++) items.push({ model: model(look, v ? 'lamp' : 'street-lamp'), at: [1.6 + i * 3.2, 0, 3.2], yaw: 0, scale: 0.8 });
  items.push({ model: model(look, v ? 'tree' : 'street-tree'), at: [-2.2, 0, 2.6], yaw: 1.3, scale: 0.76 });
  items.push({ model: model(look, v ? 'bench' : 'street-bench'), at: [4.8, 0, 3.3], yaw: 0, scale: 1.08 });
  items.push({ model: model(look, 'person:s2'), at: [7.6, 0, 4.2], yaw: -0.5 });
  items.push({ model: model(look, 'person:s5'), at: [2.6, 0, 4.6], yaw: 0.4 });
  const sky = v ? [[198, 222, 232], [220, 232, 214]] : [[230, 240, 244], [244, 234, 222]];
  const view = { w: w * k, h: h * k, centre: [6.4, 1.8, 2.2], zoom: 38 * k, azimuth: 0.5, elevation: 0.36, sky };
  return downscale(render(items, view).rgba, w, h, k);
}

/** A store type's corner of the shop: its bay, fixture and hero (fashion: shelves, rack, mannequin). */
export function storeTypeRender(type, w = 480, h = 320) {
  const look = 'soft-clay', k = 2;
  const fashion = type === 'fashion';
  const items = [
    { model: ground(look, 16, 12, '#f3dcc2'), at: [2.5, 0, 4] },
    { model: wallFor(look, type), at: [2.5, 0, -0.1] },
    { model: model(look, fashion ? 'shelves' : `type:${type}:bay`), at: [2.5, 0, 0.4], yaw: 0 },
    { model: model(look, fashion ? 'rack' : `type:${type}:fixture`), at: [0.9, 0, 2.4], yaw: 0.5 },
    ...(fashion ? [{ model: model(look, 'mannequin'), at: [4.1, 0, 2.2], yaw: -0.4 }]
      : [{ model: stand(look), at: [4.1, 0, 2.2] }, { model: model(look, `type:${type}:hero`), at: [4.1, 0.74, 2.2], yaw: -0.4, scale: heroScale(model(look, `type:${type}:hero`)) }]),
    { model: model(look, 'person:s2'), at: [2.6, 0, 3.2], yaw: 2.6 },
  ];
  const view = { w: w * k, h: h * k, centre: [2.5, 0.85, 1.7], zoom: 76 * k * (w / 480), azimuth: 0.42, elevation: 0.45, sky: [[247, 233, 220], [239, 217, 198]] };
  return downscale(render(items, view).rgba, w, h, k);
}

const typeWalls = {
  fashion: '#f6d3d8', beauty: '#f9dde2', home: '#dcead7', electronics: '#dbe6f3', food: '#f8dcc2', auto: '#e3dfdb',
  music: '#e6dcf2', crafts: '#f8ecc4', jewellery: '#d9e2ef', sports: '#d8e9d2', pets: '#f1e0d0', toys: '#f6d6cc', general: '#eee3d3',
};
function wallFor(look, type) {
  const key = `${look}/wall/${type}`;
  if (!cache.has(key)) {
    const b = new Builder();
    b.box(9, 3, 0.2, typeWalls[type] ?? '#eee3d3', { at: [0, 1.5, 0] }, 0.02);
    b.box(9, 0.2, 0.26, '#e5806a', { at: [0, 0.1, 0.04] }, 0.02);
    cache.set(key, prepare(b, look, key));
  }
  return cache.get(key);
}

/** The round stand the shop puts a store type's hero on. */
function stand(look) {
  const key = `${look}/stand`;
  if (!cache.has(key)) {
    const b = new Builder();
    b.hardCyl(0.82, 0.78, 0.12, '#c98f72', {}, 40);
    b.hardCyl(0.66, 0.62, 0.52, '#f3dcc2', { at: [0, 0.12, 0] }, 40);
    b.hardCyl(0.7, 0.7, 0.1, '#e3a988', { at: [0, 0.64, 0] }, 40);
    cache.set(key, prepare(b, look, key));
  }
  return cache.get(key);
}

/** As the shop sizes a hero on its stand: about 0.9 high, at most 88 % of the top's width. */
function heroScale(m) {
  let side = 0;
  for (let i = 0; i < m.pos.length; i += 3) side = Math.max(side, Math.abs(m.pos[i]) * 2, Math.abs(m.pos[i + 2]) * 2);
  return Math.min(0.9 / 0.72, (1.4 * 0.88) / side);
}
