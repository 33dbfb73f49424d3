// The pieces that change with the store type: a stocked bay (shelving), a fixture and a hero
// item. Each type has one small "goods" maker that stocks its bay and fixture.
import { pot, bush, table, present, heartOutline, starOutline, circleOutline } from './parts.mjs';

/** Small goods of each type, standing at the current origin, about s high. */
const goods = {
  beauty(b, p, s, i) {
    const c = [p.rose, p.lilac, p.gold, p.teal][i % 4];
    b.cyl(s * 0.22, s * 0.22, s * 0.6, p.v ? '#f3d9e0/glass' : '#f7dfe6', {}, s * 0.05, 14);
    b.cyl(s * 0.12, s * 0.12, s * 0.25, c, { at: [0, s * 0.6, 0] }, s * 0.03, 12);
  },
  home(b, p, s, i) {
    b.box(s * 0.8, s * 0.7, s * 0.3, [p.sage, p.rose, p.yellow, p.blue][i % 4], { at: [0, s * 0.35, 0] }, s * 0.25);
  },
  electronics(b, p, s, i) {
    if (i % 2) { b.box(s * 0.7, s * 0.45, s * 0.08, p.dark, { at: [0, s * 0.3, 0], rot: [-0.2, 0, 0] }, s * 0.04); b.box(s * 0.6, s * 0.36, s * 0.01, p.screen === '#3d4654' ? '#7fb0d0' : '#6f94bf/glass', { at: [0, s * 0.31, s * 0.045], rot: [-0.2, 0, 0] }, 0.004); }
    else { b.ring(s * 0.28, s * 0.05, p.dark, { at: [0, s * 0.35, 0] }, Math.PI); b.ball(s * 0.1, s * 0.13, s * 0.08, p.teal, { at: [s * 0.28, s * 0.33, 0] }, 10); b.ball(s * 0.1, s * 0.13, s * 0.08, p.teal, { at: [-s * 0.28, s * 0.33, 0] }, 10); }
  },
  food(b, p, s, i) {
    const c = [p.red, p.orange, p.leaf, p.yellow][i % 4];
    b.box(s * 0.9, s * 0.3, s * 0.6, p.wood, { at: [0, s * 0.15, 0] }, s * 0.03);
    for (let k = 0; k < 4; k++) b.ball(s * 0.14, s * 0.13, s * 0.14, c, { at: [(k % 2 - 0.5) * s * 0.36, s * 0.36, (Math.floor(k / 2) - 0.5) * s * 0.26] }, 10);
  },
  auto(b, p, s, i) {
    if (i % 2) b.ring(s * 0.3, s * 0.12, p.dark, { at: [0, s * 0.42, 0] });
    else { b.box(s * 0.5, s * 0.3, s * 0.3, p.red, { at: [0, s * 0.15, 0] }, s * 0.05); b.rod([[-s * 0.15, s * 0.3, 0], [0, s * 0.42, 0], [s * 0.15, s * 0.3, 0]], s * 0.03, p.dark); }
  },
  music(b, p, s, i) {
    if (i % 2) { b.box(s * 0.25, s * 0.8, s * 0.05, [p.gold, p.teal][i % 2], { at: [0, s * 0.4, 0] }, s * 0.02); b.ball(s * 0.1, s * 0.1, s * 0.02, p.ink, { at: [0, s * 0.45, s * 0.03] }, 10); }
    else { b.cyl(s * 0.3, s * 0.3, s * 0.3, p.red, {}, s * 0.04, 18); b.cyl(s * 0.28, s * 0.28, s * 0.01, p.white, { at: [0, s * 0.3, 0] }, 0.003, 18); }
  },
  crafts(b, p, s, i) {
    b.ball(s * 0.2, s * 0.2, s * 0.2, v(p, [p.rose, p.teal, p.yellow, p.lilac][i % 4], 'knit'), { at: [0, s * 0.2, 0] }, 12);
    b.rod([[s * 0.05, s * 0.05, s * 0.1], [-s * 0.1, s * 0.5, -s * 0.05]], s * 0.012, p.woodDark);
  },
  jewellery(b, p, s, i) {
    b.box(s * 0.4, s * 0.2, s * 0.4, p.v ? '#6a2f4a/fabric' : p.navy, { at: [0, s * 0.1, 0] }, s * 0.05);
    b.ring(s * 0.1, s * 0.03, [p.gold, p.metal][i % 2], { at: [0, s * 0.28, 0] });
    b.ball(s * 0.05, s * 0.05, s * 0.05, [p.rose, p.teal, p.blue][i % 3], { at: [0, s * 0.38, 0] }, 8);
  },
  sports(b, p, s, i) {
    if (i % 2) { b.ball(s * 0.25, s * 0.25, s * 0.25, p.white, { at: [0, s * 0.25, 0] }, 14); b.ring(s * 0.25, s * 0.02, p.ink, { at: [0, s * 0.25, 0] }); }
    else { b.box(s * 0.5, s * 0.25, s * 0.25, [p.blue, p.red][i % 2], { at: [0, s * 0.125, 0] }, s * 0.1); b.box(s * 0.55, s * 0.04, s * 0.3, p.white, { at: [0, s * 0.02, 0] }, s * 0.02); }
  },
  pets(b, p, s, i) {
    if (i % 2) { b.lathe([[0, 0], [s * 0.28, 0], [s * 0.3, s * 0.12], [s * 0.26, s * 0.12], [0, s * 0.05]], [p.red, p.teal][i % 2], {}, 18); }
    else { b.box(s * 0.45, s * 0.6, s * 0.2, p.v ? '#d9c08a/paint' : p.yellow, { at: [0, s * 0.3, 0] }, s * 0.05); b.ring(s * 0.08, s * 0.03, p.woodDark, { at: [0, s * 0.35, s * 0.1] }); }
  },
  toys(b, p, s, i) {
    const c = [p.red, p.yellow, p.blue, p.leaf][i % 4];
    b.box(s * 0.3, s * 0.3, s * 0.3, c, { at: [0, s * 0.15, 0] }, s * 0.05);
    b.box(s * 0.22, s * 0.22, s * 0.22, [p.blue, p.red, p.leaf, p.yellow][i % 4], { at: [0, s * 0.41, 0], rot: [0, 0.4, 0] }, s * 0.04);
  },
  general(b, p, s, i) {
    b.box(s * 0.5, s * 0.4, s * 0.4, p.v ? '#d9b98a/paint' : '#e6c9a0', { at: [0, s * 0.2, 0] }, s * 0.03);
    b.box(s * 0.52, s * 0.04, s * 0.08, p.v ? '#a8703f/paint' : p.woodDark, { at: [0, s * 0.4, 0] }, 0.005);
  },
};
const v = (p, paint, kind) => (p.v ? `${paint.split('/')[0]}/${kind}` : paint);

function bay(b, p, h, type) {
  const w = 2.4, d = 0.55;
  b.box(w, h, 0.06, p.v ? p.woodPale : p.cream, { at: [0, h / 2, -d / 2 + 0.03] }, 0.02);
  for (const s of [-1, 1]) b.box(0.08, h, d, p.wood, { at: [s * (w / 2 - 0.04), h / 2, 0] }, 0.025);
  b.box(w + 0.06, 0.1, d + 0.06, p.woodDark, { at: [0, h - 0.05, 0] }, 0.03);
  const levels = [0.06, 0.5, 0.96, 1.42].filter((y) => y < h - 0.4);
  levels.forEach((y, li) => {
    b.box(w - 0.14, 0.05, d - 0.04, p.woodDark, { at: [0, y, 0] }, 0.015);
    for (let i = 0; i < 5; i++) b.group({ at: [-0.88 + i * 0.44, y + 0.025, 0.02] }, () => goods[type](b, p, 0.36, i + li));
  });
}

const fixtures = {
  beauty(b, p, h) { tiered(b, p, h, 'beauty', [p.pink, p.cream]); },
  home(b, p, h) {
    table(b, p, 1.3, 0.8, 0.72, p.woodPale, p.wood);
    b.group({ at: [-0.3, 0.72, 0] }, () => goods.home(b, p, 0.45, 0));
    b.group({ at: [0.25, 0.72, 0.05] }, () => { pot(b, p, 0.2, 0.1, p.cream); bush(b, p, 0.12, [0, h - 0.72 - 0.12 - 0.05, 0]); });
  },
  electronics(b, p, h) {
    table(b, p, 1.4, 0.7, 0.78, p.v ? p.woodPale : p.white, p.dark);
    [-0.45, 0, 0.45].forEach((x, i) => b.group({ at: [x, 0.78, 0] }, () => goods.electronics(b, p, h - 0.78, i)));
  },
  food(b, p, h) {
    // a market stand: three steps going back and up, a crate of produce on each
    const step = (h - 0.2) / 3;
    for (let k = 0; k < 3; k++) {
      b.box(1.3, step * (k + 1), 0.34, p.wood, { at: [0, (step * (k + 1)) / 2, 0.34 - k * 0.34] }, 0.02);
      for (let i = 0; i < 2; i++) b.group({ at: [-0.3 + i * 0.6, step * (k + 1), 0.34 - k * 0.34] }, () => goods.food(b, p, 0.5, i + k * 2));
    }
  },
  auto(b, p, h) {
    b.box(1.2, 0.08, 0.6, p.dark, { at: [0, 0.04, 0] }, 0.02);
    for (let i = 0; i < 3; i++) b.ring(0.3, 0.11, p.dark, { at: [-0.35 + i * 0.35, 0.42, 0.0], rot: [0, 0.3, 0] });
    b.box(1.2, h - 0.1, 0.05, p.v ? p.wood : p.grey, { at: [0, (h - 0.1) / 2 + 0.08, -0.28] }, 0.02);
    for (let i = 0; i < 4; i++) b.box(0.05, 0.3, 0.03, p.metal, { at: [-0.4 + i * 0.27, h - 0.3, -0.24] }, 0.01);
  },
  music(b, p, h) {
    b.box(1.1, 0.06, 0.5, p.dark, { at: [0, 0.03, 0] }, 0.02);
    guitar(b, p, h * 0.95, [-0.25, 0.06, 0], p.orange);
    guitar(b, p, h * 0.9, [0.25, 0.06, -0.05], p.red);
  },
  crafts(b, p, h) {
    table(b, p, 1.2, 0.7, h - 0.3, p.woodPale, p.wood);
    for (let i = 0; i < 4; i++) b.group({ at: [-0.4 + i * 0.27, h - 0.3, 0] }, () => goods.crafts(b, p, 0.3, i));
  },
  jewellery(b, p, h) {
    // a glass-fronted case with a velvet tray of pieces on top
    const top = h - 0.22;
    b.box(1.1, top - 0.3, 0.55, p.v ? p.wood : p.cream, { at: [0, (top - 0.3) / 2, 0] }, 0.04);
    b.box(1.06, 0.3, 0.52, p.v ? '#d6e8ea/glass' : '#d6eaf0', { at: [0, top - 0.15, 0] }, 0.02);
    for (const s of [-1, 1]) b.box(0.04, 0.3, 0.54, p.v ? p.woodDark : p.gold, { at: [s * 0.53, top - 0.15, 0] }, 0.01);
    b.box(1.12, 0.04, 0.57, p.v ? p.woodDark : p.gold, { at: [0, top + 0.02, 0] }, 0.015);
    for (let i = 0; i < 3; i++) b.group({ at: [-0.32 + i * 0.32, top + 0.04, 0] }, () => goods.jewellery(b, p, h - top - 0.04, i));
  },
  sports(b, p, h) {
    for (const s of [-1, 1]) b.box(0.06, h, 0.4, p.metal, { at: [s * 0.6, h / 2, 0] }, 0.02);
    [0.1, 0.7, 1.3].forEach((y, k) => {
      b.box(1.2, 0.04, 0.4, p.v ? p.wood : p.grey, { at: [0, y, 0] }, 0.01);
      for (let i = 0; i < 3; i++) b.group({ at: [-0.35 + i * 0.35, y + 0.02, 0] }, () => goods.sports(b, p, 0.36, i + k));
    });
  },
  pets(b, p, h) { tiered(b, p, h, 'pets', [p.v ? p.wood : p.sage, p.cream]); },
  toys(b, p, h) {
    table(b, p, 1.2, 0.8, 0.55, p.v ? p.woodPale : p.yellow, p.v ? p.wood : p.red);
    for (let i = 0; i < 3; i++) b.group({ at: [-0.35 + i * 0.35, 0.55, 0] }, () => goods.toys(b, p, h - 0.55, i));
  },
  general(b, p, h) {
    table(b, p, 1.3, 0.8, h - 0.3, p.woodPale, p.wood);
    for (let i = 0; i < 3; i++) b.group({ at: [-0.4 + i * 0.4, h - 0.3, 0] }, () => goods.general(b, p, 0.6, i));
  },
};

function tiered(b, p, h, type, [stand, top]) {
  const steps = [[0.72, 0.0], [0.52, h * 0.38], [0.32, h * 0.68]];
  steps.forEach(([r, y], k) => {
    b.cyl(r, r, 0.06, k % 2 ? top : stand, { at: [0, y, 0] }, 0.02, 28);
    if (k) b.cyl(0.05, 0.05, y, p.metal, {}, 0.01, 8);
    for (let i = 0; i < 5 - k; i++) {
      const a = (i / (5 - k)) * Math.PI * 2;
      b.group({ at: [Math.cos(a) * r * 0.7, y + 0.06, Math.sin(a) * r * 0.7] }, () => goods[type](b, p, Math.min(0.3, h - y - 0.06), i + k));
    }
  });
}

function guitar(b, p, h, at, colour) {
  b.group({ at }, () => {
    b.ball(0.2, 0.2, 0.06, colour, { at: [0, 0.22, 0] }, 16);
    b.ball(0.15, 0.14, 0.06, colour, { at: [0, 0.46, 0] }, 14);
    b.cyl(0.05, 0.05, 0.01, p.ink, { at: [0, 0.36, 0.06], rot: [Math.PI / 2, 0, 0] }, 0.003, 14);
    b.box(0.06, h - 0.68, 0.03, p.woodDark, { at: [0, 0.6 + (h - 0.68) / 2, 0] }, 0.01);
    b.box(0.1, 0.14, 0.04, p.woodDark, { at: [0, h - 0.07, 0] }, 0.015);
  });
}

const heroes = {
  beauty(b, p) {
    b.lathe([[0, 0], [0.2, 0], [0.22, 0.05], [0.22, 0.4], [0.12, 0.48], [0, 0.48]], p.v ? '#f3d9e0/glass' : '#f7dfe6', {}, 24);
    b.cyl(0.05, 0.05, 0.1, p.gold, { at: [0, 0.47, 0] }, 0.01, 12);
    b.ball(0.1, 0.1, 0.1, p.rose, { at: [0, 0.64, 0] }, 14);
  },
  home(b, p) {
    b.box(0.6, 0.3, 0.6, p.v ? '#8fae84/fabric' : p.sage, { at: [0, 0.15, 0] }, 0.1);
    b.box(0.5, 0.3, 0.14, p.v ? '#e9a3a0/fabric' : p.rose, { at: [0, 0.42, -0.14], rot: [-0.2, 0, 0] }, 0.07);
  },
  electronics(b, p) {
    b.ring(0.26, 0.045, p.dark, { at: [0, 0.3, 0] }, Math.PI);
    for (const s of [-1, 1]) b.ball(0.1, 0.13, 0.08, p.teal, { at: [s * 0.26, 0.28, 0] }, 14);
    b.box(0.3, 0.04, 0.2, p.grey, { at: [0, 0.02, 0] }, 0.01);
    b.cyl(0.02, 0.02, 0.5, p.metal, { at: [0, 0.04, 0] }, 0.005, 8);
  },
  food(b, p) {
    b.lathe([[0, 0], [0.26, 0.02], [0.32, 0.18], [0.3, 0.18], [0, 0.05]], p.wood, {}, 22);
    for (let i = 0; i < 3; i++) b.ball(0.2, 0.08, 0.08, p.v ? '#d9a05a/paint' : '#e8b06a', { at: [-0.1 + i * 0.1, 0.2 + i * 0.04, 0], rot: [0, i, 0.3] }, 12);
    b.ball(0.1, 0.09, 0.1, p.red, { at: [0.15, 0.25, 0.1] }, 10);
  },
  auto(b, p) {
    b.ring(0.3, 0.13, p.dark, { at: [0, 0.43, 0] });
    b.cyl(0.18, 0.18, 0.1, p.metal, { at: [0, 0.43, -0.05], rot: [Math.PI / 2, 0, 0] }, 0.03, 20);
  },
  music(b, p) { guitar(b, p, 1.1, [0, 0, 0], p.orange); },
  crafts(b, p) {
    b.lathe([[0, 0], [0.25, 0.02], [0.3, 0.2], [0.28, 0.2], [0, 0.05]], p.v ? p.wood : p.woodPale, {}, 22);
    [[p.rose, -0.1, 0], [p.teal, 0.1, 0.05], [p.yellow, 0, -0.1]].forEach(([c, x, z]) => b.ball(0.12, 0.12, 0.12, v(p, c, 'knit'), { at: [x, 0.25, z] }, 12));
    b.rod([[0.05, 0.2, 0], [0.2, 0.5, -0.05]], 0.01, p.woodDark);
  },
  jewellery(b, p) {
    b.lathe([[0, 0], [0.14, 0], [0.1, 0.05], [0.06, 0.3], [0.2, 0.42], [0.22, 0.52], [0.1, 0.6], [0, 0.6]], p.v ? '#4a3f5a/fabric' : p.navy, { scale: [1, 1, 0.6] }, 22);
    b.ring(0.14, 0.012, p.gold, { at: [0, 0.5, 0.04], rot: [-1.2, 0, 0] });
    b.ball(0.035, 0.035, 0.035, p.rose, { at: [0, 0.42, 0.1] }, 8);
  },
  sports(b, p) {
    b.cyl(0.15, 0.12, 0.1, p.dark, {}, 0.02, 16);
    b.ball(0.28, 0.28, 0.28, p.white, { at: [0, 0.38, 0] }, 20);
    for (let i = 0; i < 5; i++) { const a = (i / 5) * Math.PI * 2; b.shape(circleOutline(0.07, 5), 0.02, p.ink, { at: [Math.cos(a) * 0.17, 0.38 + Math.sin(a) * 0.17, 0.22], rot: [0, Math.cos(a) * 0.6, 0] }); }
  },
  pets(b, p) {
    b.lathe([[0, 0], [0.34, 0], [0.38, 0.08], [0.36, 0.2], [0.3, 0.2], [0.28, 0.08], [0, 0.08]], p.v ? '#9c5a4a/fabric' : p.terra, {}, 24);
    b.ball(0.26, 0.06, 0.26, p.v ? '#f4e3bf/fabric' : p.cream, { at: [0, 0.1, 0] }, 16);
    b.ball(0.09, 0.08, 0.09, p.teal, { at: [0.08, 0.18, 0.05] }, 10);
  },
  toys(b, p) {
    const fur = p.v ? '#b98a5a/fabric' : '#d9a77c';
    b.ball(0.2, 0.22, 0.17, fur, { at: [0, 0.22, 0] }, 16);
    b.ball(0.16, 0.15, 0.15, fur, { at: [0, 0.52, 0.02] }, 16);
    for (const s of [-1, 1]) {
      b.ball(0.06, 0.06, 0.04, fur, { at: [s * 0.12, 0.65, 0] }, 10);
      b.ball(0.07, 0.06, 0.09, fur, { at: [s * 0.12, 0.06, 0.1] }, 10);
      b.ball(0.06, 0.1, 0.06, fur, { at: [s * 0.2, 0.3, 0.04], rot: [0, 0, s * 0.5] }, 10);
      b.ball(0.018, 0.018, 0.01, p.ink, { at: [s * 0.05, 0.55, 0.155] }, 6);
    }
    b.ball(0.06, 0.045, 0.05, p.v ? '#e6cf9a/fabric' : p.cream, { at: [0, 0.49, 0.14] }, 10);
    b.ball(0.02, 0.015, 0.01, p.ink, { at: [0, 0.505, 0.19] }, 6);
    b.ring(0.06, 0.015, p.red, { at: [0, 0.38, 0.12], rot: [0.3, 0, 0] });
  },
  general(b, p) {
    b.group({ at: [0, 0, 0] }, () => present(b, p, 0.4, 0.3, p.v ? '#d9b98a/paint' : '#e6c9a0', p.v ? '#a8703f/paint' : p.woodDark));
    b.group({ at: [0.05, 0.31, 0], rot: [0, 0.4, 0] }, () => present(b, p, 0.26, 0.2, p.v ? '#d9b98a/paint' : '#e6c9a0', p.red));
  },
};

export function buildTypePiece(b, p, type, piece, h) {
  if (piece === 'bay') bay(b, p, h, type);
  else if (piece === 'fixture') fixtures[type](b, p, h);
  else heroes[type](b, p);
}
