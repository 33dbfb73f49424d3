import { describe, expect, it } from 'vitest';
import {
  garlandCard, garlandLightOrder, garlandLit, pileCard, potPlaces, seasonPropCard, seasonScatter, windowHangerCard, zoneCity, type SeasonToday,
} from '../../../../web/stage/seasons/seasonPieces';
import { BirdHop, hopPose } from '../../../../web/stage/outside/birdHop';

const today: SeasonToday = {
  visits: 1234, monthOrders: 56, busiestToday: { hour: 14, n: 31 }, returning: 7, orders: 9, present: 3, abandoned: 4,
  top: [
    { key: 'a', title: 'Wool hat', image: null, score: 9 },
    { key: 'b', title: 'Scarf', image: null, score: 5 },
    { key: 'c', title: 'Mittens', image: null, score: 2 },
    { key: 'd', title: 'Socks', image: null, score: 1 },
  ],
  zones: [{ zone: 'Europe/London', n: 12 }, { zone: 'America/New_York', n: 3 }],
};

describe('the season pieces', () => {
  it.each([
    ['sale-bin', 'Sale bin', 'The new year sales. Your visitors today.', [['Visitors today', '1,234'], ['Orders this month', '56']]],
    ['balloon-column', 'Balloon column', 'Up for the new year sales.', [['Busiest hour today', '14:00, 31 visits']]],
    ['rose-cart', 'Rose cart', 'Valentine’s. Your returning customers today.', [['Returning customers today', '7'], ['Orders today', '9']]],
    ['heart-topiary', 'Heart topiary', 'Up for Valentine’s.', [['Orders this month', '56']]],
    ['flower-stand', 'Flower stand', 'The spring sale. What is wanted today.', [['#1', 'Wool hat'], ['#2', 'Scarf'], ['#3', 'Mittens']]],
    ['flower-barrow', 'Flower barrow', 'Up for the spring sale.', [['Visitors today', '1,234']]],
    ['globe', 'Classroom globe', 'Back to school. Where your shoppers were from, the last two weeks.', [['London', '12'], ['New York', '3']]],
    ['backpacks', 'Backpacks', 'Up for back to school.', [['Shoppers in the shop now', '3']]],
    ['scarecrow', 'Scarecrow', 'Halloween. Carts left behind today.', [['Carts left today', '4'], ['Orders today', '9']]],
    ['pumpkin-cart', 'Pumpkin cart', 'Up for Halloween.', [['Visitors today', '1,234']]],
  ])('%s’s card', (id, title, sub, rows) => {
    expect(seasonPropCard(id, today)).toEqual({ title, sub, rows });
  });

  it('the balloon column says "Not yet" before the first busy hour', () => {
    expect(seasonPropCard('balloon-column', { ...today, busiestToday: null })!.rows).toEqual([['Busiest hour today', 'Not yet']]);
  });

  it.each([
    ['party-star', 'Gold star', 'the new year sales'],
    ['heart-wreath', 'Heart wreath', 'Valentine’s'],
    ['hanging-basket', 'Hanging basket', 'the spring sale'],
    ['school-bell', 'School bell', 'back to school'],
    ['ghost-lantern', 'Ghost lantern', 'Halloween'],
  ])('the window hanger %s is titled %s, hung for %s', (id, title, of) => {
    expect(windowHangerCard(id)).toEqual({ title, sub: `Hung in the window for ${of}. It comes back by itself each year.`, rows: [] });
  });

  it('lights garland units from the middle outward, the left middle first', () => {
    expect(garlandLightOrder).toEqual([5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 0, 11]);
    expect(garlandLit(1)).toEqual([false, false, false, false, false, true, false, false, false, false, false, false]);
    expect(garlandLit(3).map(Number).join('')).toBe('000011100000');
    expect(garlandLit(null).map(Number).join('')).toBe('000111111000');
    expect(garlandLit(40).every(Boolean)).toBe(true);
    expect(garlandLit(0).some(Boolean)).toBe(false);
    expect(garlandCard('crayons', 3)).toEqual({ title: 'Crayon row', sub: 'A crayon stands up for each shopper in your shop now.', rows: [['In the shop now', '3']] });
  });

  it.each([
    ['bags', 0, 'Shopping bag pile', 'One shopping bag for each order today. The first order of the day starts it.', [['Orders today', '0']]],
    ['pots', 5, 'Tulip pots', 'One pot of tulips for each order today. Cleared at midnight.', [['Orders today', '5']]],
    ['pumpkins', 12, 'Pumpkin patch', 'One pumpkin for each order today. Cleared at midnight.', [['Orders today', '12']]],
    ['books', 13, 'Book pile', 'One book for each order today. Cleared at midnight.', [['Orders today', '13'], ['On the pile', '12, the rest counted here']]],
    ['hearts', 1, 'Heart boxes', 'One heart-shaped box for each order today. Cleared at midnight.', [['Orders today', '1']]],
  ] as const)('the %s pile with %s orders', (kind, orders, title, sub, rows) => {
    expect(pileCard(kind, orders)).toEqual({ title, sub, rows });
  });

  it('stands five tulip pots on an inner ring and seven on an outer one', () => {
    const rings = potPlaces().map(([x, z]) => Math.hypot(x, z).toFixed(2));
    expect(rings).toEqual([...Array(5).fill('0.17'), ...Array(7).fill('0.38')]);
  });

  it.each([
    ['new-year', 2600, 4, [0.03, 0.05], 2.2],
    ['spring', 3000, 4, [0.035, 0.06], 1.4],
    ['halloween', 1500, 5, [0.07, 0.12], 1.7],
  ])('%s strews %s flecks in %s colours', (season, count, colours, width, long) => {
    const s = seasonScatter[season]!;
    expect([s.count, s.colours.length, s.width, s.long]).toEqual([count, colours, width, long]);
  });

  it('has no scatter for the holidays (they have snow) or the summer', () => {
    expect(seasonScatter.holidays).toBeUndefined();
    expect(seasonScatter.summer).toBeUndefined();
  });

  it('reads a zone’s city', () => {
    expect(zoneCity('America/Argentina/Buenos_Aires')).toBe('Buenos Aires');
    expect(zoneCity('UTC')).toBe('UTC');
  });
});

describe('a street bird', () => {
  it('hops once per poke, not again within 0.9 s', () => {
    const bird = new BirdHop();
    expect(bird.poke(false)).toBe(true);
    bird.step(0.5);
    expect(bird.poke(false)).toBe(false);
    bird.step(0.4);
    expect(bird.poke(false)).toBe(true);
    expect(bird.busy).toBe(true);
    bird.step(1.7);
    expect(bird.busy).toBe(false);
  });

  it.each([
    [0.06, 'crouches', (p: ReturnType<typeof hopPose>) => p.squashY < 1 && p.y === 0],
    [0.45, 'is in the air, turning', (p: ReturnType<typeof hopPose>) => p.y > 0.3 && p.turn > 0 && p.turn < 1.1],
    [0.86, 'lands squashed', (p: ReturnType<typeof hopPose>) => p.y === 0 && p.squashY < 1],
    [1.69, 'has turned back', (p: ReturnType<typeof hopPose>) => Math.abs(p.turn) < 0.01],
  ])('at %s s of a hop it %s', (t, _what, holds) => {
    expect(holds(hopPose(t, false))).toBe(true);
  });

  it('only bobs under reduced motion', () => {
    expect(hopPose(0.15, true).y).toBeGreaterThan(0);
    expect(hopPose(0.15, true).turn).toBe(0);
    expect(hopPose(0.3, true).y).toBe(0);
  });
});
