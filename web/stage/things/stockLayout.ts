// The stock room shelves: where the shelves are on the model and where each product's boxes
// stand on them.

export type StockLevel = 'full' | 'thin' | 'empty';

/** How far down a ray from the height y goes before it meets the model; null on a miss. */
export type RayDown = (fromY: number) => number | null;

/**
 * Shelf heights, lowest first: rays straight down from above the top, each starting just
 * under the last hit, at most 8; hits within 0.12 of the top are the top itself.
 */
export function findShelfHeights(rayDown: RayDown, top: number): number[] {
  const hits: number[] = [];
  let from = top + 0.5;
  for (let i = 0; i < 8; i++) {
    const y = rayDown(from);
    if (y === null || y < 0.08) break;
    hits.push(y);
    from = y - 0.07;
  }
  const shelves = hits.filter((y) => y < top - 0.12).sort((a, b) => a - b);
  return shelves.length ? shelves : [0.5, 1];
}

export interface StockBox {
  x: number;
  y: number;
  z: number;
  turn: number;
  colour: string;
}

export const stockColours = ['#c99a62', '#e3c79c', '#d98a6a', '#8fb0a4', '#e8d6b8'] as const;
export const stockBoxLimit = 30;

export interface ShelfPlan {
  perShelf: number;
  /** A box's width; its height is 0.78 and its depth 1.1 of it. */
  b: number;
}

export function shelfPlan(shelves: number, usableWidth: number): ShelfPlan {
  const perShelf = Math.ceil(10 / Math.max(1, shelves));
  return { perShelf, b: Math.min(0.19, (usableWidth / perShelf) * 0.44) };
}

const boxesFor: Record<StockLevel, number> = { full: 3, thin: 1, empty: 0 };

/**
 * The boxes of up to ten products by their stock level (null when not known), on shelves at
 * the given heights across the usable width from left to left + width, in the model's frame
 * with its depth centred on z = 0.
 */
export function stockBoxes(levels: ReadonlyArray<StockLevel | null>, shelves: readonly number[], left: number, width: number): StockBox[] {
  const { perShelf, b } = shelfPlan(shelves.length, width);
  const slot = width / perShelf;
  const out: StockBox[] = [];
  levels.slice(0, 10).forEach((level, t) => {
    const shelf = Math.min(shelves.length - 1, Math.floor(t / perShelf));
    const centre = left + slot * (t % perShelf) + slot / 2;
    const n = level ? boxesFor[level] : 0;
    const spots: Array<[number, number]> = [[0, 0], [1.05 * b, 0], [0, 0.8 * b]];
    const shift = n === 3 ? -0.5 * b : 0;
    for (let k = 0; k < n && out.length < stockBoxLimit; k++) {
      const [dx, dy] = spots[k]!;
      out.push({
        x: centre + dx + shift,
        y: shelves[shelf]! + 0.39 * b + dy,
        z: 0.02,
        turn: ((37 * t + 11 * k) % 9) * 0.03 - 0.12,
        colour: stockColours[(t + k) % 5]!,
      });
    }
  });
  return out;
}

export function stockWord(level: StockLevel | null): string {
  if (level === 'full') return 'In stock';
  if (level === 'thin') return 'Running low';
  if (level === 'empty') return 'Sold out';
  return 'Not known';
}
