// The pieces of the seasons other than the holidays: their cards from today's figures, the
// garlands that light a unit per shopper in the shop, the piles that grow a unit per order,
// and each season's ground scatter.
import type { TodayData } from '../../service/today-memory';

export interface Card {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

export type SeasonToday = Pick<TodayData, 'visits' | 'monthOrders' | 'busiestToday' | 'returning' | 'orders' | 'top' | 'zones' | 'present' | 'abandoned'>;

const n = (v: number) => v.toLocaleString('en-US');

/** A time zone's city: its last part with blanks for underscores. */
export const zoneCity = (zone: string) => (zone.split('/').pop() ?? zone).replace(/_/g, ' ');

const propCards: Readonly<Record<string, (t: SeasonToday) => Card>> = {
  'sale-bin': (t) => ({ title: 'Sale bin', sub: 'The new year sales. Your visitors today.', rows: [['Visitors today', n(t.visits)], ['Orders this month', n(t.monthOrders)]] }),
  'balloon-column': (t) => ({
    title: 'Balloon column', sub: 'Up for the new year sales.',
    rows: [['Busiest hour today', t.busiestToday ? `${t.busiestToday.hour}:00, ${n(t.busiestToday.n)} visits` : 'Not yet']],
  }),
  'rose-cart': (t) => ({ title: 'Rose cart', sub: 'Valentine’s. Your returning customers today.', rows: [['Returning customers today', n(t.returning)], ['Orders today', n(t.orders)]] }),
  'heart-topiary': (t) => ({ title: 'Heart topiary', sub: 'Up for Valentine’s.', rows: [['Orders this month', n(t.monthOrders)]] }),
  'flower-stand': (t) => ({
    title: 'Flower stand', sub: 'The spring sale. What is wanted today.',
    rows: t.top.slice(0, 3).map((p, i) => [`#${i + 1}`, p.title] as [string, string]),
  }),
  'flower-barrow': (t) => ({ title: 'Flower barrow', sub: 'Up for the spring sale.', rows: [['Visitors today', n(t.visits)]] }),
  'globe': (t) => ({
    title: 'Classroom globe', sub: 'Back to school. Where your shoppers were from, the last two weeks.',
    rows: t.zones.map((z) => [zoneCity(z.zone), n(z.n)] as [string, string]),
  }),
  'backpacks': (t) => ({ title: 'Backpacks', sub: 'Up for back to school.', rows: [['Shoppers in the shop now', n(t.present)]] }),
  'scarecrow': (t) => ({ title: 'Scarecrow', sub: 'Halloween. Carts left behind today.', rows: [['Carts left today', n(t.abandoned)], ['Orders today', n(t.orders)]] }),
  'pumpkin-cart': (t) => ({ title: 'Pumpkin cart', sub: 'Up for Halloween.', rows: [['Visitors today', n(t.visits)]] }),
};

export function seasonPropCard(id: string, today: SeasonToday): Card | null {
  return propCards[id]?.(today) ?? null;
}

const hangerWords: Readonly<Record<string, [string, string]>> = {
  'party-star': ['Gold star', 'the new year sales'],
  'heart-wreath': ['Heart wreath', 'Valentine’s'],
  'hanging-basket': ['Hanging basket', 'the spring sale'],
  'school-bell': ['School bell', 'back to school'],
  'ghost-lantern': ['Ghost lantern', 'Halloween'],
};

export function windowHangerCard(id: string): Card | null {
  const words = hangerWords[id];
  if (!words) return null;
  return { title: words[0], sub: `Hung in the window for ${words[1]}. It comes back by itself each year.`, rows: [] };
}

export type GarlandKind = 'stars' | 'hearts' | 'flowers' | 'crayons' | 'leaves';

export const garlands: Readonly<Record<GarlandKind, { id: string; title: string; sub: string }>> = {
  stars: { id: 'star-tinsel', title: 'Gold star tinsel', sub: 'A star lights up for each shopper in your shop now.' },
  hearts: { id: 'heart-string', title: 'String of hearts', sub: 'A heart lights up for each shopper in your shop now.' },
  flowers: { id: 'flower-garland', title: 'Flower garland', sub: 'A flower opens for each shopper in your shop now.' },
  crayons: { id: 'crayon-row', title: 'Crayon row', sub: 'A crayon stands up for each shopper in your shop now.' },
  leaves: { id: 'leaf-garland', title: 'Autumn leaf garland', sub: 'A leaf glows for each shopper in your shop now.' },
};

export const garlandUnits = 12;
export const garlandLitOutsidePass = 6;

/** The order in which a garland's units light: from the middle outward, the left middle first. */
export const garlandLightOrder: readonly number[] = Array.from({ length: garlandUnits }, (_, k) => {
  const step = Math.floor(k / 2);
  return k % 2 === 0 ? garlandUnits / 2 - 1 - step : garlandUnits / 2 + step;
});

/** Which units are lit with `present` shoppers in the shop (null: outside a display pass). */
export function garlandLit(present: number | null): boolean[] {
  const lit = Math.min(garlandUnits, present === null ? garlandLitOutsidePass : Math.max(0, Math.floor(present)));
  const out = new Array<boolean>(garlandUnits).fill(false);
  for (let k = 0; k < lit; k++) out[garlandLightOrder[k]!] = true;
  return out;
}

export function garlandCard(kind: GarlandKind, present: number): Card {
  const g = garlands[kind];
  return { title: g.title, sub: g.sub, rows: [['In the shop now', n(Math.max(0, present))]] };
}

export type PileKind = 'bags' | 'hearts' | 'pots' | 'books' | 'pumpkins';

export const piles: Readonly<Record<PileKind, { id: string; title: string; first: string }>> = {
  bags: { id: 'bag-pile', title: 'Shopping bag pile', first: 'One shopping bag for each order today.' },
  hearts: { id: 'heart-boxes', title: 'Heart boxes', first: 'One heart-shaped box for each order today.' },
  pots: { id: 'tulip-pots', title: 'Tulip pots', first: 'One pot of tulips for each order today.' },
  books: { id: 'book-pile', title: 'Book pile', first: 'One book for each order today.' },
  pumpkins: { id: 'pumpkins', title: 'Pumpkin patch', first: 'One pumpkin for each order today.' },
};

export const pileLimit = 12;

export function pileCard(kind: PileKind, ordersToday: number): Card {
  const p = piles[kind];
  const orders = Math.max(0, Math.floor(ordersToday));
  const rows: Array<[string, string]> = [['Orders today', n(orders)]];
  if (orders > pileLimit) rows.push(['On the pile', `${pileLimit}, the rest counted here`]);
  return { title: p.title, sub: `${p.first} ${orders > 0 ? 'Cleared at midnight.' : 'The first order of the day starts it.'}`, rows };
}

/** Where the pots of the tulip pile stand: five in an inner ring, seven in an outer one. */
export function potPlaces(): Array<[number, number]> {
  const ring = (count: number, r: number, turn: number) =>
    Array.from({ length: count }, (_, k) => [r * Math.cos(turn + (k / count) * Math.PI * 2), r * Math.sin(turn + (k / count) * Math.PI * 2)] as [number, number]);
  return [...ring(5, 0.17, 0), ...ring(7, 0.38, 0.3)];
}

export interface Scatter {
  count: number;
  colours: readonly string[];
  /** Width range of one fleck, in tiles. */
  width: readonly [number, number];
  /** Length as a multiple of the width. */
  long: number;
}

export const seasonScatter: Readonly<Record<string, Scatter>> = {
  'new-year': { count: 2600, colours: ['#e8b54a', '#f1d27a', '#d9d4c8', '#e07a6a'], width: [0.03, 0.05], long: 2.2 },
  spring: { count: 3000, colours: ['#f4c2cc', '#f8dde2', '#ffffff', '#eeb0bd'], width: [0.035, 0.06], long: 1.4 },
  halloween: { count: 1500, colours: ['#d9732e', '#c9463a', '#e8a63a', '#a3602e', '#b8862e'], width: [0.07, 0.12], long: 1.7 },
};
