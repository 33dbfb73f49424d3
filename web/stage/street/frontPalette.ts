// The colours of a built shop front on the street: eight slots read from a palette texture 8 × 1,
// so that one material and two merged shapes draw the whole front. A house's state greys and
// shades the palette and decides what its glass shows.
import * as THREE from 'three';
import { brandPalette } from '../boards/brandPalette';
import { fallbackFrontColours, houseStates } from './streetArc';

export const paletteSlots = 8;
/** The glass slot, whose colour and glow follow the house's state. */
export const glassSlot = 5;

function mix(a: string, b: string, t: number): string {
  return `#${new THREE.Color(a).lerp(new THREE.Color(b), t).getHexString()}`;
}

/**
 * The eight slot colours of store `index`'s front: body, roof, awning stripes (dark, light),
 * frames, glass (until the state sets it), door and sign, step and sill.
 */
export function frontPalette(color: string | null, index: number, look: string): string[] {
  const brand = brandPalette(color, look);
  const [base, dark] = brand ? [brand.base, brand.dark] : fallbackFrontColours[index % fallbackFrontColours.length]!;
  return [
    base,
    mix(base, '#3b3340', 0.2),
    dark,
    brand ? '#fbf3e6' : mix(base, '#ffffff', 0.58),
    brand ? brand.light : mix(dark, '#ffffff', 0.42),
    '#545460',
    dark,
    '#d8d0cc',
  ];
}

const bytes = (hex: string): [number, number, number] => {
  const n = Number.parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
};

/** The palette texture's texels (RGBA, 8 × 1) and its glow texels for a house in state 0, 1 or 2. */
export function paletteTexels(palette: readonly string[], state: 0 | 1 | 2): { colour: Uint8Array; glow: Uint8Array } {
  const { grey, shade } = houseStates[state];
  const colour = new Uint8Array(4 * paletteSlots);
  const glow = new Uint8Array(4 * paletteSlots);
  palette.slice(0, paletteSlots).forEach((hex, slot) => {
    let rgb: number[];
    if (slot === glassSlot) rgb = state === 2 ? [247, 227, 180] : state === 1 ? [84, 84, 92] : [96, 96, 102];
    else {
      const [r, g, b] = bytes(hex);
      const y = 0.3 * r + 0.59 * g + 0.11 * b;
      rgb = [r, g, b].map((c) => Math.round(Math.min(255, (c + (y - c) * grey) * shade)));
    }
    colour.set([...rgb, 255], 4 * slot);
    glow.set(slot === glassSlot && state === 2 ? [255, 198, 120, 255] : [0, 0, 0, 255], 4 * slot);
  });
  return { colour, glow };
}

/** The u at the middle of a slot, where every vertex of a part in that slot reads its colour. */
export const slotU = (slot: number) => (slot + 0.5) / paletteSlots;

/** A palette texture (or its glow) of 8 × 1 texels, read without blending between slots. */
export function paletteTexture(texels: Uint8Array): THREE.DataTexture {
  const texture = new THREE.DataTexture(texels, paletteSlots, 1, THREE.RGBAFormat);
  texture.magFilter = texture.minFilter = THREE.NearestFilter;
  texture.generateMipmaps = false;
  texture.colorSpace = THREE.SRGBColorSpace;
  texture.needsUpdate = true;
  return texture;
}
