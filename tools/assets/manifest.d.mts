// Types for the asset manifest, so the tests can read it.
export const looks: string[];
export const propTable: Record<string, Record<string, [number, number?]>>;
export const absentProps: Record<string, string[]>;
export const shopperCharacters: string[];
export const staffCharacters: string[];
export const characters: string[];
export const characterHeight: number;
export const characterGender: Record<string, Record<string, 'woman' | 'man'>>;
export const storeTypes: string[];
export const modelTypes: string[];
export const typePieces: string[];
export const fixtureHeights: Record<string, [number, number]>;
export const heroFitHeight: number;
export const activityKinds: string[];
export const statIcons: string[];
export const animalIcons: string[];
export const faceIcons: string[];
export const lookIcons: string[];
export const demoStore: { handle: string; name: string; color: string };
export const demoProducts: Array<{ handle: string; collection: string; colour: string }>;
export interface ModelFile { path: string; kind: 'prop' | 'character' | 'type'; look: string; name: string; type?: string }
export function modelFiles(look: string): ModelFile[];
export function manifestPaths(): string[];
export const generatedFolders: string[];
