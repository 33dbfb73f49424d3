// The anniversary tree grows with each whole year the store has stayed connected.

const yearMs = 365.25 * 86_400_000;
export const treeScales = [0.36, 0.52, 0.68, 0.84, 1] as const;

export interface TreeAge {
  /** Whole years connected. */
  years: number;
  /** The year of the connection the store is in, counting from 1. */
  year: number;
  scale: number;
}

export function treeAge(since: number | null, now: number): TreeAge | null {
  if (since === null || !Number.isFinite(since)) return null;
  const years = Math.max(0, Math.floor((now - since) / yearMs));
  return { years, year: years + 1, scale: treeScales[Math.min(years, treeScales.length - 1)]! };
}
