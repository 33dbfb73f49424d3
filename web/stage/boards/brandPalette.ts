// The store's colours in the shop: one base shade with a lighter and a darker one, kept soft
// enough to sit beside the look's own paints.
export interface BrandPalette {
  base: string;
  light: string;
  dark: string;
}

const written = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i;

/** Hue (0..1), saturation and lightness of an sRGB colour given as #rgb or #rrggbb. */
export function hexToHsl(colour: string): { h: number; s: number; l: number } | null {
  const m = written.exec(colour);
  if (!m) return null;
  const hex = m[1]!.length === 3 ? [...m[1]!].map((c) => c + c).join('') : m[1]!;
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255) as [number, number, number];
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return { h: 0, s: 0, l };
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  let h: number;
  if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return { h: h / 6, s, l };
}

export function hslToHex(h: number, s: number, l: number): string {
  const part = (p: number, q: number, t: number) => {
    const u = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
    if (u < 1 / 6) return p + (q - p) * 6 * u;
    if (u < 1 / 2) return q;
    if (u < 2 / 3) return p + (q - p) * (2 / 3 - u) * 6;
    return p;
  };
  let rgb: number[];
  if (s === 0) rgb = [l, l, l];
  else {
    const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const p = 2 * l - q;
    rgb = [part(p, q, h + 1 / 3), part(p, q, h), part(p, q, h - 1 / 3)];
  }
  return `#${rgb.map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, '0')).join('')}`;
}

/** The store's shades for a look; null when the colour is not # with 3 or 6 hex digits. */
export function brandPalette(colour: unknown, look: string): BrandPalette | null {
  if (typeof colour !== 'string') return null;
  const hsl = hexToHsl(colour);
  if (!hsl) return null;
  const village = look === 'village';
  const s = village ? Math.min(0.52, hsl.s * 0.74) : Math.min(0.36, hsl.s * 0.5);
  const l = village ? Math.min(0.56, Math.max(0.42, hsl.l)) : Math.min(0.58, Math.max(0.46, hsl.l));
  return {
    base: hslToHex(hsl.h, s, l),
    light: hslToHex(hsl.h, 0.7 * s, Math.min(0.86, l + 0.22)),
    dark: hslToHex(hsl.h, s, 0.7 * l),
  };
}
