import { describe, expect, it } from 'vitest';
import { accessoryPrices, earnedPieces, priceOf, priceText, retiredPieces, type Price } from '../../../web/economy/accessory-prices';

describe('priceOf', () => {
  it.each([
    ['plant', 99, { currency: 'stamps', price: 0 }],
    ['lantern', 99, { currency: 'stamps', price: 5 }],
    ['staff-outfits', 99, { currency: 'stamps', price: 10 }],
    ['weather', 99, { currency: 'stamps', price: 15 }],
    ['sold-out-stand', 99, { currency: 'stamps', price: 20 }],
    ['stock-shelves', 99, { currency: 'stamps', price: 30 }],
    ['van', 5, { currency: 'credits', price: 80 }],
    ['balloons', 99, { currency: 'stamps', price: 0, earned: 'Have a record day: more orders than any day before' }],
    ['snowman', 99, { currency: 'stamps', price: 0, earned: 'Open the app on a day of the holiday season: each day brings the next piece' }],
    ['unknown-piece', 10, { currency: 'credits', price: 10 }],
    ['unknown-piece', -5, { currency: 'credits', price: 0 }],
    ['unknown-piece', 10.6, { currency: 'credits', price: 11 }],
    ['unknown-piece', Number.NaN, { currency: 'credits', price: 0 }],
    ['toString', 10, { currency: 'credits', price: 10 }], // no inherited names
    ['__proto__', 10, { currency: 'credits', price: 10 }],
  ] as [string, number, Price][])('%s with catalogue price %d', (id, catalogue, price) => {
    expect(priceOf(id, catalogue)).toEqual(price);
  });

  it('answers a copy the caller may change', () => {
    const p = priceOf('cat', 0);
    p.price = 1;
    expect(priceOf('cat', 0).price).toBe(30);
  });
});

describe('the piece tables', () => {
  it('prices each earned piece at 0 stamps with words on how', () => {
    const earned = Object.entries(accessoryPrices).filter(([, p]) => p.earned !== undefined).map(([id]) => id);
    expect(earned.sort()).toEqual(['anniversary-tree', 'balloons', 'fix-plaques', 'garland', 'gift-stack', 'snowman', 'wreath', 'xmas-tree']);
    for (const id of earned) expect(accessoryPrices[id]).toMatchObject({ currency: 'stamps', price: 0 });
  });

  it('unlocks earnable pieces only', () => {
    for (const id of Object.values(earnedPieces)) expect(accessoryPrices[id]?.earned).toBeTruthy();
  });

  it('retires only priced pieces', () => {
    for (const id of retiredPieces) expect(accessoryPrices[id]?.currency).toBe('stamps');
  });
});

describe('priceText', () => {
  it.each([
    [{ currency: 'stamps', price: 0, earned: 'Have a record day' }, 'Earned'],
    [{ currency: 'stamps', price: 0 }, 'Free'],
    [{ currency: 'credits', price: 0 }, 'Free'],
    [{ currency: 'stamps', price: 1 }, '1 stamp'],
    [{ currency: 'stamps', price: 15 }, '15 stamps'],
    [{ currency: 'stamps', price: 1500 }, '1,500 stamps'],
    [{ currency: 'credits', price: 1 }, '1 credit'],
    [{ currency: 'credits', price: 80 }, '80 credits'],
    [{ currency: 'credits', price: 12000 }, '12,000 credits'],
  ] as [Price, string][])('%j reads %j', (price, text) => {
    expect(priceText(price)).toBe(text);
  });
});
