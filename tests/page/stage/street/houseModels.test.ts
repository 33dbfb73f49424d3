import { describe, expect, it } from 'vitest';
import { houseModelFor, storeHash } from '../../../../web/stage/street/houseModels';

describe('storeHash', () => {
  it.each([
    ['', 0],
    ['a', 97],
    ['ab', 97 * 31 + 98],
    // wraps as an unsigned 32-bit number
    ['a-long-store-handle-that-overflows', null],
  ])('%s', (id, expected) => {
    const h = storeHash(id);
    expect(Number.isInteger(h) && h >= 0 && h < 2 ** 32).toBe(true);
    if (expected !== null) expect(h).toBe(expected);
    else {
      let big = 0n;
      for (const c of id) big = (big * 31n + BigInt(c.charCodeAt(0))) % 2n ** 32n;
      expect(h).toBe(Number(big));
    }
  });
});

describe('houseModelFor', () => {
  // "a" and "g" both hash to 1 mod 6 (97 and 103)
  it('gives two stores whose ids hash alike different models while there are enough', () => {
    expect(storeHash('a') % 6).toBe(storeHash('g') % 6);
    expect(houseModelFor(['a', 'g'], 6)).toEqual([1, 2]);
  });

  it.each([
    { ids: ['a', 'g', 'm', 's', 'y', 'e'], count: 6 },
    { ids: ['x', 'y', 'z'], count: 3 },
  ])('every store its own model when stores ≤ models: $ids', ({ ids, count }) => {
    const models = houseModelFor(ids, count);
    expect(new Set(models).size).toBe(ids.length);
    expect(models.every((m) => m >= 0 && m < count)).toBe(true);
  });

  it('with more stores than models only neighbours differ', () => {
    const ids = ['a', 'g', 'a2', 'm', 'g2', 's', 'y', 'e', 'k'];
    const models = houseModelFor(ids, 6);
    for (let i = 1; i < models.length; i++) expect(models[i]).not.toBe(models[i - 1]);
    // the same list gives the same houses
    expect(houseModelFor(ids, 6)).toEqual(models);
  });

  it('a single model serves every store', () => {
    expect(houseModelFor(['a', 'b', 'c'], 1)).toEqual([0, 0, 0]);
  });
});
