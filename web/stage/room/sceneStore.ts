// The store as the shop shows it: its name, logo, colour and address, and the shades the
// rugs and the sign take from its colour.
import * as THREE from 'three';

export interface SceneStore {
  name: string;
  logo?: string | null;
  color?: string | null;
  domain?: string | null;
  handle?: string | null;
}

export interface StoreShades {
  base: string;
  light: string;
  dark: string;
}

const hexColour = /^#[0-9a-f]{6}$/i;

/** Shades of the store colour; null without a usable colour. */
export function storePalette(store: SceneStore): StoreShades | null {
  if (typeof store.color !== 'string' || !hexColour.test(store.color)) return null;
  const base = new THREE.Color(store.color);
  const hsl = { h: 0, s: 0, l: 0 };
  base.getHSL(hsl, THREE.SRGBColorSpace);
  const at = (l: number) => `#${new THREE.Color().setHSL(hsl.h, Math.min(0.7, hsl.s), l, THREE.SRGBColorSpace).getHexString(THREE.SRGBColorSpace)}`;
  return { base: at(Math.min(0.62, Math.max(0.38, hsl.l))), light: at(0.78), dark: at(0.26) };
}
