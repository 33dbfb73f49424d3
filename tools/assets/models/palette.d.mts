// Types for the looks' named paints, read by the tests: '#rrggbb', in the village look with '/kind'.
export function palette(look: string): Record<string, string> & { look: string; v: boolean; c: (hex: string, kind?: string) => string };
