// The seasonal pieces: holiday, new-year sales, Valentine's, spring, back to school, Halloween.
import { pot, bush, present, heartOutline, starOutline, lantern, circleOutline } from './parts.mjs';

function cartOn(b, p, w, d, y, body, wheel) {
  b.box(w, 0.3, d, body, { at: [0, y + 0.15, 0] }, 0.05);
  for (const s of [-1, 1]) {
    b.cyl(0.2, 0.2, 0.05, wheel, { at: [s * (w / 2 - 0.1), 0.2, d / 2 + 0.02], rot: [Math.PI / 2, 0, 0] }, 0.02, 20);
    b.cyl(0.2, 0.2, 0.05, wheel, { at: [s * (w / 2 - 0.1), 0.2, -d / 2 - 0.07], rot: [Math.PI / 2, 0, 0] }, 0.02, 20);
  }
  b.rod([[w / 2, y + 0.25, 0], [w / 2 + 0.3, y + 0.4, 0]], 0.025, wheel);
}

export const seasonRecipes = {
  'xmas-tree'(b, p, h) {
    pot(b, p, 0.3, 0.22, p.red);
    b.cyl(0.06, 0.06, 0.2, p.woodDark, { at: [0, 0.26, 0] }, 0.01, 10);
    const tiers = [[0.62, 0.42, 0.5], [0.5, 0.82, 0.45], [0.36, 1.18, 0.42], [0.22, 1.5, 0.3]];
    for (const [r, y, th] of tiers) b.lathe([[0, 0], [r, 0.02], [r * 0.92, 0.06], [0, th + 0.1]], p.v ? '#4f7a45/leaf' : p.leafDark, { at: [0, y - 0.02, 0] }, 20);
    b.shape(starOutline(), 0.05, p.gold, { at: [0, h - 0.11, 0], scale: [0.11, 0.11, 1] }, 0.015);
  },
  snowman(b, p, h) {
    b.ball(0.34, 0.3, 0.34, p.snow, { at: [0, 0.3, 0] }, 20);
    b.ball(0.25, 0.23, 0.25, p.snow, { at: [0, 0.7, 0] }, 18);
    b.ball(0.18, 0.17, 0.18, p.snow, { at: [0, 0.98, 0] }, 16);
    b.cyl(0.16, 0.16, 0.02, p.dark, { at: [0, 1.11 - 0.06, 0] }, 0.008, 18);
    b.cyl(0.1, 0.1, h - 1.07, p.dark, { at: [0, 1.07, 0] }, 0.01, 18);
    b.lathe([[0, 0], [0.03, 0], [0, 0.14]], p.orange, { at: [0, 0.97, 0.16], rot: [Math.PI / 2, 0, 0] }, 10);
    for (const s of [-1, 1]) b.ball(0.022, 0.022, 0.015, p.ink, { at: [s * 0.06, 1.02, 0.16] }, 8);
    b.ring(0.2, 0.045, p.red, { at: [0, 0.86, 0], rot: [Math.PI / 2, 0, 0] });
    b.box(0.08, 0.2, 0.03, p.red, { at: [0.12, 0.76, 0.18], rot: [0.2, 0, 0.2] }, 0.012);
    for (let i = 0; i < 3; i++) b.ball(0.025, 0.025, 0.015, p.ink, { at: [0, 0.58 + i * 0.1, 0.245 - Math.abs(i - 1) * 0.01] }, 8);
    for (const s of [-1, 1]) b.rod([[s * 0.22, 0.72, 0], [s * 0.42, 0.85, 0.02], [s * 0.48, 0.92, 0.02]], 0.015, p.woodDark);
  },
  wreath(b, p, h) {
    const R = h / 2 - 0.06;
    for (let i = 0; i < 14; i++) { const a = (i / 14) * Math.PI * 2; b.ball(0.075, 0.075, 0.05, i % 2 ? p.leaf : p.leafDark, { at: [Math.cos(a) * R, h / 2 + Math.sin(a) * R, 0] }, 10); }
    for (let i = 0; i < 5; i++) { const a = (i / 5) * Math.PI * 2 + 0.3; b.ball(0.025, 0.025, 0.025, p.red, { at: [Math.cos(a) * R, h / 2 + Math.sin(a) * R, 0.05] }, 8); }
    b.shape([[0, 0], [0.08, 0.05], [0.08, -0.05]], 0.03, p.red, { at: [0.0, 0.1, 0.05] });
    b.shape([[0, 0], [-0.08, 0.05], [-0.08, -0.05]], 0.03, p.red, { at: [0.0, 0.1, 0.05] });
  },
  'sale-bin'(b, p, h) {
    b.box(0.9, 0.6, 0.6, p.v ? p.wood : p.blue, { at: [0, 0.3, 0] }, 0.06);
    for (let i = 0; i < 6; i++) b.box(0.22, 0.12, 0.2, [p.rose, p.yellow, p.teal, p.lilac, p.cream, p.orange][i], { at: [-0.28 + (i % 3) * 0.28, 0.62, i < 3 ? -0.12 : 0.12], rot: [0.2 * (i % 2), i, 0.15] }, 0.03);
    b.cyl(0.02, 0.02, h - 0.8, p.metal, { at: [0.3, 0.6, -0.2] }, 0.006, 8);
    b.box(0.34, 0.22, 0.03, p.red, { at: [0.3, h - 0.11, -0.2] }, 0.03);
    b.box(0.22, 0.05, 0.01, p.white, { at: [0.3, h - 0.11, -0.18] }, 0.01);
  },
  'balloon-column'(b, p, h) {
    b.box(0.45, 0.1, 0.45, p.dark, { at: [0, 0.05, 0] }, 0.03);
    const cols = [p.gold, p.white, p.teal];
    let y = 0.22;
    for (let k = 0; y < h - 0.3; k++, y += 0.17) for (let i = 0; i < 4; i++) {
      const a = (i / 4) * Math.PI * 2 + k * 0.6;
      b.ball(0.1, 0.11, 0.1, cols[(i + k) % 3], { at: [Math.cos(a) * 0.1, y, Math.sin(a) * 0.1] }, 12);
    }
    b.shape(starOutline(), 0.06, p.gold, { at: [0, h - 0.14, 0], scale: [0.14, 0.14, 1] }, 0.015);
  },
  'party-star'(b, p, h) {
    b.shape(starOutline(), 0.07, p.gold, { at: [0, h / 2 - 0.03, 0], scale: [h / 2 - 0.04, h / 2 - 0.04, 1] }, 0.02);
    b.rod([[0, h - 0.06, 0], [0, h, 0]], 0.006, p.dark);
  },
  'rose-cart'(b, p, h) {
    cartOn(b, p, 0.9, 0.5, 0.3, p.v ? p.wood : p.pink, p.woodDark);
    for (let i = 0; i < 12; i++) b.ball(0.07, 0.06, 0.07, i % 3 ? p.red : p.rose, { at: [-0.34 + (i % 6) * 0.135, 0.66 + (i % 2) * 0.05, i < 6 ? -0.1 : 0.1] }, 10);
    b.shape(heartOutline(), 0.05, p.red, { at: [0, h - 0.2, -0.15], scale: [0.18, 0.18, 1] }, 0.015);
    b.cyl(0.015, 0.015, h - 0.55, p.woodDark, { at: [0, 0.6, -0.15] }, 0.005, 8);
  },
  'heart-topiary'(b, p, h) {
    pot(b, p, 0.3, 0.2, p.v ? p.pot : p.white);
    b.cyl(0.025, 0.025, 0.35, p.woodDark, { at: [0, 0.28, 0] }, 0.008, 8);
    b.shape(heartOutline(), 0.22, p.v ? '#6a9a52/leaf' : p.leaf, { at: [0, h - 0.25, 0], scale: [0.25, 0.25, 1] }, 0.06);
    for (let i = 0; i < 5; i++) b.ball(0.025, 0.025, 0.025, p.rose, { at: [-0.15 + i * 0.075, h - 0.2 - (i % 2) * 0.12, 0.12] }, 8);
  },
  'heart-wreath'(b, p, h) {
    const o = heartOutline(18);
    o.forEach(([x, y], i) => b.ball(0.06, 0.06, 0.05, i % 2 ? p.rose : p.red, { at: [x * (h / 2 - 0.06), h / 2 + y * (h / 2 - 0.06), 0] }, 10));
  },
  'flower-stand'(b, p, h) {
    const steps = [[0.3, 0.25], [0.65, 0.0], [1.0, -0.25]];
    for (const s of [-1, 1]) b.rod([[s * 0.5, 0, 0.4], [s * 0.5, 1.0, -0.3]], 0.03, p.woodDark);
    steps.forEach(([y, z], k) => {
      b.box(1.05, 0.04, 0.24, p.wood, { at: [0, y, z] }, 0.012);
      for (let i = 0; i < 3; i++) b.group({ at: [-0.32 + i * 0.32, y + 0.02, z] }, () => {
        pot(b, p, 0.14, 0.08, [p.pot, p.blue, p.cream][(i + k) % 3]);
        for (let f = 0; f < 4; f++) b.ball(0.05, 0.04, 0.05, [p.rose, p.yellow, p.white, p.lilac][(f + i + k) % 4], { at: [(f - 1.5) * 0.04, 0.2 + (f % 2) * 0.05, (f % 2) * 0.03] }, 8);
      });
    });
    b.box(0.5, 0.2, 0.03, p.cream, { at: [0, h - 0.1, -0.32] }, 0.02);
  },
  'flower-barrow'(b, p, h) {
    b.lathe([[0, 0], [0.3, 0], [0.42, 0.3], [0.4, 0.3], [0, 0.05]], p.v ? p.wood : p.teal, { at: [0, 0.25, 0], scale: [1.3, 1, 0.9] }, 20);
    b.cyl(0.2, 0.2, 0.06, p.woodDark, { at: [0.5, 0.2, -0.03], rot: [Math.PI / 2, 0, 0] }, 0.02, 20);
    for (const s of [-1, 1]) { b.rod([[-0.3, 0.4, s * 0.25], [-0.7, 0.45, s * 0.3]], 0.02, p.woodDark); b.rod([[-0.2, 0.25, s * 0.2], [-0.25, 0, s * 0.2]], 0.02, p.woodDark); }
    bush(b, p, 0.18, [0, 0.6, 0]);
    for (let i = 0; i < 8; i++) b.ball(0.05, 0.04, 0.05, [p.rose, p.yellow, p.white, p.red][i % 4], { at: [Math.cos(i) * 0.28, h - 0.08 - (i % 3) * 0.05, Math.sin(i) * 0.2] }, 8);
  },
  'hanging-basket'(b, p, h) {
    b.lathe([[0, 0], [0.12, 0.02], [0.16, 0.12], [0.15, 0.12], [0, 0.1]], p.v ? p.wood : p.woodDark, { at: [0, 0.06, 0] }, 18);
    for (let i = 0; i < 3; i++) { const a = (i / 3) * Math.PI * 2; b.rod([[Math.cos(a) * 0.15, 0.18, Math.sin(a) * 0.15], [0, h, 0]], 0.004, p.dark); }
    bush(b, p, 0.1, [0, 0.2, 0]);
    for (let i = 0; i < 7; i++) b.ball(0.035, 0.03, 0.035, [p.rose, p.yellow, p.lilac][i % 3], { at: [Math.cos(i * 0.9) * 0.14, 0.2 + (i % 3) * 0.04 - 0.06, Math.sin(i * 0.9) * 0.14] }, 8);
  },
  globe(b, p, h) {
    b.cyl(0.2, 0.18, 0.05, p.woodDark, {}, 0.02);
    b.cyl(0.03, 0.03, h - 0.65, p.wood, { at: [0, 0.05, 0] }, 0.01, 10);
    b.ball(0.28, 0.28, 0.28, p.blue, { at: [0, h - 0.3, 0] }, 22);
    [[0.12, 0.1, 0.2], [-0.15, -0.05, 0.18], [0.05, -0.15, 0.22], [-0.05, 0.15, -0.2]].forEach(([x, y, z]) => b.ball(0.12, 0.08, 0.06, p.v ? '#7f9a5a/leaf' : p.sage, { at: [x, h - 0.3 + y, z], scale: [1, 1, 1] }, 10));
    b.ring(0.31, 0.015, p.gold, { at: [0, h - 0.3, 0], rot: [0, Math.PI / 2, 0.4] }, Math.PI * 1.3);
  },
  backpacks(b, p, h) {
    [[p.red, -0.22, 0.2], [p.teal, 0.22, -0.15]].forEach(([c, x, r]) => b.group({ at: [x, 0, 0], rot: [0, r, 0] }, () => {
      b.box(0.36, h - 0.06, 0.22, c, { at: [0, (h - 0.06) / 2, 0] }, 0.09);
      b.box(0.26, 0.22, 0.08, c, { at: [0, 0.22, 0.13] }, 0.05);
      b.rod([[-0.08, h - 0.06, 0], [0, h, 0], [0.08, h - 0.06, 0]], 0.015, p.dark);
      b.box(0.3, 0.02, 0.01, p.yellow, { at: [0, 0.34, 0.175] }, 0.005);
    }));
  },
  'school-bell'(b, p, h) {
    b.box(0.3, 0.05, 0.06, p.woodDark, { at: [0, h - 0.025, 0] }, 0.015);
    b.lathe([[0, 0], [0.15, 0], [0.14, 0.03], [0.1, 0.15], [0.08, 0.28], [0.03, 0.32], [0, 0.32]], p.gold, { at: [0, 0.05, 0] }, 22);
    b.ball(0.04, 0.04, 0.04, p.woodDark, { at: [0, 0.04, 0] }, 8);
    b.rod([[0, 0.37, 0], [0, h - 0.05, 0]], 0.01, p.dark);
  },
  scarecrow(b, p, h) {
    b.cyl(0.03, 0.03, h - 0.3, p.woodDark, {}, 0.01, 10);
    b.rod([[-0.6, h - 0.65, 0], [0.6, h - 0.65, 0]], 0.025, p.woodDark);
    b.box(0.5, 0.55, 0.26, p.v ? '#8a5a3a/fabric' : p.blue, { at: [0, h - 0.72, 0] }, 0.08);
    for (const s of [-1, 1]) b.box(0.45, 0.15, 0.16, p.v ? '#b5544a/fabric' : p.red, { at: [s * 0.4, h - 0.65, 0] }, 0.06);
    for (const s of [-1, 1]) for (let i = 0; i < 3; i++) b.lathe([[0, 0], [0.02, 0], [0, 0.1]], p.yellow, { at: [s * 0.64, h - 0.65, 0], rot: [0, 0, s * (1.4 + (i - 1) * 0.3)] }, 6);
    b.ball(0.15, 0.15, 0.15, p.v ? '#e6cf9a/fabric' : p.cream, { at: [0, h - 0.3, 0] }, 14);
    b.lathe([[0, 0], [0.28, 0], [0.28, 0.02], [0.13, 0.03], [0.11, 0.18], [0, 0.2]], p.v ? '#c99a52/fabric' : p.yellow, { at: [0, h - 0.2, 0] }, 20);
    for (const s of [-1, 1]) b.ball(0.02, 0.02, 0.01, p.ink, { at: [s * 0.05, h - 0.28, 0.14] }, 6);
    b.box(0.12, 0.015, 0.01, p.ink, { at: [0, h - 0.36, 0.145] }, 0.005);
  },
  'pumpkin-cart'(b, p, h) {
    cartOn(b, p, 0.95, 0.55, 0.28, p.v ? p.wood : p.sage, p.woodDark);
    [[-0.22, 0.12, 0.17], [0.2, -0.05, 0.15], [0.02, 0.06, 0.12]].forEach(([x, z, r], i) => {
      const y = 0.6 + r * 0.8 + (i === 2 ? 0.15 : 0);
      for (let k = 0; k < 6; k++) { const a = (k / 6) * Math.PI * 2; b.ball(r * 0.5, r * 0.8, r * 0.5, p.orange, { at: [x + Math.cos(a) * r * 0.5, y, z + Math.sin(a) * r * 0.5] }, 10); }
      b.cyl(0.02, 0.015, 0.07, p.leafDark, { at: [x, y + r * 0.7, z] }, 0.005, 6);
    });
    b.cyl(0.01, 0.01, 0.0 + (h - 0.9), p.woodDark, { at: [0.38, 0.6, -0.2] }, 0.004, 6);
  },
  'ghost-lantern'(b, p, h) {
    b.lathe([[0, 0], [0.1, 0.01], [0.14, 0.04], [0.13, 0.2], [0.09, 0.3], [0, 0.34]], p.snow, { at: [0, 0.02, 0] }, 18);
    for (const s of [-1, 1]) b.ball(0.02, 0.03, 0.01, p.ink, { at: [s * 0.045, 0.24, 0.11] }, 6);
    b.ball(0.025, 0.03, 0.01, p.ink, { at: [0, 0.17, 0.125] }, 6);
    b.rod([[0, 0.36, 0], [0, h, 0]], 0.006, p.dark);
  },
};
