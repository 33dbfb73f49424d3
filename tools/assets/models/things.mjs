// The shop's things: boards with mounted faces, the cats, lamps, stands and small pieces.
import { boardMounts, mountNormal, mountPanel, stockLevels } from './mounts.mjs';
import { pot, bush, present, table, bench, lantern, starOutline, heartOutline, garment, circleOutline } from './parts.mjs';

const mount = (p, name) => boardMounts[p.look][name];

export const thingRecipes = {
  footfall(b, p, h) {
    const m = mount(p, 'footfall');
    const d = m.at[2] * 2; // the face is the front of a body centred on z = 0
    const top = m.at[1] + m.h / 2 + 0.06;
    b.box(m.w + 0.1, top, d - 0.04, p.v ? p.wood : p.teal, { at: [0, top / 2, -0.02] }, 0.04);
    mountPanel(b, m, p.v ? p.cream : p.white, { th: 0.04 });
    // a bell on top, up to the full height
    const bh = h - top - 0.04, br = Math.min(0.1, m.at[2]);
    b.cyl(0.03, 0.03, 0.05, p.metal, { at: [0, top - 0.01, 0] }, 0.008, 10);
    b.lathe([[0, 0], [br, 0], [br * 0.9, bh * 0.25], [br * 0.6, bh * 0.6], [br * 0.25, bh * 0.9], [0, bh]], p.gold, { at: [0, top + 0.04, 0] }, 20);
  },
  'asked-board'(b, p, h) {
    const m = mount(p, 'asked-board');
    mountPanel(b, m, p.v ? p.cream : p.white, { w: m.w + 0.1, h: m.h + 0.1, th: 0.05 });
    // an easel: two legs at the board's sides and one behind, feet spread evenly front and back
    const side = m.w / 2 + 0.1;
    for (const s of [-1, 1]) b.rod([[s * side, 0.006, 0.26], [s * side, h - 0.05, -0.04]], 0.03, p.woodDark);
    b.rod([[0, 0.006, -0.26], [0, h - 0.08, -0.05]], 0.028, p.woodDark);
    b.rod([[-side, h - 0.05, -0.04], [side, h - 0.05, -0.04]], 0.025, p.woodDark);
    b.ball(0.045, 0.045, 0.045, p.gold, { at: [0, h - 0.045, -0.04] }, 10);
    b.box(m.w + 0.1, 0.05, 0.1, p.woodDark, { at: [0, m.at[1] - m.h / 2 - 0.08, 0.0] }, 0.02);
  },
  'record-board'(b, p, h) {
    const m = mount(p, 'record-board');
    const th = m.at[2] * 2, top = m.at[1] + m.h / 2 + 0.04;
    // hung flat on a wall: a backing plank from the bottom up past the board, the board
    // standing proud of it, and a star crest above; all within the board's thickness
    const back = th * 0.7;
    b.box(m.w + 0.12, top, back, p.v ? p.wood : p.tealDark, { at: [0, top / 2, -m.at[2] + back / 2] }, 0.008);
    mountPanel(b, m, p.v ? p.woodDark : p.tealDark, { w: m.w + 0.08, h: m.h + 0.08, th });
    const r = (h - top) / 2;
    b.shape(starOutline(), back, p.gold, { at: [0, top + r, -m.at[2] + back / 2], scale: [r, r, 1] }, 0.006);
  },
  van(b, p, h) {
    const m = mount(p, 'van');
    const hw = m.at[2]; // the side face is the van's +z side
    const body = p.v ? '#e8d6a8/paint' : p.yellow;
    // cargo box on the right (+x), cab on the left: the van drives off to the left
    b.box(1.45, h - 0.49, hw * 2, body, { at: [0.42, 0.45 + (h - 0.49) / 2, 0] }, 0.1);
    b.box(0.1, 0.16, hw * 2 - 0.1, p.dark, { at: [1.2, 0.4, 0] }, 0.04);
    b.box(0.95, 0.72, hw * 2 - 0.04, body, { at: [-0.72, 0.8, 0] }, 0.12);
    // windscreen at the front (-x) and a window in each cab door
    const glass = p.v ? '#b9d3d6/glass' : '#cfe6ee';
    b.box(0.06, 0.3, hw * 2 - 0.24, glass, { at: [-1.175, 0.98, 0], rot: [0, 0, -0.12] }, 0.02);
    for (const s of [-1, 1]) b.box(0.42, 0.26, 0.02, glass, { at: [-0.68, 0.98, s * (hw - 0.015)] }, 0.008);
    b.box(0.1, 0.16, hw * 2 - 0.1, p.dark, { at: [-1.2, 0.4, 0] }, 0.04);
    b.box(2.35, 0.22, hw * 2 - 0.06, p.dark, { at: [-0.05, 0.36, 0] }, 0.06);
    // boards on both sides, so the van is the same from either side
    mountPanel(b, m, p.v ? p.cream : p.white, { th: 0.02 });
    b.group({ rot: [0, Math.PI, 0] }, () => mountPanel(b, { ...m, at: [-m.at[0], m.at[1], m.at[2]] }, p.v ? p.cream : p.white, { th: 0.02 }));
    for (const x of [-0.7, 0.65]) for (const s of [-1, 1]) {
      b.cyl(0.22, 0.22, 0.16, p.dark, { at: [x, 0.22, s * (hw - 0.16)], rot: [Math.PI / 2, 0, 0] }, 0.05);
      b.cyl(0.1, 0.1, 0.17, p.metal, { at: [x, 0.22, s * (hw - 0.165)], rot: [Math.PI / 2, 0, 0] }, 0.02);
    }
    for (const s of [-1, 1]) b.ball(0.06, 0.06, 0.03, p.glass, { at: [-1.18, 0.62, s * 0.32] }, 10);
    b.box(1.3, 0.04, hw * 2 - 0.2, p.grey, { at: [0.42, h - 0.02, 0] }, 0.015);
  },
  'regulars-bench'(b, p, h) {
    const m = mount(p, 'regulars-bench');
    const wood = p.v ? p.wood : p.sage, frame = p.v ? p.lampPost : p.woodDark;
    // the seat reaches as far forward as the back posts lean back, so the footprint is even
    const back = -(m.at[2] + m.dzdy * (h - 0.01 - m.at[1]) - 0.055 - 0.025);
    for (let i = 0; i < 4; i++) b.box(1.3, 0.04, 0.1, wood, { at: [0, 0.45, -back + 0.06 + i * ((2 * back - 0.12) / 3)] }, 0.015);
    for (const s of [-1, 1]) b.box(0.05, 0.45, 2 * back - 0.04, frame, { at: [s * 0.55, 0.225, 0] }, 0.015);
    // the back rail leans back; the plaque's face lies on it
    const rail = (y, hh) => b.box(1.3, hh, 0.04, wood, { at: [0, y, m.at[2] + m.dzdy * (y - m.at[1]) - 0.015 - 0.02], rot: [Math.atan(m.dzdy), 0, 0] }, 0.015);
    rail(m.at[1], 0.12); rail(0.62, 0.1);
    mountPanel(b, m, p.gold, { w: m.w + 0.02, h: m.h + 0.02, th: 0.015 });
    for (const s of [-1, 1]) {
      const y0 = 0.45, y1 = h - 0.004;
      const z = (y) => m.at[2] + m.dzdy * (y - m.at[1]) - 0.055;
      b.rod([[s * 0.55, y0, z(y0)], [s * 0.55, y1, z(y1)]], 0.025, frame);
    }
  },
  'cart-rack'(b, p, h) {
    // a low wire stand holding a stack of shopping baskets, handles up
    const basketH = 0.17, n = Math.max(2, Math.floor((h - 0.12) / (basketH * 0.55)));
    b.box(0.62, 0.04, 0.46, p.v ? p.woodDark : p.grey, { at: [0, 0.04, 0] }, 0.015);
    for (const sx of [-1, 1]) for (const sz of [-1, 1]) b.cyl(0.025, 0.025, 0.02, p.dark, { at: [sx * 0.26, 0, sz * 0.18] }, 0.008, 8);
    for (const s of [-1, 1]) b.rod([[s * 0.3, 0.06, -0.2], [s * 0.3, h - 0.06, -0.2], [s * 0.3, h - 0.06, -0.12]], 0.012, p.metal);
    b.rod([[-0.3, h - 0.06, -0.2], [0.3, h - 0.06, -0.2]], 0.012, p.metal);
    for (let i = 0; i < n; i++) b.group({ at: [0, 0.06 + i * basketH * 0.55, 0] }, () => {
      b.lathe([[0, 0], [0.17, 0], [0.17, 0], [0.21, basketH], [0.195, basketH], [0.195, basketH], [0.16, 0.015], [0, 0.015]], p.v ? p.wood : p.red, { scale: [1.25, 1, 0.95] }, 16);
    });
    const top = 0.06 + (n - 1) * basketH * 0.55 + basketH;
    for (const s of [-1, 1]) b.rod([[s * 0.2, top, -0.1], [s * 0.22, Math.min(h - 0.02, top + 0.1), 0], [s * 0.2, top, 0.1]], 0.012, p.dark);
  },
  'new-arrivals'(b, p, h) {
    const head = mount(p, 'new-arrivals'), card = mount(p, 'new-arrivals-card');
    const frame = p.v ? p.wood : p.gold, dark = p.woodDark;
    // a sloping display top facing the shoppers, where the three picture cards lie
    const slope = { ...card, w: card.xs[2] - card.xs[0] + card.w + 0.14, h: card.h + 0.12 };
    mountPanel(b, slope, p.v ? p.cream : p.white, { w: slope.w, h: slope.h, th: 0.03 });
    mountPanel(b, { ...slope, at: slope.at.map((v, i) => v - mountNormal(slope)[i] * 0.012) }, dark, { w: slope.w + 0.06, h: slope.h + 0.06, th: 0.04 });
    // a ledge under each card so they read as propped up
    const lip = card.at[1] - card.h / 2 - 0.01;
    b.box(slope.w, 0.03, 0.05, dark, { at: [0, lip, card.at[2] + card.dzdy * (lip - card.at[1]) + 0.02] }, 0.01);
    // the body under the top
    const bottom = slope.at[1] - (slope.h / 2) * Math.cos(Math.atan(slope.dzdy)) - 0.02;
    const front = slope.at[2] + slope.dzdy * (bottom - slope.at[1]) - 0.04;
    b.box(slope.w, bottom, front - head.at[2] + 0.02, p.v ? p.wood : p.woodPale, { at: [0, bottom / 2, (front + head.at[2]) / 2 - 0.01] }, 0.02);
    // the header board at the back, on two posts reaching the full height
    mountPanel(b, head, p.v ? p.cream : p.white, { w: head.w + 0.02, h: head.h + 0.02, th: 0.025 });
    mountPanel(b, { ...head, at: [head.at[0], head.at[1], head.at[2] - 0.01] }, frame, { w: head.w + 0.08, h: head.h + 0.05, th: 0.03 });
    const post = head.w / 2 + 0.08;
    for (const s of [-1, 1]) b.box(0.05, h, 0.05, dark, { at: [s * post, h / 2, head.at[2] - 0.04] }, 0.015);
    // a foot wide enough both ways that the footprint is centred on the body
    const { min, max } = b.bounds();
    const reach = Math.max(Math.abs(min[2]), Math.abs(max[2])), side = Math.max(Math.abs(min[0]), Math.abs(max[0]));
    b.box(side * 2, 0.03, reach * 2, dark, { at: [0, 0.015, 0] }, 0.01);
  },
  'stock-shelves'(b, p, h) {
    const w = 1.3, d = 0.5;
    for (const s of [-1, 1]) b.box(0.06, h, d, p.wood, { at: [s * w / 2, h / 2, 0] }, 0.02);
    b.box(w, h, 0.04, p.woodPale, { at: [0, h / 2, -d / 2 + 0.02] }, 0.01);
    // empty levels: the page stocks them with today's products
    for (const y of stockLevels) b.box(w, 0.04, d, p.woodDark, { at: [0, y, 0] }, 0.012);
    b.box(w + 0.04, 0.05, d + 0.04, p.woodDark, { at: [0, h - 0.025, 0] }, 0.015);
  },
  'sold-out-stand'(b, p, h) {
    const m = mount(p, 'sold-out-stand');
    const frame = p.v ? p.woodDark : p.red;
    // an A-frame: the same leaning board front and back, the board's face on the mount
    const side = () => {
      mountPanel(b, m, p.v ? p.cream : p.white, { w: m.w + 0.02, h: m.h + 0.02, th: 0.02 });
      const n = mountNormal(m);
      mountPanel(b, { ...m, at: m.at.map((v, i) => v - n[i] * 0.012) }, frame, { w: m.w + 0.1, h: m.h + 0.1, th: 0.03 });
      const top = m.at[1] + (m.h + 0.1) / 2, z = (y) => m.at[2] + m.dzdy * (y - m.at[1]) - 0.03;
      for (const s of [-1, 1]) b.rod([[s * (m.w / 2 + 0.06), 0.03, z(0.03)], [s * (m.w / 2 + 0.06), top, z(top)]], 0.018, frame);
      b.box(0.08, 0.03, 0.06, p.dark, { at: [-(m.w / 2 + 0.06), 0.015, z(0.015)] }, 0.008);
      b.box(0.08, 0.03, 0.06, p.dark, { at: [m.w / 2 + 0.06, 0.015, z(0.015)] }, 0.008);
    };
    side();
    b.group({ rot: [0, Math.PI, 0] }, side);
    // the hinge along the top and a round sold-out badge standing on it, up to the full height
    const top = m.at[1] + (m.h + 0.1) / 2;
    const gap = 2 * (m.at[2] + m.dzdy * (top - m.at[1]));
    b.box(m.w + 0.14, 0.04, gap + 0.02, frame, { at: [0, top, 0] }, 0.012);
    const r = Math.min(0.13, (h - top - 0.06) / 2);
    b.box(0.03, h - r - top, 0.03, p.metal, { at: [0, top + (h - r - top) / 2, 0] }, 0.008);
    b.ball(r, r, 0.03, p.red, { at: [0, h - r, 0] }, 20);
    b.box(r * 1.3, r * 0.34, 0.065, p.white, { at: [0, h - r, 0] }, 0.01);
  },
  'sold-out'(b, p, h) {
    b.cyl(0.24, 0.22, 0.05, p.dark, {}, 0.02);
    b.cyl(0.03, 0.03, h - 0.45, p.metal, { at: [0, 0.05, 0] }, 0.01, 10);
    b.box(0.62, 0.42, 0.05, p.red, { at: [0, h - 0.21, 0] }, 0.06);
    b.box(0.52, 0.11, 0.02, p.white, { at: [0, h - 0.21, 0.03], rot: [0, 0, 0.16] }, 0.02);
    b.box(0.4, 0.06, 0.3, p.woodPale, { at: [0, 0.5, 0.05] }, 0.02);
  },
  'coat-stand'(b, p, h) {
    b.cyl(0.22, 0.2, 0.05, p.woodDark, {}, 0.02);
    b.cyl(0.03, 0.025, h - 0.1, p.wood, { at: [0, 0.04, 0] }, 0.01, 12);
    b.ball(0.05, 0.05, 0.05, p.wood, { at: [0, h - 0.05, 0] }, 10);
    for (let i = 0; i < 4; i++) {
      const a = (i / 4) * Math.PI * 2 + 0.4;
      b.rod([[0, h - 0.25, 0], [Math.cos(a) * 0.16, h - 0.15, Math.sin(a) * 0.16], [Math.cos(a) * 0.2, h - 0.08, Math.sin(a) * 0.2]], 0.015, p.woodDark);
    }
    // two aprons hang from it
    b.group({ at: [0.12, h - 0.2, 0.1], rot: [0, 0.5, 0] }, () => apronShape(b, p.teal, p));
    b.group({ at: [-0.12, h - 0.2, 0.1], rot: [0, -0.5, 0] }, () => apronShape(b, p.terra, p));
  },
  cactus(b, p, h) {
    pot(b, p, 0.3, 0.2, p.v ? p.pot : p.cream);
    b.lathe([[0, 0], [0.12, 0.02], [0.13, (h - 0.3) * 0.7], [0.09, h - 0.36], [0, h - 0.28]], p.v ? '#5d8f5a/leaf' : p.sage, { at: [0, 0.28, 0] }, 16);
    for (const s of [-1, 1]) b.rod([[0, 0.62 + s * 0.05, 0], [s * 0.2, 0.62 + s * 0.05, 0], [s * 0.22, 0.9 + s * 0.07, 0]], 0.055, p.v ? '#5d8f5a/leaf' : p.sage);
    b.ball(0.05, 0.04, 0.05, p.pink, { at: [0, h - 0.03, 0] }, 10);
  },
  flowers(b, p, h) {
    pot(b, p, 0.34, 0.22, p.blue);
    const cols = [p.rose, p.yellow, p.white, p.lilac, p.orange];
    for (let i = 0; i < 9; i++) {
      const a = i * 2.4, r = 0.05 + (i % 3) * 0.06, y = h - 0.12 - (i % 4) * 0.12;
      b.rod([[0, 0.3, 0], [Math.cos(a) * r, y, Math.sin(a) * r]], 0.01, p.leafDark);
      b.ball(0.065, 0.045, 0.065, cols[i % cols.length], { at: [Math.cos(a) * r, y, Math.sin(a) * r] }, 10);
      b.ball(0.025, 0.025, 0.025, p.gold, { at: [Math.cos(a) * r, y + 0.03, Math.sin(a) * r] }, 8);
    }
  },
  'floor-lamp'(b, p, h) {
    b.cyl(0.2, 0.18, 0.04, p.dark, {}, 0.015);
    b.cyl(0.02, 0.02, h - 0.4, p.v ? p.gold : p.dark, { at: [0, 0.04, 0] }, 0.006, 8);
    b.lathe([[0.1, 0], [0.22, 0], [0.22, 0], [0.14, 0.36], [0.14, 0.36], [0.1, 0.36]], p.v ? '#f4e3bf/fabric' : p.cream, { at: [0, h - 0.36, 0] }, 24);
    b.ball(0.06, 0.06, 0.06, p.glass, { at: [0, h - 0.3, 0] }, 10);
  },
  mannequin(b, p, h) {
    b.cyl(0.2, 0.18, 0.04, p.woodDark, {}, 0.015);
    b.cyl(0.02, 0.02, 0.62, p.metal, { at: [0, 0.04, 0] }, 0.006, 8);
    b.lathe([[0, 0], [0.16, 0], [0.2, 0.06], [0.16, 0.22], [0.13, 0.33], [0.17, 0.48], [0.2, 0.6], [0.16, 0.68], [0.05, 0.72], [0.04, 0.8], [0, 0.8]], p.v ? '#efe2c8/fabric' : p.cream, { at: [0, 0.62, 0], scale: [1, 1, 0.72] }, 24);
    b.ball(0.1, 0.13, 0.1, p.v ? '#efe2c8/fabric' : p.cream, { at: [0, h - 0.13, 0] }, 14);
    // a dress on the form
    b.lathe([[0, 0], [0.3, 0], [0.3, 0], [0.19, 0.3], [0.15, 0.42], [0.17, 0.58], [0.19, 0.66], [0.1, 0.72], [0, 0.72]], p.rose, { at: [0, 0.56, 0], scale: [1.06, 1, 0.8] }, 24);
  },
  'feature-table'(b, p, h) {
    // a low table with folded knits and a small card stand leaning back at the front
    table(b, p, 1.2, 0.7, 0.7, p.woodPale, p.woodDark);
    for (let i = 0; i < 3; i++) for (let k = 0; k < 2; k++) b.box(0.28, 0.07, 0.26, [p.rose, p.teal, p.yellow][i], { at: [-0.35 + i * 0.35, 0.74 + k * 0.075, -0.15] }, 0.03);
    const m = mount(p, 'feature-table');
    mountPanel(b, m, p.wood, { w: m.w + 0.04, h: m.h + 0.04, th: 0.02 });
    b.box(0.05, 0.2, 0.06, p.woodDark, { at: [0, 0.8, -0.05] }, 0.01);
    b.box(0.1, 0.1, 0.05, p.gold, { at: [0.4, h - 0.05, -0.2] }, 0.02);
  },
  'sample-bench'(b, p, h) { bench(b, p, 1.2, h - 0.04, p.wood, p.woodDark, false); b.box(0.25, 0.04, 0.2, p.rose, { at: [0.3, h + 0.0, 0] }, 0.015); },
  'mirror-round'(b, p, h) {
    b.ring(h / 2 - 0.05, 0.05, p.gold, { at: [0, h / 2, 0] });
    b.cyl(h / 2 - 0.06, h / 2 - 0.06, 0.02, p.mirror, { at: [0, h / 2, -0.01], rot: [Math.PI / 2, 0, 0] }, 0.005, 32);
  },
  lantern(b, p, h) { lantern(b, p, h, 0.16, p.v ? p.woodDark : p.dark); },
  stool(b, p, h) {
    b.cyl(0.22, 0.22, 0.07, p.v ? p.wood : p.terra, { at: [0, h - 0.07, 0] }, 0.03, 24);
    for (let i = 0; i < 3; i++) { const a = (i / 3) * Math.PI * 2; b.rod([[Math.cos(a) * 0.2, 0, Math.sin(a) * 0.2], [Math.cos(a) * 0.12, h - 0.07, Math.sin(a) * 0.12]], 0.025, p.woodDark); }
  },
  armchair(b, p, h) {
    const c = p.v ? '#9c5a4a/fabric' : p.sage;
    b.box(0.85, 0.38, 0.8, c, { at: [0, 0.31, 0] }, 0.12);
    b.box(0.7, 0.14, 0.62, p.v ? '#b8745f/fabric' : p.cream, { at: [0, 0.54, 0.06] }, 0.07);
    b.box(0.85, h - 0.12, 0.2, c, { at: [0, (h - 0.12) / 2 + 0.12, -0.32], rot: [-0.08, 0, 0] }, 0.1);
    for (const s of [-1, 1]) b.box(0.16, 0.5, 0.8, c, { at: [s * 0.38, 0.45, 0] }, 0.08);
    for (const sx of [-1, 1]) for (const sz of [-1, 1]) b.cyl(0.035, 0.03, 0.12, p.woodDark, { at: [sx * 0.35, 0, sz * 0.32] }, 0.01, 8);
  },
  gifts(b, p, h) {
    b.group({ at: [-0.12, 0, 0] }, () => present(b, p, 0.36, 0.3, p.red, p.gold));
    b.group({ at: [0.2, 0, 0.05], rot: [0, 0.4, 0] }, () => present(b, p, 0.26, 0.22, p.teal, p.white));
    b.group({ at: [-0.08, 0.3, 0], rot: [0, -0.3, 0] }, () => present(b, p, 0.22, h - 0.36, p.yellow, p.red));
  },
  balloons(b, p, h) {
    b.box(0.2, 0.1, 0.2, p.woodDark, { at: [0, 0.05, 0] }, 0.03);
    const cols = [p.red, p.yellow, p.teal, p.rose, p.blue];
    [[0, h - 0.2, 0], [-0.25, h - 0.42, 0.05], [0.24, h - 0.38, -0.04], [-0.08, h - 0.62, 0.12], [0.14, h - 0.66, 0.14]].forEach(([x, y, z], i) => {
      b.rod([[0, 0.1, 0], [x * 0.5, y * 0.5, z], [x, y - 0.18, z]], 0.005, p.dark);
      b.ball(0.17, 0.2, 0.17, cols[i], { at: [x, y, z] }, 16);
    });
  },
  'wall-lamp'(b, p, h) {
    // hung on a wall at its back (-z): a bracket arm and a lantern hanging from it
    b.box(0.12, 0.24, 0.04, p.woodDark, { at: [0, h - 0.14, -0.2] }, 0.015);
    b.rod([[0, h - 0.1, -0.2], [0, h - 0.04, -0.05], [0, h - 0.06, 0.12]], 0.015, p.lampPost);
    b.group({ at: [0, 0, 0.12] }, () => lantern(b, p, h - 0.08, 0.1, p.lampPost));
  },
  clock(b, p, h) {
    b.cyl(h / 2, h / 2, 0.08, p.wood, { at: [0, h / 2, -0.04], rot: [Math.PI / 2, 0, 0] }, 0.03, 32);
    b.cyl(h / 2 - 0.05, h / 2 - 0.05, 0.01, p.cream, { at: [0, h / 2, 0.04], rot: [Math.PI / 2, 0, 0] }, 0.003, 32);
    for (let i = 0; i < 12; i++) { const a = (i / 12) * Math.PI * 2; b.box(0.02, i % 3 ? 0.03 : 0.06, 0.01, p.ink, { at: [Math.sin(a) * (h / 2 - 0.1), h / 2 + Math.cos(a) * (h / 2 - 0.1), 0.05], rot: [0, 0, -a] }, 0.004); }
    b.box(0.025, 0.18, 0.01, p.ink, { at: [0.05, h / 2 + 0.06, 0.055], rot: [0, 0, -0.8] }, 0.006);
    b.box(0.025, 0.24, 0.01, p.ink, { at: [0, h / 2 + 0.1, 0.06] }, 0.006);
  },
  'wall-shelf'(b, p, h) {
    b.box(0.9, 0.05, 0.26, p.wood, { at: [0, 0.2, 0] }, 0.015);
    for (const s of [-1, 1]) b.box(0.04, 0.18, 0.2, p.woodDark, { at: [s * 0.35, 0.1, -0.02] }, 0.01);
    b.group({ at: [-0.25, 0.225, 0] }, () => { pot(b, p, 0.12, 0.07); bush(b, p, 0.1, [0, 0.2, 0]); });
    [p.red, p.teal, p.gold].forEach((c, i) => b.box(0.06, 0.24 - i * 0.03, 0.18, c, { at: [0.15 + i * 0.07, 0.225 + (0.24 - i * 0.03) / 2, 0], rot: [0, 0, i === 2 ? -0.2 : 0] }, 0.01));
    b.box(0.16, h - 0.45, 0.02, p.mirror, { at: [0.0, 0.45 + (h - 0.45) / 2, -0.1] }, 0.01);
  },
  'umbrella-tub'(b, p, h) {
    b.lathe([[0, 0], [0.18, 0], [0.2, 0.45], [0.21, 0.47], [0.19, 0.47], [0, 0.46]], p.v ? p.woodDark : p.teal, {}, 20);
    [[p.red, 0.1], [p.blue, -0.1], [p.yellow, 0.3]].forEach(([c, a], i) => b.group({ at: [0.06 * (i - 1), 0.1, 0.03 * i], rot: [a * 0.6, i * 2, a] }, () => {
      b.lathe([[0.01, 0], [0.07, 0.3], [0.03, 0.62], [0.01, 0.7], [0, 0.7]], c, { at: [0, 0.08, 0] }, 8);
      b.rod([[0, 0.7, 0], [0, h - 0.2, 0], [0.04, h - 0.12, 0], [0.08, h - 0.16, 0]], 0.015, p.woodDark);
    }));
  },
  'shoe-boxes'(b, p, h) {
    const cols = [p.v ? '#c9a06a/paint' : p.pink, p.v ? '#8aa3b8/paint' : p.blue, p.v ? '#d8c8a8/paint' : p.yellow];
    cols.forEach((c, i) => {
      const bh = h / 3;
      b.box(0.5 - i * 0.04, bh - 0.02, 0.34, c, { at: [0, bh * i + bh / 2, 0], rot: [0, (i - 1) * 0.12, 0] }, 0.02);
      b.box(0.52 - i * 0.04, 0.05, 0.36, c.replace(/^#(..)(..)(..)/, (m, r, g, bb) => '#' + [r, g, bb].map((x) => Math.max(0, parseInt(x, 16) - 30).toString(16).padStart(2, '0')).join('')), { at: [0, bh * (i + 1) - 0.03, 0], rot: [0, (i - 1) * 0.12, 0] }, 0.015);
    });
  },
  'flower-box'(b, p, h) {
    b.box(1.0, 0.24, 0.3, p.wood, { at: [0, 0.12, 0] }, 0.03);
    const cols = [p.red, p.yellow, p.white, p.rose, p.lilac];
    for (let i = 0; i < 9; i++) {
      const x = -0.42 + i * 0.105;
      b.ball(0.08, 0.08, 0.08, i % 2 ? p.leaf : p.leafDark, { at: [x, 0.26, (i % 2) * 0.06 - 0.03] }, 10);
      b.ball(0.04, 0.035, 0.04, cols[i % 5], { at: [x, h - 0.04 - (i % 3) * 0.04, 0.05] }, 8);
    }
  },
  'trophy-cup'(b, p, h) {
    b.box(0.14, 0.05, 0.14, p.woodDark, { at: [0, 0.025, 0] }, 0.01);
    b.lathe([[0, 0], [0.04, 0], [0.015, 0.04], [0.012, 0.09], [0.07, 0.14], [0.08, h - 0.05], [0.074, h - 0.05], [0, h - 0.08]], p.gold, { at: [0, 0.05, 0] }, 20);
    for (const s of [-1, 1]) b.ring(0.03, 0.008, p.gold, { at: [s * 0.085, h - 0.08, 0] });
  },
  'trophy-star'(b, p, h) {
    b.box(0.14, 0.05, 0.14, p.woodDark, { at: [0, 0.025, 0] }, 0.01);
    b.cyl(0.012, 0.012, 0.06, p.gold, { at: [0, 0.05, 0] }, 0.004, 8);
    b.shape(starOutline(), 0.03, p.gold, { at: [0, 0.11 + (h - 0.11) / 2, 0], scale: [(h - 0.11) / 2, (h - 0.11) / 2, 1] }, 0.008);
  },
  'trophy-medal'(b, p, h) {
    b.box(0.14, 0.05, 0.08, p.woodDark, { at: [0, 0.025, 0] }, 0.01);
    b.box(0.04, h - 0.12, 0.01, p.red, { at: [-0.03, 0.05 + (h - 0.12) / 2 + 0.05, 0], rot: [0, 0, 0.25] }, 0.003);
    b.box(0.04, h - 0.12, 0.01, p.blue, { at: [0.03, 0.05 + (h - 0.12) / 2 + 0.05, 0], rot: [0, 0, -0.25] }, 0.003);
    b.cyl(0.055, 0.055, 0.02, p.gold, { at: [0, 0.11, 0.01], rot: [Math.PI / 2, 0, 0] }, 0.006, 20);
  },
  'paper-bag'(b, p, h) {
    b.box(0.3, h - 0.1, 0.14, p.v ? '#ead6b4/paint' : p.cream, { at: [0, (h - 0.1) / 2, 0] }, 0.012);
    for (const s of [-1, 1]) b.rod([[s * 0.07, h - 0.1, 0], [s * 0.05, h - 0.02, 0], [0, h - 0.005, 0], [-s * 0.0, h - 0.005, 0]], 0.008, p.woodDark);
    b.rod([[-0.07, h - 0.1, 0], [-0.05, h - 0.02, 0], [0.05, h - 0.02, 0], [0.07, h - 0.1, 0]], 0.008, p.woodDark);
  },
  robin(b, p, h) { bird(b, p, h, '#8a6a52/paint', '#d9643c/paint'); },
  bluetit(b, p, h) { bird(b, p, h, '#6f9ac4/paint', '#f0d25a/paint'); },
  ...catRecipes(),
};

function apronShape(b, colour, p) {
  b.rod([[-0.06, 0, 0], [0, 0.05, 0], [0.06, 0, 0]], 0.006, p.dark);
  b.box(0.2, 0.34, 0.02, colour, { at: [0, -0.2, 0] }, 0.01);
  b.box(0.12, 0.06, 0.01, p.white, { at: [0, -0.24, 0.012] }, 0.005);
}

function bird(b, p, h, body, breast) {
  b.ball(0.08, 0.07, 0.11, body, { at: [0, 0.13, 0] }, 14);
  b.ball(0.06, 0.055, 0.06, breast, { at: [0, 0.12, 0.05] }, 12);
  b.ball(0.055, 0.055, 0.055, body, { at: [0, h - 0.06, 0.07] }, 12);
  b.lathe([[0, 0], [0.012, 0], [0, 0.035]], p.gold, { at: [0, h - 0.06, 0.12], rot: [Math.PI / 2, 0, 0] }, 8);
  for (const s of [-1, 1]) b.ball(0.01, 0.01, 0.01, p.ink, { at: [s * 0.035, h - 0.045, 0.11] }, 6);
  b.box(0.06, 0.015, 0.09, body, { at: [0, 0.14, -0.13], rot: [0.4, 0, 0] }, 0.006);
  for (const s of [-1, 1]) b.rod([[s * 0.025, 0.08, 0], [s * 0.025, 0, 0.01]], 0.006, p.dark);
}

function catRecipes() {
  const fur = (p) => (p.v ? '#e0924a/fabric' : '#f2b77c');
  const furDark = (p) => (p.v ? '#b96a32/fabric' : '#d99a62');
  // a cat's head looking along +z (dir 1) or -z (dir -1)
  const face = (b, p, at, r, dir = 1) => {
    b.ball(r, r * 0.9, r, fur(p), { at }, 16);
    for (const s of [-1, 1]) {
      b.lathe([[0, 0], [r * 0.42, 0], [0, r * 0.7]], furDark(p), { at: [at[0] + s * r * 0.55, at[1] + r * 0.55, at[2] - dir * r * 0.05], rot: [0, 0, -s * 0.35] }, 10);
      b.ball(r * 0.12, r * 0.15, r * 0.08, p.ink, { at: [at[0] + s * r * 0.38, at[1] + r * 0.12, at[2] + dir * r * 0.9] }, 8);
    }
    b.ball(r * 0.1, r * 0.07, r * 0.06, p.pink, { at: [at[0], at[1] - r * 0.08, at[2] + dir * r * 0.98] }, 8);
  };
  return {
    cat(b, p, h) {
      // a cat sitting on a wide, low cushion (the page separates the two by width)
      b.cyl(0.34, 0.34, 0.1, p.v ? '#b94f4a/fabric' : p.teal, {}, 0.045, 28);
      b.ball(0.16, 0.15, 0.14, fur(p), { at: [0, 0.22, -0.02] }, 16);
      b.ball(0.12, 0.14, 0.1, fur(p), { at: [0, 0.3, 0.04] }, 14);
      for (const s of [-1, 1]) b.ball(0.04, 0.07, 0.045, fur(p), { at: [s * 0.06, 0.15, 0.13] }, 10);
      face(b, p, [0, h - 0.12, 0.07], 0.1);
      b.rod([[0.1, 0.12, -0.1], [0.2, 0.12, 0.02], [0.2, 0.12, 0.14]], 0.03, furDark(p));
    },
    'cat-asleep'(b, p, h) {
      b.ball(0.22, h / 2 - 0.005, 0.16, fur(p), { at: [0, h / 2, 0] }, 18);
      face(b, p, [0.18, h * 0.45, 0.06], 0.09);
      b.rod([[-0.18, 0.05, 0], [-0.2, 0.05, 0.16], [0, 0.05, 0.22], [0.12, 0.05, 0.18]], 0.035, furDark(p));
    },
    'cat-walk'(b, p, h) {
      // head at -z, four legs with a clear gap between front and back pairs, tail at +z
      const body = 0.22;
      b.ball(0.11, 0.1, 0.22, fur(p), { at: [0, body + 0.03, 0] }, 18);
      for (const sx of [-1, 1]) for (const sz of [-1, 1]) {
        b.cyl(0.035, 0.032, body + 0.02, fur(p), { at: [sx * 0.06, 0, sz * 0.13] }, 0.015, 12);
      }
      face(b, p, [0, h - 0.1, -0.27], 0.085, -1);
      b.rod([[0, 0.26, 0.2], [0, 0.3, 0.28], [0, 0.34, 0.3]], 0.022, furDark(p));
    },
  };
}
