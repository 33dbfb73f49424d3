// Types for the look pictures, read by the tests.
export const iconSize: number;
export const faceFrame: { chinGap: number; jaw: number; longReach: number };
export const faceGeometry: { cx: number; cy: number; r: number };
export function faceIcon(character: string, look: string): Buffer;
export function kindIcon(name: string, look: string): Buffer;
export function animalIcon(name: string, look: string): Buffer;
export function appIcon(): Buffer;
export function updateIcon(): Buffer;
export const coinSvg: string;
