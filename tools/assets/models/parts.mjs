// Reusable pieces that many props share: pots and plants, garments, presents, hearts,
// stars, boards on legs, lanterns. Each draws into a Builder at the current transform.

export const TAU = Math.PI * 2;

/** Outline of a heart of width ~2 centred on the origin (y up). */
export function heartOutline(n = 40) {
  const pts = [];
  for (let i = 0; i < n; i++) {
    const t = (i / n) * TAU;
    pts.push([(16 * Math.sin(t) ** 3) / 16, (13 * Math.cos(t) - 5 * Math.cos(2 * t) - 2 * Math.cos(3 * t) - Math.cos(4 * t)) / 16]);
  }
  return pts;
}

/** Outline of a five-pointed star of outer radius 1. */
export function starOutline(inner = 0.45, points = 5) {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const a = Math.PI / 2 + (i * Math.PI) / points;
    const r = i % 2 ? inner : 1;
    pts.push([Math.cos(a) * r, Math.sin(a) * r]);
  }
  return pts;
}

export function circleOutline(r = 1, n = 24) {
  return Array.from({ length: n }, (_, i) => [Math.cos((i / n) * TAU) * r, Math.sin((i / n) * TAU) * r]);
}

/** A flower pot standing at the current origin: height h, top radius r. */
export function pot(b, p, h, r, paint = p.pot) {
  b.lathe([[0, 0], [r * 0.72, 0], [r * 0.72, 0], [r * 0.92, h * 0.8], [r, h * 0.82], [r * 1.06, h * 0.86], [r * 1.06, h], [r * 0.9, h], [r * 0.9, h], [0, h * 0.92]], paint);
  b.cyl(r * 0.88, r * 0.88, 0.02, p.v ? '#5a4030/stone' : '#7a5a48', { at: [0, h * 0.9, 0] }, 0.005);
}

/** A leafy bush of balls around a centre, radius r. */
export function bush(b, p, r, at = [0, 0, 0], paints = [p.leaf, p.leafDark]) {
  const spots = [[0, 0.25, 0, 1], [0.55, 0, 0.2, 0.7], [-0.5, 0.05, 0.25, 0.72], [0.1, -0.1, -0.55, 0.7], [0.2, 0.6, 0.1, 0.65], [-0.3, 0.45, -0.25, 0.6], [0.3, 0.1, 0.55, 0.6]];
  spots.forEach(([x, y, z, s], i) => b.ball(r * s, r * s * 0.92, r * s, paints[i % paints.length], { at: [at[0] + x * r, at[1] + y * r, at[2] + z * r] }, 14));
}

/** A hanging garment (shirt or dress shape) with its hanger hook at the origin. */
export function garment(b, p, colour, kind = 'shirt', w = 0.34) {
  const h = kind === 'dress' ? 0.7 : kind === 'coat' ? 0.72 : 0.5;
  b.rod([[0, 0, 0], [0, 0.04, 0], [0.02, 0.07, 0], [0.04, 0.05, 0]], 0.008, p.metal);
  b.rod([[-w * 0.45, -0.06, 0], [0, -0.01, 0], [w * 0.45, -0.06, 0]], 0.01, p.woodDark);
  if (kind === 'dress') {
    b.lathe([[0, -h], [w * 0.62, -h], [w * 0.62, -h], [w * 0.3, -h * 0.45], [w * 0.26, -h * 0.3], [w * 0.34, -0.08], [0.04, -0.04], [0, -0.04]], colour, { scale: [1, 1, 0.4] }, 20);
  } else {
    b.box(w, h, 0.08, colour, { at: [0, -h / 2 - 0.05, 0] }, 0.035);
    b.box(0.08, h * 0.62, 0.07, colour, { at: [w / 2 + 0.02, -0.05 - h * 0.3, 0], rot: [0, 0, 0.22] }, 0.03);
    b.box(0.08, h * 0.62, 0.07, colour, { at: [-w / 2 - 0.02, -0.05 - h * 0.3, 0], rot: [0, 0, -0.22] }, 0.03);
    b.box(0.12, 0.04, 0.09, p.white, { at: [0, -0.07, 0.005] }, 0.015);
  }
}

/** A wrapped present of size s x h x s with a ribbon and bow, standing at the origin. */
export function present(b, p, s, h, paper, ribbon) {
  b.box(s, h, s, paper, { at: [0, h / 2, 0] }, Math.min(0.03, s * 0.1));
  b.box(s + 0.01, h + 0.01, s * 0.16, ribbon, { at: [0, h / 2, 0] }, 0.006);
  b.box(s * 0.16, h + 0.01, s + 0.01, ribbon, { at: [0, h / 2, 0] }, 0.006);
  b.ring(s * 0.12, s * 0.04, ribbon, { at: [-s * 0.1, h + s * 0.08, 0], rot: [0, 0.6, 0.5] });
  b.ring(s * 0.12, s * 0.04, ribbon, { at: [s * 0.1, h + s * 0.08, 0], rot: [0, -0.6, -0.5] });
}

/** A board of w x h on two legs; the face is flat at z = +d/2 facing +z, its centre at y. */
export function boardOnLegs(b, p, w, h, y, d, frame, face) {
  b.box(w, h, d, frame, { at: [0, y, 0] }, 0.03);
  b.box(w - 0.08, h - 0.08, 0.01, face, { at: [0, y, d / 2] }, 0.002);
  for (const s of [-1, 1]) b.box(0.06, y - h / 2 + 0.02, 0.06, frame, { at: [s * (w / 2 - 0.1), (y - h / 2) / 2, 0] }, 0.02);
}

/** A lantern: dark cap and frame around a light glass, standing at the origin, height h. */
export function lantern(b, p, h, r, frame = p.lampPost) {
  b.cyl(r * 0.9, r * 0.9, h * 0.12, frame, { at: [0, 0, 0] }, 0.01);
  b.cyl(r * 0.78, r * 0.78, h * 0.56, p.glass, { at: [0, h * 0.12, 0] }, 0.01, 16);
  for (let i = 0; i < 4; i++) {
    const a = (i / 4) * TAU + Math.PI / 4;
    b.box(r * 0.12, h * 0.56, r * 0.12, frame, { at: [Math.cos(a) * r * 0.8, h * 0.4, Math.sin(a) * r * 0.8] }, 0.004);
  }
  b.lathe([[0, 0], [r * 1.1, 0], [r * 1.1, 0], [r * 0.15, h * 0.26], [0, h * 0.3]], frame, { at: [0, h * 0.68, 0] }, 16);
  b.ball(r * 0.16, r * 0.16, r * 0.16, frame, { at: [0, h * 0.98, 0] }, 10);
}

/** A simple four-legged table top at height y, w x d, with a thick rounded top. */
export function table(b, p, w, d, y, top, legs, round = false) {
  if (round) {
    b.cyl(w / 2, w / 2, 0.07, top, { at: [0, y - 0.07, 0] }, 0.025, 32);
    b.cyl(0.06, 0.05, y - 0.07, legs, { at: [0, 0, 0] }, 0.01);
    b.cyl(w * 0.28, w * 0.24, 0.05, legs, { at: [0, 0, 0] }, 0.02);
    return;
  }
  b.box(w, 0.07, d, top, { at: [0, y - 0.035, 0] }, 0.025);
  for (const sx of [-1, 1]) for (const sz of [-1, 1]) {
    b.box(0.06, y - 0.07, 0.06, legs, { at: [sx * (w / 2 - 0.08), (y - 0.07) / 2, sz * (d / 2 - 0.08)] }, 0.02);
  }
}

/** A slatted bench facing +z: seat at y, width w. */
export function bench(b, p, w, y, wood, metal, back = true) {
  for (let i = 0; i < 3; i++) b.box(w, 0.04, 0.1, wood, { at: [0, y, -0.12 + i * 0.12] }, 0.015);
  if (back) for (let i = 0; i < 2; i++) b.box(w, 0.09, 0.035, wood, { at: [0, y + 0.22 + i * 0.16, -0.22], rot: [-0.2, 0, 0] }, 0.015);
  for (const s of [-1, 1]) {
    b.box(0.05, y, 0.38, metal, { at: [s * (w / 2 - 0.1), y / 2, 0] }, 0.015);
    if (back) b.box(0.05, 0.45, 0.05, metal, { at: [s * (w / 2 - 0.1), y + 0.2, -0.22], rot: [-0.2, 0, 0] }, 0.015);
  }
}
