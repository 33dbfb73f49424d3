// What the looks load and how tall each model stands, in tiles. A look's table is also its
// loading list.

export interface ModelFit {
  /** Height in tiles the model is scaled to. */
  h: number;
  /** Turn about the vertical axis before measuring (radians). */
  yaw?: number;
}

export const modelLooks = ['soft-clay', 'village'] as const;

// The seasonal pieces stand at the same heights in both looks.
const seasonalModels: Readonly<Record<string, ModelFit>> = {
  'xmas-tree': { h: 2 },
  'snowman': { h: 1.1 },
  'wreath': { h: 0.44 },
  'sale-bin': { h: 1 },
  'balloon-column': { h: 1.75 },
  'party-star': { h: 0.44 },
  'rose-cart': { h: 1.2 },
  'heart-topiary': { h: 1.15 },
  'heart-wreath': { h: 0.44 },
  'flower-stand': { h: 1.45 },
  'flower-barrow': { h: 0.85 },
  'hanging-basket': { h: 0.44 },
  'globe': { h: 1.45 },
  'backpacks': { h: 0.8 },
  'school-bell': { h: 0.44 },
  'scarecrow': { h: 1.85 },
  'pumpkin-cart': { h: 0.9 },
  'ghost-lantern': { h: 0.44 },
};

// The daily-figure pieces stand at the same heights in both looks.
const dailyModels: Readonly<Record<string, ModelFit>> = {
  'footfall': { h: 0.6 },
  'asked-board': { h: 1.45 },
  'record-board': { h: 0.82 },
  'van': { h: 1.4 },
  'new-arrivals': { h: 1.15 },
  'stock-shelves': { h: 1.55 },
  'sold-out-stand': { h: 1.2 },
  'regulars-bench': { h: 0.9 },
  'coat-stand': { h: 1.75 },
};

export const propModels: Readonly<Record<string, ModelFit>> = {
  'rack': { h: 1.55 },
  'shelves': { h: 2.05 },
  'mirror': { h: 1.8 },
  'table': { h: 1.6 },
  'kiosk': { h: 1.65, yaw: Math.PI/2 },
  'filters': { h: 1.5, yaw: Math.PI/2 },
  'podium': { h: 1.25, yaw: Math.PI/2 },
  'bundle': { h: 1 },
  'wishlist': { h: 1.45, yaw: Math.PI/2 },
  'baskets': { h: 0.7 },
  'counter': { h: 1.2, yaw: -Math.PI/2 },
  'video': { h: 1.6, yaw: Math.PI/2 },
  'banner': { h: 1.75 },
  'recommend': { h: 1.6, yaw: Math.PI/2 },
  'cone': { h: 0.72 },
  'plant': { h: 1.05 },
  'basket-full': { h: 0.34 },
  ...dailyModels,
  'cart-rack': { h: 0.69 },
  'cactus': { h: 1.35 },
  'flowers': { h: 1.35 },
  'floor-lamp': { h: 1.75 },
  'mannequin': { h: 1.65 },
  'cat': { h: 0.52 },
  'cat-asleep': { h: 0.3 },
  'cat-walk': { h: 0.42, yaw: Math.PI/2 },
  ...seasonalModels,
  'street-house-1': { h: 1 },
  'street-house-1-hd': { h: 1 },
  'street-house-2': { h: 1 },
  'street-house-2-hd': { h: 1 },
  'street-house-3': { h: 1 },
  'street-house-3-hd': { h: 1 },
  'street-house-4': { h: 1 },
  'street-house-4-hd': { h: 1 },
  'street-house-5': { h: 1 },
  'street-house-5-hd': { h: 1 },
  'street-house-6': { h: 1 },
  'street-house-6-hd': { h: 1 },
  'street-lamp': { h: 3 },
  'street-bench': { h: 0.9 },
  'street-tree': { h: 3.4 },
  'street-postbox': { h: 1.3 },
  'street-board': { h: 1.1 },
  'street-plot': { h: 0.5 },};

export const villagePropModels: Readonly<Record<string, ModelFit>> = {
  'rack': { h: 1.5 },
  'shelves': { h: 1.85 },
  'mirror': { h: 1.75 },
  'table': { h: 0.95 },
  'kiosk': { h: 1.3, yaw: Math.PI },
  'filters': { h: 1.15 },
  'podium': { h: 0.75 },
  'bundle': { h: 0.95 },
  'wishlist': { h: 1.5 },
  'baskets': { h: 0.85 },
  'counter': { h: 1.15 },
  'video': { h: 1.3 },
  'banner': { h: 1.6 },
  'recommend': { h: 1.4 },
  'cone': { h: 1.5 },
  'feature-table': { h: 1.05 },
  'sample-bench': { h: 0.55 },
  'sold-out': { h: 1.35 },
  'plant': { h: 1.05 },
  'basket-full': { h: 0.34 },
  'lamp': { h: 3.4 },
  'bench': { h: 0.95 },
  'board': { h: 1.15 },
  'bicycle': { h: 1.1 },
  'postbox': { h: 1.35 },
  'tree': { h: 3.9 },
  'house-1': { h: 1 },
  'house-2': { h: 1 },
  'house-3': { h: 1 },
  'house-4': { h: 1 },
  'house-5': { h: 1 },
  'house-6': { h: 1 },
  'house-1-hd': { h: 1 },
  'house-2-hd': { h: 1 },
  'house-3-hd': { h: 1 },
  'house-4-hd': { h: 1 },
  'house-5-hd': { h: 1 },
  'house-6-hd': { h: 1 },
  'cactus': { h: 1.35 },
  'flowers': { h: 1.35 },
  'mirror-round': { h: 0.9 },
  'floor-lamp': { h: 1.75 },
  'lantern': { h: 0.55 },
  'stool': { h: 0.58 },
  'armchair': { h: 0.98 },
  'mannequin': { h: 1.65 },
  'gifts': { h: 0.62 },
  'balloons': { h: 1.95 },
  'cat': { h: 0.52 },
  'cat-asleep': { h: 0.3 },
  'cat-walk': { h: 0.42 },
  ...seasonalModels,
  'wall-lamp': { h: 0.56, yaw: -Math.PI/2 },
  'clock': { h: 0.72 },
  'wall-shelf': { h: 0.62 },
  'umbrella-tub': { h: 0.95 },
  'shoe-boxes': { h: 0.66 },
  'flower-box': { h: 0.5 },
  'trophy-cup': { h: 0.27 },
  'trophy-star': { h: 0.27 },
  'trophy-medal': { h: 0.27 },
  'paper-bag': { h: 0.42 },
  'robin': { h: 0.3 },
  'bluetit': { h: 0.28 },
  ...dailyModels,
  'cart-rack': { h: 1.15 },
};

/** The table entry of a model in a look (village first, the soft-clay table otherwise). */
export function modelFit(look: string, name: string): ModelFit | undefined {
  if (look === 'village') return villagePropModels[name] ?? propModels[name];
  return propModels[name];
}

/** The names a look loads. */
export function lookModelNames(look: string): string[] {
  if (look === 'village') return Object.keys(villagePropModels);
  if (look === 'soft-clay') return Object.keys(propModels);
  return [];
}

export const shopperCharacters = ['shopper', 's2', 's3', 's4', 's5', 's6', 's7', 's8', 's9'] as const;
export const staffCharacters = ['staff', 'staff-2'] as const;
export const characterHeight = 1.3;

type Pair = readonly [number, number];

/** Store type -> [soft-clay, village] height of its fixture. */
export const fixtureHeights: Readonly<Record<string, Pair>> = {
  auto: [1.5, 1.4], beauty: [1, 1], crafts: [1.1, 1], electronics: [1.15, 1.15], food: [1.5, 1.5], general: [1, 1],
  home: [1.05, 1.05], jewellery: [1.1, 1.05], music: [1.4, 1.4], pets: [1.6, 1.5], sports: [1.75, 1.65], toys: [0.95, 0.95],
};

/** Store type -> [soft-clay, village] height of its hero item on the table. */
export const heroHeights: Readonly<Record<string, Pair>> = {
  fashion: [0, 1.5], auto: [0.95, 0.8], beauty: [1, 0.95], crafts: [0.85, 0.75], electronics: [1, 0.82], food: [0.85, 0.8],
  general: [0.85, 0.78], home: [0.9, 0.8], jewellery: [0.9, 0.85], music: [1.35, 1.25], pets: [0.9, 0.8], sports: [0.9, 0.85],
  toys: [0.9, 0.8],
};

export const heroWidthShare = 0.88;

const byLook = (pair: Pair | undefined, look: string, fallback: number) => (pair ? pair[look === 'village' ? 1 : 0] : fallback);
export const fixtureHeight = (type: string, look: string) => byLook(fixtureHeights[type], look, 1.1);
export const heroHeight = (type: string, look: string) => byLook(heroHeights[type], look, 0.8);

/** Village cloth that takes the store's colour, in the fitted model's frame (yaw 0 models). */
export const clothBoxes: Readonly<Record<string, { min: [number, number, number]; max: [number, number, number] }>> = {
  counter: { min: [-0.3, 0.3, -1], max: [0.36, 2, 1] },
  banner: { min: [-2, 0, -1], max: [2, 3, 1] },
};
