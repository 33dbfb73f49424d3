// The room's colours per look and store type.
import * as THREE from 'three';

export interface RoomColours {
  floor: string;
  wallLeft: string;
  wallBack: string;
  base: string;
  wood: string;
  accent: string;
  boards?: string;
  dadoBack?: string;
  battenBack?: string;
  dadoLeft?: string;
  battenLeft?: string;
  plaster?: string;
  /** Hue, saturation and lightness of the village planks, in degrees and percent. */
  planks?: readonly [number, number, number];
}

export const roomColours: RoomColours = {
  floor: '#f6e8cf', wallLeft: '#f2b596', wallBack: '#b9c9ab', base: '#cd8870', wood: '#e8c9a0', accent: '#3f8f8a',
  boards: '#f0dab4', dadoBack: '#a9b89a', battenBack: '#b9c7aa', dadoLeft: '#e3a686', battenLeft: '#ecb497',
};

export const villageRoomColours: RoomColours = {
  floor: '#e9cfa6', wallLeft: '#f3e6cf', wallBack: '#8dbab1', base: '#b98258', wood: '#cf9560', accent: '#3f8f8a',
  plaster: '#ffffff', planks: [170, 27, 50],
};

type TypeRow = [wallLeft: string, wallBack: string, accent: string, boards: string, plaster: string, planks: [number, number, number], villageAccent: string];

export const typeWallColours: Readonly<Record<string, TypeRow>> = {
  beauty: ['#f2c3c3', '#d9c0d0', '#b5657a', '#f2dcc2', '#ffe8ea', [350, 30, 62], '#b5657a'],
  home: ['#efd9bb', '#a9bcae', '#8a6a4f', '#e9cfa6', '#fff4e6', [96, 20, 52], '#8a6a4f'],
  electronics: ['#e0d8ce', '#9fb8b3', '#3f7f86', '#ead7bc', '#edf3fb', [205, 24, 52], '#4d7ea8'],
  food: ['#f5dc9c', '#b9c493', '#c9573f', '#efd3a4', '#fff2cc', [14, 44, 55], '#c9573f'],
  auto: ['#dcd3c6', '#8f9ea3', '#d9833a', '#e6d3b8', '#f2f2ee', [210, 16, 46], '#d9833a'],
  music: ['#dccbe2', '#a6a2c8', '#6b5aa6', '#ecd5b4', '#f6eefb', [262, 24, 56], '#6b5aa6'],
  crafts: ['#f1d6a1', '#a7cbc3', '#d98a3a', '#f0d8b0', '#fff3da', [40, 52, 55], '#d98a3a'],
  jewellery: ['#efe4d8', '#9fbab7', '#b9913a', '#eedfc8', '#fbf6ef', [162, 30, 38], '#b9913a'],
  sports: ['#c9e0c3', '#a9c7dd', '#3f8f6a', '#ead7b4', '#eef8ec', [140, 26, 48], '#3f8f6a'],
  pets: ['#f4dcbf', '#a6d3c4', '#d9833a', '#ecd3aa', '#f6f6e4', [84, 22, 52], '#a8744f'],
  toys: ['#f8d987', '#9fcfe0', '#e0623f', '#f2dcb4', '#fff2c4', [196, 44, 54], '#e0623f'],
  general: ['#ecdcc6', '#c3cab9', '#3f8f8a', '#efdbb8', '#fff8ee', [120, 16, 52], '#3f8f8a'],
};

/** A colour with its lightness lowered and its saturation raised by 0.02, in sRGB HSL. */
export function shade(colour: string, lower: number): string {
  const c = new THREE.Color(colour);
  const hsl = { h: 0, s: 0, l: 0 };
  c.getHSL(hsl, THREE.SRGBColorSpace);
  c.setHSL(hsl.h, Math.min(1, hsl.s + 0.02), Math.max(0, hsl.l - lower), THREE.SRGBColorSpace);
  return `#${c.getHexString(THREE.SRGBColorSpace)}`;
}

export function roomColoursFor(look: string, storeType: string): RoomColours {
  const row = Object.hasOwn(typeWallColours, storeType) ? typeWallColours[storeType] : undefined;
  if (look === 'village') {
    if (!row) return { ...villageRoomColours };
    return { ...villageRoomColours, plaster: row[4], planks: row[5], accent: row[6] };
  }
  if (!row) return { ...roomColours };
  const [wallLeft, wallBack, accent, boards] = row;
  return {
    ...roomColours, wallLeft, wallBack, accent, boards,
    dadoBack: shade(wallBack, 0.06), battenBack: shade(wallBack, 0.015),
    dadoLeft: shade(wallLeft, 0.06), battenLeft: shade(wallLeft, 0.02),
  };
}
