// Small colour helpers shared by the painters.
export function hexToRgb(hex) {
  const h = hex.replace('#', '');
  return [parseInt(h.slice(0, 2), 16), parseInt(h.slice(2, 4), 16), parseInt(h.slice(4, 6), 16)];
}
export function rgbToHex([r, g, b]) {
  return '#' + [r, g, b].map((v) => Math.max(0, Math.min(255, Math.round(v))).toString(16).padStart(2, '0')).join('');
}
/** Moves a colour towards white (k > 0) or black (k < 0). */
export function shade(hex, k) {
  const c = hexToRgb(hex);
  return rgbToHex(c.map((v) => (k >= 0 ? v + (255 - v) * k : v * (1 + k))));
}
export function mix(a, b, t) {
  const x = hexToRgb(a), y = hexToRgb(b);
  return rgbToHex(x.map((v, i) => v + (y[i] - v) * t));
}
