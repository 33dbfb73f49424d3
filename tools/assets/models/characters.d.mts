// Types for the people's appearance table, read by the tests.
export interface Appearance {
  gender: 'woman' | 'man'; hair: string; hairColour: string; top: string; bottom: string; lower: string; skin: string;
  glasses?: boolean; beard?: boolean; apron?: string; staff?: boolean;
}
export function appearance(look: string, name: string): Appearance;
export const boneNames: string[];
