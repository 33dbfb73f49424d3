import { describe, expect, it } from 'vitest';
import { fittedTitle, shortTitle } from '../../../../web/stage/things/shortTitle';
import { findShelfHeights, shelfPlan, stockBoxes, stockWord, type StockLevel } from '../../../../web/stage/things/stockLayout';
import { parcelPile } from '../../../../web/stage/things/parcelLayout';
import { treeAge } from '../../../../web/stage/things/anniversary';

describe('shortTitle', () => {
  it.each([
    ['The Very Long Linen Shirt In Washed Indigo', 26, 'The Very Lon…Washed Indigo'],
    ['Short', 26, 'Short'],
    ['Exactly ten', 11, 'Exactly ten'],
    ['Linen shirt blue', 6, 'Li…lue'],
    ['Candle  holder  set', 9, 'Cand…set'],
    ['ab cd ef gh', 7, 'ab…gh'],
  ])('%j to %i is %j', (title, n, short) => {
    expect(shortTitle(title, n)).toBe(short);
  });

  it('shortens on a board until it fits, never below six characters', () => {
    const title = 'The Very Long Linen Shirt In Washed Indigo';
    expect(fittedTitle(title, (t) => t.length <= 20)).toBe(shortTitle(title, 20));
    expect(fittedTitle(title, () => false)).toBe(shortTitle(title, 6));
    expect(fittedTitle('Mug', () => false)).toBe('Mug');
    expect(fittedTitle(title, () => true)).toBe(title);
  });
});

describe('stock room shelves', () => {
  // rays down over a model whose levels stand at the given heights
  const over = (levels: number[]) => (from: number) => levels.filter((y) => y <= from).sort((a, b) => b - a)[0] ?? null;

  it.each([
    [[1.55, 1.38, 0.96, 0.54, 0.12], 1.55, [0.12, 0.54, 0.96, 1.38]],
    [[1.55, 1.5, 0.9], 1.55, [0.9]],
    [[1.55], 1.55, [0.5, 1]],
    [[1.55, 1.2, 0.6, 0.05], 1.55, [0.6, 1.2]],
    [[2, 1.8, 1.6, 1.4, 1.2, 1.0, 0.8, 0.6, 0.4, 0.2], 2, [0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8]],
  ])('levels %j under a top of %s give shelves %j', (levels, top, shelves) => {
    expect(findShelfHeights(over(levels), top).map((y) => Math.round(y * 100) / 100)).toEqual(shelves);
  });

  it('stops at the first miss', () => {
    expect(findShelfHeights(() => null, 1.5)).toEqual([0.5, 1]);
  });

  it.each([
    [2, 5], [4, 3], [3, 4], [1, 10],
  ])('%i shelves hold %i products each', (shelves, each) => {
    expect(shelfPlan(shelves, 0.9).perShelf).toBe(each);
  });

  it('sizes boxes by the slot, at most 0.19', () => {
    expect(shelfPlan(4, 0.9).b).toBeCloseTo(0.132);
    expect(shelfPlan(10, 3).b).toBe(0.19);
  });

  it('puts the tenth product of four shelves on the fourth, three boxes for full stock', () => {
    const shelves = [0.12, 0.54, 0.96, 1.38];
    const levels: StockLevel[] = Array.from({ length: 10 }, () => 'full');
    const boxes = stockBoxes(levels, shelves, -0.45, 0.9);
    expect(boxes).toHaveLength(30);
    const b = shelfPlan(4, 0.9).b;
    const tenth = boxes.slice(27);
    for (const box of tenth.slice(0, 2)) expect(box.y).toBeCloseTo(1.38 + 0.39 * b);
    expect(tenth[2]!.y).toBeCloseTo(1.38 + 0.39 * b + 0.8 * b);
    // slot 0 of its shelf, the group shifted half a box left
    expect(tenth[0]!.x).toBeCloseTo(-0.45 + 0.15 - 0.5 * b);
    expect(tenth[1]!.x - tenth[0]!.x).toBeCloseTo(1.05 * b);
  });

  it.each([
    ['full', 3], ['thin', 1], ['empty', 0], [null, 0],
  ] as const)('%s stock shows %i boxes', (level, n) => {
    expect(stockBoxes([level], [0.5, 1], -0.5, 1)).toHaveLength(n);
  });

  it('turns and colours boxes by product and box', () => {
    const [a, b, c] = stockBoxes(['full'], [0.5], 0, 1);
    expect(a!.turn).toBeCloseTo(-0.12);
    expect(b!.turn).toBeCloseTo(((11 % 9) * 0.03) - 0.12);
    expect([a!.colour, b!.colour, c!.colour]).toEqual(['#c99a62', '#e3c79c', '#d98a6a']);
    expect(stockBoxes(['thin', 'thin'], [0.5], 0, 1)[1]!.colour).toBe('#e3c79c');
  });

  it.each([
    ['full', 'In stock'], ['thin', 'Running low'], ['empty', 'Sold out'], [null, 'Not known'],
  ] as const)('%s reads %s', (level, word) => {
    expect(stockWord(level)).toBe(word);
  });
});

describe('parcel pile', () => {
  it.each([
    [0, 0, 0], [1, 1, 0], [6, 6, 0], [7, 7, 0], [18, 18, 0], [25, 18, 7], [-3, 0, 0], [Number.NaN, 0, 0],
  ])('%s orders: %i parcels, %i more', (orders, shown, more) => {
    const pile = parcelPile(orders);
    expect(pile.parcels).toHaveLength(shown);
    expect(pile.more).toBe(more);
  });

  it('stacks four layers of 3 x 2, 3 x 2, 2 x 2 and 2 x 1', () => {
    const { parcels } = parcelPile(18);
    const perLayer = [0, 1, 2, 3].map((l) => parcels.filter((p) => Math.abs(p.y - l * 0.17) < 1e-9).length);
    expect(perLayer).toEqual([6, 6, 4, 2]);
    expect(parcels.map((p) => p.tint).slice(0, 4)).toEqual(['#d2a26a', '#c8945a', '#dcb27c', '#d2a26a']);
    // inside the 0.8 x 0.62 tray
    for (const p of parcels) {
      expect(Math.abs(p.x) + 0.12).toBeLessThanOrEqual(0.4);
      expect(Math.abs(p.z) + 0.1).toBeLessThanOrEqual(0.31);
    }
  });
});

describe('anniversary tree', () => {
  const day = 86_400_000;
  const now = Date.UTC(2026, 11, 17);
  it.each([
    [0, 0.36, 1], [364, 0.36, 1], [366, 0.52, 2], [400, 0.52, 2], [731, 0.68, 3], [1096, 0.84, 4], [1461, 1, 5], [4000, 1, 11],
    [-5, 0.36, 1],
  ])('%i days connected: scale %s, year %i', (days, scale, year) => {
    expect(treeAge(now - days * day, now)).toMatchObject({ scale, year });
  });

  it('knows nothing without a date', () => {
    expect(treeAge(null, now)).toBeNull();
    expect(treeAge(Number.NaN, now)).toBeNull();
  });
});
