// What the footfall counter shows: the count on digit tiles and the line comparing it with the
// same weekday last week.

export interface FootfallDigits {
  /** At least three digits, at most 99999. */
  digits: string;
  /** How many leading digits are padding zeros, drawn dimmed. */
  padding: number;
}

export function footfallDigits(visits: number): FootfallDigits {
  const n = Math.min(99999, Math.max(0, Math.floor(Number.isFinite(visits) ? visits : 0)));
  const plain = String(n);
  const digits = plain.padStart(3, '0');
  return { digits, padding: digits.length - plain.length };
}

export interface TileRow {
  /** Left edge of the first tile. */
  left: number;
  width: number;
  gap: number;
  top: number;
  height: number;
}

/** The row of digit tiles on a W × H board, centred. */
export function footfallTiles(count: number, W: number, H: number): TileRow {
  const gap = 0.025 * W;
  const width = Math.min(0.2 * W, (0.86 * W - gap * (count - 1)) / count);
  const row = count * width + (count - 1) * gap;
  return { left: (W - row) / 2, width, gap, top: 0.25 * H, height: 0.42 * H };
}

export type FootfallTone = 'soft' | 'teal' | 'red';

export interface FootfallLine {
  text: string;
  tone: FootfallTone;
  /** The triangle before the text: up, down, or none. */
  arrow: 'up' | 'down' | null;
}

export function footfallLine(visits: number, lastWeek: { n: number; day: string } | null): FootfallLine {
  if (!lastWeek) return { text: 'today', tone: 'soft', arrow: null };
  const d = visits - lastWeek.n;
  if (d === 0) return { text: `same as last ${lastWeek.day}`, tone: 'soft', arrow: null };
  const more = d > 0;
  return {
    text: `${Math.abs(d).toLocaleString('en-US')} ${more ? 'more' : 'fewer'} than last ${lastWeek.day}`,
    tone: more ? 'teal' : 'red',
    arrow: more ? 'up' : 'down',
  };
}
