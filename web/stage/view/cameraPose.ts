// Where the orthographic camera looks from, and how it frames the shop at any window shape.
export interface CameraPose {
  target: [number, number, number];
  radius: number;
  /** Polar angle from straight up. */
  phi: number;
  /** Azimuth. */
  theta: number;
  zoom: number;
  /** Least half-height of the view, in tiles. */
  view: number;
  /** Least half-width of the view, in tiles. */
  wide: number;
}

export const defaultPose = (): CameraPose => ({ target: [0, 0, 0], radius: 50, phi: 1, theta: 0.78, zoom: 1, view: 7.5, wide: 9.375 });

/** The shop's aim and least view for a floor of w × d tiles. */
export function shopFraming(w: number, d: number, upper: boolean): Pick<CameraPose, 'target' | 'view' | 'wide'> {
  const view = 8.2 * Math.max(w / 14, d / 11, 1) + (upper ? 1.5 : 0);
  return { target: [w / 2, upper ? 2.6 : 0.9, d / 2 - 1.2], view, wide: 1.25 * view };
}

/** The frustum's half-sizes: at least `view` tall and `wide` across, whatever the aspect. */
export function fitFrustum(view: number, wide: number, aspect: number): { left: number; right: number; top: number; bottom: number } {
  const a = Number.isFinite(aspect) && aspect > 0 ? aspect : 1;
  const t = Math.max(view, wide / a);
  return { left: -t * a, right: t * a, top: t, bottom: -t };
}

/**
 * The frustum for a host of w × h pixels whose left `cover`, top `top` and right `coverRight`
 * pixels lie under panels and drawers: the least view fits in what stays uncovered, and the
 * covered strips are drawn beyond it. The left covers at most 55 % of the width, both sides 65 %.
 */
export function fitFrustumBeside(view: number, wide: number, w: number, h: number, cover: number, top: number, coverRight = 0): { left: number; right: number; top: number; bottom: number } {
  const left = Math.max(0, Math.min(cover, 0.55 * w));
  const right = Math.max(0, Math.min(coverRight, 0.65 * w - left));
  const freeW = Math.max(1, w - left - right);
  const freeH = Math.max(1, h - Math.max(0, Math.min(top, 0.4 * h)));
  const f = fitFrustum(view, wide, freeW / freeH);
  const perPixel = (f.top - f.bottom) / freeH;
  return { left: f.left - left * perPixel, right: f.right + right * perPixel, top: f.top + (h - freeH) * perPixel, bottom: f.bottom };
}

/** Squares the camera after a drag: nearly straight down, or nearly along a wall, snaps. */
export function snapAngles(phi: number, theta: number): { phi: number; theta: number } {
  return {
    phi: phi < 0.16 ? 0.001 : phi,
    theta: theta < 0.12 ? 0 : theta > Math.PI / 2 - 0.12 ? Math.PI / 2 : theta,
  };
}

/** Cubic ease in and out. */
export function easeFlight(p: number): number {
  const t = Math.max(0, Math.min(1, p));
  return t < 0.5 ? 4 * t * t * t : 1 - (2 - 2 * t) ** 3 / 2;
}

export function blendPose(from: CameraPose, to: CameraPose, k: number): CameraPose {
  const mix = (a: number, b: number) => a + (b - a) * k;
  return {
    target: [mix(from.target[0], to.target[0]), mix(from.target[1], to.target[1]), mix(from.target[2], to.target[2])],
    radius: mix(from.radius, to.radius), phi: mix(from.phi, to.phi), theta: mix(from.theta, to.theta),
    zoom: mix(from.zoom, to.zoom), view: mix(from.view, to.view), wide: mix(from.wide, to.wide),
  };
}

export interface OrbitLimits {
  minAzimuth: number;
  maxAzimuth: number;
  minPolar: number;
  maxPolar: number;
}

export const shopLimits: OrbitLimits = { minAzimuth: 0, maxAzimuth: Math.PI / 2, minPolar: 0.001, maxPolar: 1.25 };
export const streetLimits: OrbitLimits = { minAzimuth: Math.PI / 2 - 0.75, maxAzimuth: Math.PI / 2 + 0.75, minPolar: 0.45, maxPolar: 1.3 };
export const flightLimits: OrbitLimits = { minAzimuth: -Infinity, maxAzimuth: Infinity, minPolar: 0.001, maxPolar: 1.5 };

/** How far the night moves towards its aim in f seconds: at most 0.5 a second. */
export function easeNight(night: number, aim: number, f: number): number {
  const most = 0.5 * Math.max(0, f);
  return night + Math.max(-most, Math.min(most, aim - night));
}
