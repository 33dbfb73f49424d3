// Where the page paints boards and screens onto models, per look: the face centre in the
// fitted frame, its size and slope. The recipes put a flat face exactly there.
export const boardMounts = {
  village: {
    footfall: { at: [0, 0.215, 0.078], w: 0.35, h: 0.235, dzdy: 0 },
    'asked-board': { at: [-0.011, 0.785, 0.034], w: 0.86, h: 0.67, dzdy: 0 },
    'record-board': { at: [0, 0.335, 0.028], w: 0.99, h: 0.48, dzdy: 0 },
    van: { at: [0.445, 0.97, 0.565], w: 0.94, h: 0.52, dzdy: -0.06 },
    'regulars-bench': { at: [-0.005, 0.782, -0.183], w: 0.3, h: 0.072, dzdy: -0.2 },
    cone: { at: [-0.012, 1.065, -0.12], w: 0.47, h: 0.61, dzdy: -0.394 },
    kiosk: { at: [0.3525, 0.9068, -0.1471], w: 0.396, h: 0.25, dzdy: -0.34 },
    banner: { at: [0, 0.86, 0.04], w: 0.84, h: 0.74, dzdy: 0 },
    'feature-table': { at: [0, 0.905, -0.004], w: 0.17, h: 0.19, dzdy: -0.317 },
    'sold-out-stand': { at: [0, 0.59, 0.157], w: 0.48, h: 0.65, dzdy: -0.241 },
    'new-arrivals': { at: [0, 0.988, -0.144], w: 0.8, h: 0.2, dzdy: 0 },
    'new-arrivals-card': { at: [0, 0.6, 0.155], w: 0.24, h: 0.34, dzdy: -0.65, xs: [-0.335, 0, 0.33] },
  },
  'soft-clay': {
    footfall: { at: [0, 0.302, 0.131], w: 0.3, h: 0.28, dzdy: -0.01 },
    'asked-board': { at: [-0.003, 0.725, 0.057], w: 0.81, h: 0.74, dzdy: -0.058 },
    'record-board': { at: [0.003, 0.369, 0.018], w: 0.97, h: 0.49, dzdy: 0 },
    van: { at: [0.419, 0.95, 0.513], w: 0.92, h: 0.56, dzdy: -0.008 },
    'regulars-bench': { at: [0, 0.802, -0.169], w: 0.3, h: 0.07, dzdy: -0.25 },
    'sold-out-stand': { at: [0, 0.59, 0.218], w: 0.47, h: 0.62, dzdy: -0.27 },
    'new-arrivals': { at: [-0.009, 1.006, -0.15], w: 0.8, h: 0.235, dzdy: 0 },
    'new-arrivals-card': { at: [0, 0.556, 0.174], w: 0.22, h: 0.25, dzdy: -0.567, xs: [-0.327, -0.017, 0.318] },
  },
};

/** The outward normal of a mounted face: (0, -slope, 1) normalised. */
export function mountNormal(m) {
  const l = Math.hypot(m.dzdy, 1);
  return [0, -m.dzdy / l, 1 / l];
}

/** A panel w x h x th whose front face is centred on the mount and faces its normal. */
export function mountPanel(b, m, paint, { w = m.w + 0.06, h = m.h + 0.06, th = 0.04, r = 0.012 } = {}) {
  const n = mountNormal(m);
  const c = m.at.map((v, i) => v - n[i] * th / 2);
  b.box(w, h, th, paint, { at: c, rot: [Math.atan(m.dzdy), 0, 0] }, Math.min(r, th / 2 - 0.001));
}

/** Centres of the stock-room shelf levels; the top cap sits above them at the full height. */
export const stockLevels = [0.1, 0.52, 0.94, 1.36];
