// The shop's default pieces and station furniture. Every recipe draws in the fitted frame:
// facing +z, standing on y = 0, at about its table height, so mounts land where the page looks.
import { garment, pot, bush, present, table, heartOutline, starOutline, boardOnLegs } from './parts.mjs';

const clothes = (p) => [p.rose, p.teal, p.yellow, p.lilac, p.terra, p.blue, p.sage, p.cream];

export const shopRecipes = {
  rack(b, p, h) {
    const w = 1.5;
    for (const s of [-1, 1]) {
      b.cyl(0.035, 0.035, h - 0.06, p.metal, { at: [s * w / 2, 0.04, 0] }, 0.01, 12);
      b.box(0.12, 0.05, 0.5, p.woodDark, { at: [s * w / 2, 0.025, 0] }, 0.02);
      b.ball(0.05, 0.05, 0.05, p.gold, { at: [s * w / 2, h - 0.04, 0] }, 10);
    }
    b.rod([[-w / 2, h - 0.1, 0], [w / 2, h - 0.1, 0]], 0.025, p.metal);
    const kinds = ['shirt', 'dress', 'coat', 'shirt', 'dress', 'shirt'];
    kinds.forEach((k, i) => b.group({ at: [-0.58 + i * 0.23, h - 0.1, 0], rot: [0, 0.08 * (i % 2 ? 1 : -1), 0] }, () => garment(b, p, clothes(p)[i], k, 0.3)));
  },
  shelves(b, p, h) {
    const w = 2.4, d = 0.5;
    b.box(w, h, 0.06, p.wood, { at: [0, h / 2, -d / 2 + 0.03] }, 0.02);
    for (const s of [-1, 1]) b.box(0.07, h, d, p.woodDark, { at: [s * (w / 2 - 0.035), h / 2, 0] }, 0.025);
    b.box(w, 0.08, d + 0.04, p.woodDark, { at: [0, h - 0.04, 0] }, 0.03);
    const levels = [0.08, 0.55, 1.02, 1.5];
    levels.forEach((y, li) => {
      b.box(w - 0.1, 0.05, d - 0.04, p.woodPale, { at: [0, y, 0] }, 0.015);
      for (let i = 0; i < 6; i++) {
        const c = clothes(p)[(i + li * 3) % 8];
        const x = -0.95 + i * 0.38;
        if ((i + li) % 3 === 2) b.box(0.26, 0.26, 0.3, p.c('#e9d3b0', 'paint'), { at: [x, y + 0.155, 0.02] }, 0.02);
        else for (let k = 0; k < 3; k++) b.box(0.3, 0.07, 0.3, c, { at: [x, y + 0.06 + k * 0.075, 0.02], rot: [0, (k - 1) * 0.06, 0] }, 0.03);
      }
    });
  },
  mirror(b, p, h) {
    // a standing mirror: a wooden back, a gilt frame round an arched glass pane that stands
    // proud of it, and light streaks across the glass so it reads as a reflection, not a board
    b.box(0.7, 0.05, 0.45, p.woodDark, { at: [0, 0.025, 0] }, 0.02);
    b.group({ at: [0, 0.05, 0], rot: [-0.08, 0, 0] }, () => {
      const R = 0.32, H = h - 0.12, r = 0.25, paneH = H - 0.16;
      b.lathe(roundTop(R, H), p.wood, { scale: [1, 1, 0.12] }, 28);
      b.lathe(roundTop(r, paneH), p.mirror, { at: [0, 0.08, 0.02], scale: [1, 1, 0.1] }, 28);
      const edge = archOutline(r + 0.02, paneH + 0.02).map(([x, y]) => [x, y + 0.07, 0.045]);
      b.rod([...edge, edge[0]], 0.028, p.gold);
      const mid = 0.08 + paneH * 0.5;
      b.box(0.07, 0.62, 0.006, p.white, { at: [-0.05, mid + 0.1, 0.05], rot: [0, 0, -0.55] }, 0.003);
      b.box(0.03, 0.5, 0.006, p.white, { at: [0.07, mid + 0.02, 0.05], rot: [0, 0, -0.55] }, 0.003);
    });
    for (const s of [-1, 1]) b.box(0.05, 0.5, 0.05, p.woodDark, { at: [s * 0.3, 0.25, -0.16], rot: [0.3, 0, 0] }, 0.015);
  },
  table(b, p, h) {
    if (p.v) { // village: a round display table with a clear top for whatever stands on it
      table(b, p, 1.3, 1.3, h, p.woodPale, p.woodDark, true);
      b.cyl(0.56, 0.56, 0.012, p.fabric, { at: [0, h - 0.008, 0] }, 0.004, 32);
      return;
    }
    table(b, p, 1.4, 1.4, 0.82, p.woodPale, p.wood, true);
    b.cyl(0.05, 0.05, 0.1, p.metal, { at: [0, 0.82, 0] }, 0.01);
    // a dress form with a folded stack on either side
    b.lathe([[0, 0], [0.035, 0], [0.035, 0.2], [0.16, 0.26], [0.2, 0.4], [0.15, 0.52], [0.19, 0.66], [0.08, 0.72], [0.03, 0.74], [0, 0.74]], p.rose, { at: [0, 0.9, 0], scale: [1, 1, 0.75] });
    for (const s of [-1, 1]) for (let k = 0; k < 3; k++) b.box(0.26, 0.06, 0.22, [p.teal, p.yellow, p.cream][k], { at: [s * 0.45, 0.86 + k * 0.065, 0.1] }, 0.025);
  },
  kiosk(b, p, h) {
    if (p.v) { villageKiosk(b, p, h); return; }
    b.box(0.9, 0.95, 0.55, p.teal, { at: [0, 0.475, 0] }, 0.08);
    b.box(0.96, 0.06, 0.6, p.white, { at: [0, 0.97, 0] }, 0.03);
    b.group({ at: [0, 1.25, -0.08], rot: [-0.32, 0, 0] }, () => {
      b.box(0.7, 0.48, 0.08, p.white, {}, 0.05);
      b.box(0.6, 0.38, 0.01, p.screen, { at: [0, 0, 0.04] }, 0.005);
      b.ring(0.07, 0.018, p.teal, { at: [-0.03, 0.02, 0.05] });
      b.rod([[0.02, -0.03, 0.05], [0.08, -0.09, 0.05]], 0.018, p.teal);
    });
    b.cyl(0.05, 0.05, 0.3, p.metal, { at: [0, 0.98, -0.12] }, 0.01, 10);
    b.ball(0.09, 0.09, 0.09, p.yellow, { at: [0, h - 0.09, -0.2] }, 12);
    b.cyl(0.015, 0.015, 0.2, p.metal, { at: [0, h - 0.3, -0.2] }, 0.005, 8);
  },
  filters(b, p, h) {
    const fh = p.v ? h : h;
    boardOnLegs(b, p, 1.0, 0.75, fh - 0.42, 0.08, p.wood, p.cream);
    [p.terra, p.teal, p.gold].forEach((c, i) => {
      const y = fh - 0.62 + i * 0.2;
      b.box(0.7, 0.025, 0.02, p.grey, { at: [0, y, 0.05] }, 0.008);
      b.ball(0.05, 0.05, 0.03, c, { at: [-0.25 + i * 0.22, y, 0.06] }, 12);
    });
    b.box(0.6, 0.05, 0.35, p.woodDark, { at: [0, 0.025, 0] }, 0.02);
  },
  podium(b, p, h) {
    b.box(0.9, h - 0.06, 0.9, p.v ? p.woodPale : p.cream, { at: [0, (h - 0.06) / 2, 0] }, 0.06);
    b.box(0.98, 0.06, 0.98, p.v ? p.wood : p.terra, { at: [0, h - 0.03, 0] }, 0.025);
    for (const y of [0.18, 0.3]) b.box(0.91, 0.04, 0.91, p.gold, { at: [0, y, 0] }, 0.01);
    b.shape(starOutline(), 0.03, p.gold, { at: [0, h * 0.6, 0.45], scale: [0.15, 0.15, 1] }, 0.01);
  },
  bundle(b, p, h) {
    table(b, p, 1.1, 0.7, h - 0.3, p.woodPale, p.wood);
    const y = h - 0.3;
    b.group({ at: [-0.3, y, 0.05] }, () => present(b, p, 0.28, 0.24, p.red, p.gold));
    b.group({ at: [0.05, y, -0.05], rot: [0, 0.3, 0] }, () => present(b, p, 0.3, 0.22, p.teal, p.white));
    b.group({ at: [0.34, y, 0.08], rot: [0, -0.2, 0] }, () => present(b, p, 0.22, 0.2, p.yellow, p.rose));
    b.group({ at: [-0.12, y + 0.22, 0.0], rot: [0, 0.5, 0] }, () => present(b, p, 0.16, 0.05, p.lilac, p.gold));
  },
  wishlist(b, p, h) {
    b.cyl(0.22, 0.2, 0.05, p.woodDark, {}, 0.02);
    b.cyl(0.03, 0.03, h - 0.5, p.metal, { at: [0, 0.05, 0] }, 0.01, 10);
    b.shape(heartOutline(), 0.1, p.rose, { at: [0, h - 0.3, 0], scale: [0.32, 0.3, 1] }, 0.03);
    [[-0.45, h - 0.45, p.yellow], [0.45, h - 0.4, p.teal], [0.38, h - 0.72, p.cream]].forEach(([x, y, c], i) => {
      b.box(0.2, 0.22, 0.02, c, { at: [x, y, 0.02], rot: [0, 0, (i - 1) * 0.15] }, 0.01);
      b.rod([[x * 0.55, y + 0.05, 0], [x, y + 0.1, 0.01]], 0.006, p.dark);
    });
  },
  baskets(b, p, h) {
    const n = 4;
    for (let i = 0; i < n; i++) basket(b, p, [0, i * (h - 0.16) / n, 0], p.red, i === n - 1);
  },
  'basket-full'(b, p, h) {
    basket(b, p, [0, 0, 0], p.v ? p.wood : p.red, true);
    b.box(0.14, 0.1, 0.1, p.teal, { at: [-0.06, 0.17, 0], rot: [0, 0.3, 0.1] }, 0.02);
    b.ball(0.06, 0.06, 0.06, p.yellow, { at: [0.08, 0.16, 0.02] }, 10);
    b.box(0.12, 0.14, 0.06, p.rose, { at: [0.03, 0.18, -0.06], rot: [0.2, 0, -0.1] }, 0.02);
  },
  counter(b, p, h) {
    if (p.v) { villageCounter(b, p, h); return; }
    b.box(1.9, 0.9, 0.7, p.teal, { at: [0, 0.45, 0] }, 0.07);
    b.box(2.0, 0.07, 0.8, p.cream, { at: [0, 0.935, 0] }, 0.03);
    for (let i = -3; i <= 3; i++) b.box(0.03, 0.6, 0.02, p.tealDark, { at: [i * 0.25, 0.45, 0.35] }, 0.01);
    b.box(0.5, 0.12, 0.5, p.woodPale, { at: [0.65, 1.03, -0.05] }, 0.03);
    b.box(0.22, 0.14, 0.05, p.gold, { at: [-0.75, h - 0.07, -0.2] }, 0.02);
    b.cyl(0.01, 0.01, 0.12, p.metal, { at: [-0.75, h - 0.26, -0.2] }, 0.003, 8);
  },
  video(b, p, h) {
    b.cyl(0.28, 0.26, 0.05, p.dark, {}, 0.02);
    b.cyl(0.035, 0.035, h - 0.6, p.metal, { at: [0, 0.05, 0] }, 0.01, 10);
    b.box(1.0, 0.62, 0.08, p.dark, { at: [0, h - 0.31, 0] }, 0.05);
    b.box(0.9, 0.52, 0.01, p.screen, { at: [0, h - 0.31, 0.04] }, 0.005);
    b.shape([[0, 0.12], [0, -0.12], [0.2, 0]], 0.02, p.white, { at: [-0.06, h - 0.31, 0.05] });
  },
  banner(b, p, h) {
    // a roll-up banner: base, two poles and a cloth whose face is flat at z = 0.04
    b.box(0.98, 0.08, 0.3, p.dark, { at: [0, 0.04, 0] }, 0.03);
    for (const s of [-1, 1]) b.cyl(0.02, 0.02, h - 0.1, p.metal, { at: [s * 0.46, 0.06, -0.02] }, 0.006, 8);
    b.box(0.96, 0.05, 0.06, p.dark, { at: [0, h - 0.025, 0] }, 0.02);
    b.box(0.9, h - 0.2, 0.02, p.v ? p.fabric : p.terra, { at: [0, (h - 0.2) / 2 + 0.1, 0.03] }, 0.005);
    if (!p.v) {
      b.ring(0.1, 0.03, p.white, { at: [-0.15, h * 0.62, 0.045] });
      b.ring(0.1, 0.03, p.white, { at: [0.15, h * 0.38, 0.045] });
      b.rod([[0.24, h * 0.7, 0.045], [-0.24, h * 0.3, 0.045]], 0.03, p.white);
    }
  },
  recommend(b, p, h) {
    b.box(1.1, 0.08, 0.45, p.woodDark, { at: [0, 0.04, 0] }, 0.03);
    for (const y of [0.5, 0.95]) {
      b.box(1.1, 0.05, 0.45, p.wood, { at: [0, y, 0] }, 0.02);
      for (let i = 0; i < 3; i++) b.box(0.22, 0.26, 0.22, clothes(p)[i + (y > 0.6 ? 3 : 0)], { at: [-0.35 + i * 0.35, y + 0.155, 0] }, 0.04);
    }
    for (const s of [-1, 1]) b.box(0.06, 1.0, 0.45, p.wood, { at: [s * 0.52, 0.5, 0] }, 0.02);
    b.cyl(0.2, 0.2, 0.06, p.gold, { at: [0, h - 0.22, 0], rot: [Math.PI / 2, 0, 0] }, 0.02, 24);
    b.box(0.08, 0.14, 0.03, p.white, { at: [0, h - 0.21, 0.04], rot: [0, 0, -0.2] }, 0.015);
    b.box(0.12, 0.06, 0.03, p.white, { at: [0.05, h - 0.26, 0.04] }, 0.015);
    b.cyl(0.02, 0.02, h - 1.05 - 0.3, p.metal, { at: [0, 1.0, 0] }, 0.005, 8);
  },
  cone(b, p, h) {
    if (p.v) { villageSignStand(b, p, h); return; }
    b.box(0.5, 0.05, 0.5, p.orange, { at: [0, 0.025, 0] }, 0.03);
    b.lathe([[0, 0], [0.2, 0], [0.2, 0], [0.045, h - 0.07], [0.035, h - 0.05], [0, h - 0.05]], p.orange, { at: [0, 0.05, 0] }, 24);
    for (const [y, r] of [[0.25, 0.15], [0.45, 0.105]]) b.cyl(r, r * 0.93, 0.06, p.white, { at: [0, y, 0] }, 0.005, 24);
  },
  plant(b, p, h) {
    pot(b, p, 0.36, 0.2);
    for (let i = 0; i < 7; i++) {
      const a = (i / 7) * Math.PI * 2, tilt = 0.35 + (i % 2) * 0.2;
      b.group({ at: [0, 0.32, 0], rot: [0, a, 0] }, () => {
        b.rod([[0, 0, 0], [0, 0.2, 0.05], [0, 0.38, 0.18]], 0.012, p.leafDark);
        b.ball(0.1, 0.2, 0.03, i % 2 ? p.leaf : p.leafDark, { at: [0, h - 0.55 + (i % 3) * 0.08, 0.22], rot: [tilt, 0, 0] }, 12);
      });
    }
    b.ball(0.12, 0.18, 0.12, p.leaf, { at: [0, h - 0.2, 0] }, 12);
  },
};

/** The front outline of a `roundTop` arch of radius r and height h, from its bottom left round to its bottom right. */
function archOutline(r, h) {
  const top = [[-r, h - r], [-r * 0.7, h - r * 0.3], [0, h], [r * 0.7, h - r * 0.3], [r, h - r]];
  return [[-r, 0], ...top, [r, 0]];
}

function roundTop(r, h) {
  // a lathe profile that is a flat disc standing on edge when squashed in z: a tall arch
  return [[0, 0], [r, 0], [r, 0], [r, h - r], [r * 0.7, h - r * 0.3], [0, h]];
}

function basket(b, p, at, colour, handle) {
  b.group({ at }, () => {
    b.lathe([[0, 0], [0.17, 0], [0.17, 0], [0.21, 0.15], [0.2, 0.15], [0.2, 0.15], [0.16, 0.02], [0, 0.02]], colour, { scale: [1.3, 1, 0.9] }, 4 * 6);
    if (handle) for (const s of [-1, 1]) b.rod([[s * 0.12, 0.14, -0.12], [s * 0.14, 0.27, 0], [s * 0.12, 0.14, 0.12]], 0.012, p.dark);
  });
}

// Village pieces with screen mounts: faces exactly where the page puts its painted screens.
function villageKiosk(b, p, h) {
  // a timber desk; the search screen leans back on its right-hand side
  b.box(1.0, 0.76, 0.5, p.wood, { at: [0, 0.38, 0] }, 0.04);
  b.box(1.2, 0.05, 0.56, p.woodDark, { at: [0, 0.785, 0] }, 0.02);
  const n = norm([0, 0.34, 1]);
  const th = 0.06, at = [0.3525, 0.9068, -0.1471];
  b.box(0.46, 0.32, th, p.woodDark, { at: [at[0] - n[0] * th / 2, at[1] - n[1] * th / 2, at[2] - n[2] * th / 2], rot: [-Math.atan(0.34), 0, 0] }, 0.02);
  b.box(0.1, 0.1, 0.12, p.woodDark, { at: [0.3525, 0.83, -0.17] }, 0.02);
  // a little signpost with a magnifier on the left reaches the full height
  b.cyl(0.025, 0.025, h - 0.8 - 0.14, p.woodDark, { at: [-0.38, 0.8, -0.1] }, 0.008, 10);
  b.ring(0.09, 0.025, p.gold, { at: [-0.38, h - 0.115, -0.1] });
  b.rod([[-0.32, h - 0.17, -0.1], [-0.26, h - 0.23, -0.1]], 0.02, p.gold);
}

function villageSignStand(b, p, h) {
  // a tall A-frame sign stand: its board leans back and carries the 404 screen
  const n = norm([0, 0.394, 1]);
  const at = [-0.012, 1.065, -0.12], th = 0.05;
  const tilt = -Math.atan(0.394);
  b.box(0.58, 0.74, th, p.wood, { at: [at[0] - n[0] * th / 2, at[1] - n[1] * th / 2, at[2] - n[2] * th / 2], rot: [tilt, 0, 0] }, 0.02);
  // the board's legs run along its lean; props behind keep the footprint even
  for (const s of [-1, 1]) {
    b.rod([[s * 0.32, 0.012, 0.35], [s * 0.32, h - 0.04, -0.27]], 0.03, p.woodDark);
    b.rod([[s * 0.32, 0.012, -0.35], [s * 0.32, 0.9, -0.2]], 0.025, p.woodDark);
  }
  b.rod([[-0.32, h - 0.04, -0.27], [0.32, h - 0.04, -0.27]], 0.03, p.woodDark);
  b.rod([[-0.32, 0.3, 0.2], [0.32, 0.3, 0.2]], 0.02, p.woodDark);
}

function villageCounter(b, p, h) {
  // a long counter with a cloth-covered display block running through it front to back
  b.box(2.0, 0.92, 0.66, p.wood, { at: [0, 0.46, 0] }, 0.04);
  b.box(2.08, 0.06, 0.74, p.woodDark, { at: [0, 0.95, 0] }, 0.025);
  for (let i = -3; i <= 3; i++) if (i !== 0) b.box(0.04, 0.7, 0.02, p.woodDark, { at: [i * 0.26, 0.45, 0.34] }, 0.01);
  for (const s of [-1, 1]) {
    b.box(0.62, 0.7, 0.62, p.wood, { at: [0.03, 0.35, s * 0.68] }, 0.04);
    b.box(0.66, 0.04, 0.66, p.fabric, { at: [0.03, 0.72, s * 0.68] }, 0.015);
    b.box(0.66, 0.3, 0.02, p.fabric, { at: [0.03, 0.58, s * 1.0] }, 0.006);
  }
  b.box(0.3, h - 0.98, 0.3, p.gold, { at: [-0.8, 0.98 + (h - 0.98) / 2, -0.1] }, 0.04);
}

export function norm(v) { const l = Math.hypot(...v); return v.map((c) => c / l); }
