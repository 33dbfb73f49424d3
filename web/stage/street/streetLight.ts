// The street at night: the shop's sky, sun and environment shine on it dimmer, for each frame
// drawn there only, and its background darkens towards the night sky's blue.
import * as THREE from 'three';

export const streetNightSky = '#2b3247';

/** The street's background by day, per look. */
export function streetColour(look: string): string {
  return look === 'village' ? '#e9dcc4' : '#ecdccb';
}

/** What each light keeps of its strength at night amount n (0 day, 1 night). */
export function streetDimming(n: number): { sky: number; sun: number; environment: number } {
  const night = Math.min(1, Math.max(0, Number.isFinite(n) ? n : 0));
  return { sky: 1 - 0.45 * night, sun: 1 - 0.55 * night, environment: 1 - 0.5 * night };
}

/** The street's background at night amount n. */
export function streetBackground(look: string, n: number, into = new THREE.Color()): THREE.Color {
  const night = Math.min(1, Math.max(0, Number.isFinite(n) ? n : 0));
  const from = new THREE.Color(streetColour(look)).getRGB({ r: 0, g: 0, b: 0 }, THREE.SRGBColorSpace);
  const to = new THREE.Color(streetNightSky).getRGB({ r: 0, g: 0, b: 0 }, THREE.SRGBColorSpace);
  const k = 0.75 * night;
  // Mixed as the colours are written, not in linear light.
  return into.setRGB(from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k, THREE.SRGBColorSpace);
}

/** How far across the sun's shadows reach: the shop's 15, or the street's row when wider. */
export function shadowReach(onStreet: boolean, rowReach: number): number {
  return onStreet && Number.isFinite(rowReach) ? Math.max(15, rowReach) : 15;
}
