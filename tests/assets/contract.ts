// What the page asks of the models, in the page's own numbers: where it paints boards and
// screens (the face centre in the fitted frame, size, slope, how far in front).
export interface Mount { at: [number, number, number]; w: number; h: number; dzdy: number; out: number; model?: string }

const arrivalCards = (xs: number[], m: Omit<Mount, 'at'> & { y: number; z: number }) =>
  Object.fromEntries(xs.map((x, i) => [`new-arrivals card ${i + 1}`, { ...m, at: [x, m.y, m.z] as [number, number, number], model: 'new-arrivals' }]));

export const pageMounts: Record<string, Record<string, Mount>> = {
  village: {
    footfall: { at: [0, 0.215, 0.078], w: 0.35, h: 0.235, dzdy: 0, out: 0.006 },
    'asked-board': { at: [-0.011, 0.785, 0.034], w: 0.86, h: 0.67, dzdy: 0, out: 0.006 },
    'record-board': { at: [0, 0.335, 0.028], w: 0.99, h: 0.48, dzdy: 0, out: 0.006 },
    van: { at: [0.445, 0.97, 0.565], w: 0.94, h: 0.52, dzdy: -0.06, out: 0.006 },
    'regulars-bench': { at: [-0.005, 0.782, -0.183], w: 0.3, h: 0.072, dzdy: -0.2, out: 0.006 },
    cone: { at: [-0.012, 1.065, -0.12], w: 0.47, h: 0.61, dzdy: -0.394, out: 0.014 },
    kiosk: { at: [0.3525, 0.9068, -0.1471], w: 0.396, h: 0.25, dzdy: -0.34, out: 0.012 },
    banner: { at: [0, 0.86, 0.04], w: 0.84, h: 0.74, dzdy: 0, out: 0.04 },
    'feature-table': { at: [0, 0.905, -0.004], w: 0.17, h: 0.19, dzdy: -0.317, out: 0.01 },
    'sold-out-stand': { at: [0, 0.59, 0.157], w: 0.48, h: 0.65, dzdy: -0.241, out: 0.006 },
    'new-arrivals': { at: [0, 0.988, -0.144], w: 0.8, h: 0.2, dzdy: 0, out: 0.006 },
    ...arrivalCards([-0.335, 0, 0.33], { y: 0.6, z: 0.155, w: 0.24, h: 0.34, dzdy: -0.65, out: 0.006 }),
  },
  'soft-clay': {
    footfall: { at: [0, 0.302, 0.131], w: 0.3, h: 0.28, dzdy: -0.01, out: 0.006 },
    'asked-board': { at: [-0.003, 0.725, 0.057], w: 0.81, h: 0.74, dzdy: -0.058, out: 0.006 },
    'record-board': { at: [0.003, 0.369, 0.018], w: 0.97, h: 0.49, dzdy: 0, out: 0.006 },
    van: { at: [0.419, 0.95, 0.513], w: 0.92, h: 0.56, dzdy: -0.008, out: 0.006 },
    'regulars-bench': { at: [0, 0.802, -0.169], w: 0.3, h: 0.07, dzdy: -0.25, out: 0.006 },
    'sold-out-stand': { at: [0, 0.59, 0.218], w: 0.47, h: 0.62, dzdy: -0.27, out: 0.006 },
    'new-arrivals': { at: [-0.009, 1.006, -0.15], w: 0.8, h: 0.235, dzdy: 0, out: 0.006 },
    ...arrivalCards([-0.327, -0.017, 0.318], { y: 0.556, z: 0.174, w: 0.22, h: 0.25, dzdy: -0.567, out: 0.006 }),
  },
};

/** Pieces whose top the page finds by rays straight down (things stand on them). */
export const topPieces = ['table', 'podium', 'counter', 'stock-shelves'];

export const boneNames = ['LeftArm', 'RightArm', 'LeftForeArm', 'RightForeArm', 'LeftHand', 'RightHand', 'LeftUpLeg', 'RightUpLeg', 'Head'];
