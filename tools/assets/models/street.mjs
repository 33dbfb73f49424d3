// The street and the town: houses (plain and detailed), lamps, trees, benches, post boxes,
// boards, a plot and a bicycle. The town's village houses paint their panes dark, even grey;
// houses that stand on the street of shops paint them for the street's own window rules:
// deep and saturated in the village look, warm and bright in soft clay. Either way only
// upright panes match, so the page can light them at night. Lamp glass is light and sits at
// the top of the lamp.
import { bench, lantern, bush, pot, circleOutline } from './parts.mjs';

const houseStyles = [
  { w: 3.0, d: 2.6, floors: 2, wall: ['#f4e6d4', '#f2e4c8/plaster'], roof: ['#c9705a', '#a9503c/roof'], accent: ['#5fb3ab', '#4c857d'], hip: false },
  { w: 2.6, d: 2.4, floors: 3, wall: ['#f6d9c8', '#efd6b8/plaster'], roof: ['#7e9fc4', '#55708f/roof'], accent: ['#e5806a', '#c9573f'], hip: true },
  { w: 3.4, d: 2.6, floors: 2, wall: ['#e3efe0', '#e8dcc0/plaster'], roof: ['#b98a6a', '#8a5a3a/roof'], accent: ['#eeae4a', '#d9aa4a'], hip: false },
  { w: 2.4, d: 2.4, floors: 2, wall: ['#f3e2ef', '#f4e9d8/plaster'], roof: ['#c9705a', '#b5603f/roof'], accent: ['#8fb6e0', '#6f94bf'], hip: true },
  { w: 3.2, d: 2.8, floors: 3, wall: ['#fbeed2', '#ead2ac/plaster'], roof: ['#9aa58c', '#6f7f5a/roof'], accent: ['#b9a2d8', '#9d86bd'], hip: false },
  { w: 2.8, d: 2.5, floors: 2, wall: ['#dcecf3', '#f0e0c4/plaster'], roof: ['#d9896a', '#9c4a3a/roof'], accent: ['#9cc59a', '#8fae84'], hip: false },
];

/** Panes the street lights at night: the village's dark rule, soft clay's bright rule. */
export const streetPanes = { village: '#1f3d6b/pane', 'soft-clay': '#fcc98a' };

/** A house facing +z with windows on its front (+z) and right (+x) sides. */
export function house(b, p, n, hd) {
  const s = houseStyles[(n - 1) % houseStyles.length];
  const li = p.v ? 1 : 0;
  const wall = s.wall[li], roof = s.roof[li], accent = p.v ? `${s.accent[1]}/paint` : s.accent[0];
  const fh = 1.1, H = s.floors * fh + 0.2;
  // village plain houses stand in the town; the rest are the street's
  const pane = p.v && !hd ? p.pane : streetPanes[p.look];
  b.box(s.w, H, s.d, wall, { at: [0, H / 2, 0] }, p.v ? 0.04 : 0.14);
  b.box(s.w + 0.1, 0.24, s.d + 0.1, p.v ? '#b8a080/stone' : '#e6d3c0', { at: [0, 0.12, 0] }, 0.04);
  if (p.v) { // timber framing
    for (let f = 1; f < s.floors; f++) b.box(s.w + 0.04, 0.1, s.d + 0.04, p.woodDark, { at: [0, f * fh + 0.2, 0] }, 0.02);
    for (const sx of [-1, 1]) for (const sz of [-1, 1]) b.box(0.12, H, 0.12, p.woodDark, { at: [sx * (s.w / 2 - 0.02), H / 2, sz * (s.d / 2 - 0.02)] }, 0.02);
  }
  // roof: a gable prism (or a hipped pyramid) overhanging the walls
  const rh = 1.0 + s.w * 0.12;
  if (s.hip) {
    b.group({ at: [0, H, 0], scale: [(s.w / 2 + 0.25) * 1.414, rh, (s.d / 2 + 0.25) * 1.414] }, () => b.lathe([[0, 0], [1, 0], [1, 0], [0, 1]], roof, { rot: [0, Math.PI / 4, 0] }, 4));
  } else {
    b.shape([[-s.w / 2 - 0.25, 0], [s.w / 2 + 0.25, 0], [0, rh]], s.d + 0.35, roof, { at: [0, H, 0] }, 0.04);
    b.shape([[-s.w / 2 + 0.05, 0], [s.w / 2 - 0.05, 0], [0, rh - 0.2]], s.d + 0.02, wall, { at: [0, H - 0.01, 0] });
  }
  if (hd || n % 2) b.box(0.35, 0.9, 0.35, p.v ? p.brick : '#d98c70', { at: [s.w * 0.22, H + rh * 0.55, -s.d * 0.15] }, 0.05);
  // door and windows on the front; windows on the right side
  b.box(0.62, 1.0, 0.08, accent, { at: [-s.w * 0.25, 0.74, s.d / 2 + 0.02] }, 0.04);
  b.ball(0.035, 0.035, 0.035, p.gold, { at: [-s.w * 0.25 + 0.2, 0.72, s.d / 2 + 0.07] }, 8);
  b.box(0.8, 0.08, 0.3, p.v ? '#b8a080/stone' : '#e6d3c0', { at: [-s.w * 0.25, 0.28, s.d / 2 + 0.14] }, 0.02);
  const windowAt = (x, y, side) => {
    const rot = side === 'front' ? [0, 0, 0] : [0, Math.PI / 2, 0];
    const place = (dx, dy, dz) => (side === 'front' ? [x + dx, y + dy, s.d / 2 + dz] : [s.w / 2 + dz, y + dy, x - dx]);
    b.box(0.62, 0.74, 0.06, p.v ? p.woodDark : p.white, { at: place(0, 0, 0.01), rot }, 0.02);
    b.box(0.5, 0.62, 0.02, pane, { at: place(0, 0, 0.045), rot }, 0.004);
    b.box(0.04, 0.62, 0.03, p.v ? p.woodDark : p.white, { at: place(0, 0, 0.05), rot }, 0.008);
    b.box(0.5, 0.04, 0.03, p.v ? p.woodDark : p.white, { at: place(0, 0.02, 0.05), rot }, 0.008);
    b.box(0.7, 0.06, 0.14, p.v ? p.woodDark : p.white, { at: place(0, -0.4, 0.06), rot }, 0.02);
    if (hd) {
      for (const sx of [-1, 1]) b.box(0.22, 0.74, 0.04, accent, { at: place(sx * 0.44, 0, 0.03), rot }, 0.015);
      b.box(0.6, 0.12, 0.14, p.v ? p.wood : '#e0896a', { at: place(0, -0.5, 0.1), rot }, 0.02);
      for (let i = 0; i < 4; i++) b.ball(0.06, 0.05, 0.05, [p.red, p.yellow, p.rose, p.white][i], { at: place(-0.2 + i * 0.13, -0.4, 0.12), rot }, 8);
    }
  };
  windowAt(s.w * 0.22, 0.85, 'front');
  for (let f = 1; f < s.floors; f++) {
    windowAt(-s.w * 0.25, 0.85 + f * fh, 'front');
    windowAt(s.w * 0.22, 0.85 + f * fh, 'front');
  }
  for (let f = 0; f < s.floors; f++) windowAt(0, 0.85 + f * fh, 'side');
  if (hd) { // an awning over the door and a hanging sign
    b.box(0.9, 0.06, 0.45, accent, { at: [-s.w * 0.25, 1.36, s.d / 2 + 0.2], rot: [0.35, 0, 0] }, 0.02);
    b.rod([[-s.w / 2, 1.7, s.d / 2 + 0.05], [-s.w / 2 - 0.4, 1.7, s.d / 2 + 0.05]], 0.02, p.lampPost);
    b.box(0.34, 0.26, 0.04, p.v ? p.cream : p.white, { at: [-s.w / 2 - 0.3, 1.5, s.d / 2 + 0.05], rot: [0, Math.PI / 2, 0] }, 0.02);
  }
}

export const streetRecipes = {
  lamp(b, p, h) { lampPost(b, p, h, true); },
  'street-lamp'(b, p, h) { lampPost(b, p, h, false); },
  tree(b, p, h) { tree(b, p, h); },
  'street-tree'(b, p, h) { tree(b, p, h); },
  bench(b, p, h) { bench(b, p, 1.6, 0.46, p.wood, p.lampPost, true); },
  'street-bench'(b, p, h) { bench(b, p, 1.6, 0.46, p.v ? p.wood : p.teal, p.dark, true); },
  postbox(b, p, h) { postbox(b, p, h); },
  'street-postbox'(b, p, h) { postbox(b, p, h); },
  board(b, p, h) { aBoard(b, p, h); },
  'street-board'(b, p, h) { aBoard(b, p, h); },
  'street-plot'(b, p, h) {
    b.box(2.6, 0.08, 2.0, p.v ? '#a08a6a/stone' : '#d8c7b0', { at: [0, 0.04, 0] }, 0.03);
    b.box(2.4, 0.04, 1.8, p.v ? '#7f9a5a/leaf' : '#b5d3a0', { at: [0, 0.09, 0] }, 0.02);
    for (let i = 0; i <= 12; i++) for (const s of [-1, 1]) b.box(0.06, h - 0.08, 0.04, p.white, { at: [-1.25 + i * (2.5 / 12), (h - 0.08) / 2 + 0.08, s * 0.95] }, 0.015);
    for (const s of [-1, 1]) b.box(2.56, 0.05, 0.03, p.white, { at: [0, 0.3, s * 0.95] }, 0.01);
  },
  bicycle(b, p, h) {
    const r = 0.32, wy = r + 0.02;
    for (const x of [-0.5, 0.5]) { b.ring(r, 0.03, p.dark, { at: [x, wy, 0], rot: [0, Math.PI / 2, 0] }); b.ring(0.05, 0.02, p.metal, { at: [x, wy, 0], rot: [0, Math.PI / 2, 0] }); }
    const fr = p.v ? '#3e7a6a/paint' : p.teal;
    b.rod([[-0.5, wy, 0], [-0.1, wy + 0.05, 0], [0.35, wy + 0.45, 0], [-0.15, wy + 0.42, 0], [-0.1, wy + 0.05, 0]], 0.025, fr);
    b.rod([[0.5, wy, 0], [0.38, wy + 0.5, 0], [0.36, wy + 0.58, 0]], 0.025, fr);
    b.rod([[0.36, wy + 0.6, -0.2], [0.36, wy + 0.6, 0.2]], 0.02, p.dark);
    b.box(0.2, 0.05, 0.1, p.woodDark, { at: [-0.18, wy + 0.5, 0] }, 0.02);
    b.rod([[-0.15, wy + 0.42, 0], [-0.18, wy + 0.48, 0]], 0.02, fr);
    b.box(0.3, 0.18, 0.28, p.wood, { at: [0.56, wy + 0.52, 0] }, 0.03);
    bush(b, p, 0.07, [0.56, h - 0.08, 0]);
  },
  'house-1'(b, p) { house(b, p, 1, false); }, 'house-2'(b, p) { house(b, p, 2, false); },
  'house-3'(b, p) { house(b, p, 3, false); }, 'house-4'(b, p) { house(b, p, 4, false); },
  'house-5'(b, p) { house(b, p, 5, false); }, 'house-6'(b, p) { house(b, p, 6, false); },
};
for (let n = 1; n <= 6; n++) {
  streetRecipes[`house-${n}-hd`] = (b, p) => house(b, p, n, true);
  streetRecipes[`street-house-${n}`] = (b, p) => house(b, p, n, false);
  streetRecipes[`street-house-${n}-hd`] = (b, p) => house(b, p, n, true);
}

function lampPost(b, p, h, village) {
  const lh = village ? h * 0.2 : h * 0.2;
  b.cyl(0.16, 0.14, 0.2, p.lampPost, {}, 0.04, 16);
  b.cyl(0.05, 0.04, h - lh - 0.2, p.lampPost, { at: [0, 0.2, 0] }, 0.01, 12);
  b.ring(0.08, 0.02, p.lampPost, { at: [0, h * 0.55, 0], rot: [Math.PI / 2, 0, 0] });
  if (village) for (const s of [-1, 1]) {
    b.rod([[0, h * 0.62, 0], [s * 0.35, h * 0.64, 0]], 0.018, p.lampPost);
    b.group({ at: [s * 0.38, h * 0.52, 0] }, () => {
      b.lathe([[0, 0], [0.12, 0.02], [0.16, 0.12], [0.15, 0.12], [0, 0.1]], p.woodDark, {}, 14);
      bush(b, p, 0.08, [0, 0.15, 0]);
      for (let i = 0; i < 5; i++) b.ball(0.035, 0.03, 0.035, [p.red, p.rose, p.yellow][i % 3], { at: [Math.cos(i * 1.3) * 0.12, 0.14, Math.sin(i * 1.3) * 0.12] }, 8);
    });
  }
  b.group({ at: [0, h - lh, 0] }, () => lantern(b, p, lh, village ? 0.22 : 0.2, p.lampPost));
}

function tree(b, p, h) {
  b.cyl(0.13, 0.09, h * 0.45, p.v ? '#7d5538/wood' : '#a8735a', {}, 0.03, 12);
  for (const [x, z, r] of [[0.2, 0, 0.03], [-0.15, 0.1, -0.04]]) b.rod([[0, h * 0.3, 0], [x * 2, h * 0.5, z * 10]], 0.045, p.v ? '#7d5538/wood' : '#a8735a');
  const leaf = p.v ? ['#6f9a5a/leaf', '#4f7a45/leaf', '#86ab62/leaf'] : ['#8cc485', '#6fae72', '#a5d39a'];
  const r = h * 0.2;
  [[0, h - r, 0, 1], [0.45, h - 1.5 * r, 0.2, 0.85], [-0.45, h - 1.6 * r, 0.1, 0.85], [0.1, h - 1.8 * r, -0.45, 0.8], [-0.1, h - 1.9 * r, 0.45, 0.8], [0, h - 2.3 * r, 0, 0.9]]
    .forEach(([x, y, z, k], i) => b.ball(r * k, r * k * 0.9, r * k, leaf[i % 3], { at: [x * r * 1.6, y, z * r * 1.6] }, 16));
}

function postbox(b, p, h) {
  const red = p.v ? '#c4453c/paint' : '#e0605a';
  b.cyl(0.26, 0.24, 0.12, p.dark, {}, 0.03, 22);
  b.cyl(0.22, 0.22, h - 0.3, red, { at: [0, 0.1, 0] }, 0.02, 22);
  b.lathe([[0, 0], [0.26, 0], [0.26, 0.06], [0.2, 0.14], [0, 0.2]], red, { at: [0, h - 0.2, 0] }, 22);
  b.box(0.22, 0.04, 0.06, p.dark, { at: [0, h - 0.45, 0.2] }, 0.015);
  b.box(0.14, 0.1, 0.02, p.gold, { at: [0, h - 0.62, 0.215] }, 0.01);
}

function aBoard(b, p, h) {
  const tilt = 0.2;
  for (const s of [-1, 1]) b.group({ at: [0, 0, s * 0.16], rot: [s * tilt, 0, 0] }, () => {
    b.box(0.62, h - 0.02, 0.04, p.v ? p.wood : p.teal, { at: [0, (h - 0.02) / 2, 0] }, 0.02);
    b.box(0.5, h * 0.62, 0.01, p.v ? p.ink : '#4a5a5a', { at: [0, h * 0.55, s * 0.022] }, 0.005);
    for (let i = 0; i < 3; i++) b.box(0.34 - i * 0.06, 0.03, 0.01, p.white, { at: [0, h * 0.7 - i * 0.12, s * 0.027] }, 0.008);
  });
}
