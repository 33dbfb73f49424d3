// What each Shop piece costs, in stamps or credits, and the pieces that can only be earned.
import { formatCount } from '../ui/format';
import { stampsText } from '../ui/stamps-text';
import type { StampKind } from './stamp-rules';

export interface Price {
  currency: 'stamps' | 'credits';
  price: number;
  /** Only for pieces that cannot be bought: how to earn them. */
  earned?: string;
}

const stamps = (price: number): Price => ({ currency: 'stamps', price });
const credits = (price: number): Price => ({ currency: 'credits', price });
const earnedBy = (how: string): Price => ({ currency: 'stamps', price: 0, earned: how });

const priceGroups: [Price, string[]][] = [
  [stamps(0), ['plant', 'cactus', 'flowers', 'picture', 'record-board', 'quiet-shutter']],
  [stamps(5), ['lantern', 'stool']],
  [stamps(10), ['rug-rings', 'bunting', 'floor-lamp', 'staff-outfits']],
  [stamps(15), [
    'rug-check', 'rug-heart', 'mirror-round', 'armchair', 'mannequin', 'gifts', 'new-arrivals', 'rush-clock',
    'world-clocks', 'calendar', 'campaign-banner', 'weather',
  ]],
  [stamps(20), ['goal', 'review-wall', 'sold-out-stand']],
  [stamps(30), ['cat', 'neon-open', 'footfall', 'asked-board', 'cart-rack', 'stock-shelves']],
  [credits(80), ['van', 'world-map']],
  [earnedBy('Have a record day: more orders than any day before'), ['balloons']],
  [earnedBy('A fix that is still working a week later'), ['fix-plaques']],
  [earnedBy('Connect your store. It grows each year you stay'), ['anniversary-tree']],
  [earnedBy('Open the app on a day of the holiday season: each day brings the next piece'), [
    'xmas-tree', 'wreath', 'garland', 'gift-stack', 'snowman',
  ]],
];

export const accessoryPrices: Readonly<Record<string, Readonly<Price>>> = Object.freeze(
  Object.fromEntries(priceGroups.flatMap(([price, ids]) => ids.map((id) => [id, Object.freeze(price)]))),
);

/** Pieces no longer offered, except to a store that already has them. */
export const retiredPieces: readonly string[] = ['rug-check', 'rug-heart', 'mirror-round', 'lantern', 'stool'];

/** The piece that a kind of stamp earning unlocks. */
export const earnedPieces: Readonly<Partial<Record<StampKind, string>>> = {
  record_day: 'balloons',
  fix_worked: 'fix-plaques',
  first_store: 'anniversary-tree',
};

/** A piece's price; a piece outside the table costs its catalogue price in whole credits. */
export function priceOf(id: string, cataloguePrice: number): Price {
  const known = Object.hasOwn(accessoryPrices, id) ? accessoryPrices[id] : undefined;
  if (known) return { ...known };
  const whole = typeof cataloguePrice === 'number' && Number.isFinite(cataloguePrice) ? Math.round(cataloguePrice) : 0;
  return credits(Math.max(0, whole));
}

export function priceText(price: Price): string {
  if (price.earned !== undefined) return 'Earned';
  if (price.price === 0) return 'Free';
  if (price.currency === 'stamps') return stampsText(price.price);
  return `${formatCount(price.price)} credit${price.price === 1 ? '' : 's'}`;
}
