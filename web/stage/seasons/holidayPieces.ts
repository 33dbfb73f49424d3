// The holiday pieces' counts and cards: baubles on the tree for the season's orders, presents
// on the stack for today's.

export const baubleLimit = 40;
export const baublesOutsidePass = 18;
export const presentLimit = 12;

export interface Card {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

const count = (n: number) => Math.max(0, Math.floor(Number.isFinite(n) ? n : 0));

/** Baubles shown: one per order this season up to 40; a tree outside a display pass shows 18. */
export const baublesShown = (orders: number | null) => (orders === null ? baublesOutsidePass : Math.min(baubleLimit, count(orders)));

export function treeCard(orders: number): Card {
  const n = count(orders);
  return {
    title: 'Holiday tree',
    sub: n > 0 ? 'One bauble for each order this season.' : 'A bauble goes on for each order this season.',
    // The baubles are the orders until the tree is full; only then do they need a row.
    rows: [['Orders this season', n.toLocaleString('en-US')], ...(n > baubleLimit ? [['Baubles', `${baubleLimit}, the tree is full`] as [string, string]] : [])],
  };
}

export interface BaublePlace {
  /** Height as a share of the tree's height. */
  y: number;
  /** Distance from the trunk as a share of the tree's radius. */
  r: number;
  /** Angle about the trunk, radians from +x toward +z. */
  angle: number;
}

/** Place e of the spiral up the side of the tree the room is seen from. */
export function baublePlace(e: number, village: boolean): BaublePlace {
  const f = (0.618034 * e) % 1;
  const share = 0.04 + 0.86 * f;
  const low = village ? 0.4 : 0.36;
  const facing = Math.PI / 4;
  return { y: low + (0.8 - low) * share, r: 1 - 0.9 * share, angle: facing + 1.5 * Math.PI * (f - 0.5) };
}

export const presentsShown = (ordersToday: number | null) => (ordersToday === null ? presentLimit : Math.min(presentLimit, count(ordersToday)));

export function giftStackCard(ordersToday: number): Card {
  const n = count(ordersToday);
  return {
    title: 'Gift stack',
    sub: n > 0 ? 'One present for each order today. Cleared at midnight.' : 'A present goes on the pile for each order today.',
    rows: [['Orders today', n.toLocaleString('en-US')]],
  };
}

export const wreathCard: Card = {
  title: 'Holiday wreath',
  sub: 'Up for the holiday season. It comes back by itself each year.',
  rows: [],
};

export function snowmanCard(text: string): Card {
  return { title: 'Snowman', sub: 'His sign counts down the season’s big days on your store’s calendar.', rows: [['Today', text]] };
}

/** A heap in layers of 1, 6, 4 and 1 (centre, ring, ring, top), filled in that order. */
export interface HeapSlot {
  layer: number;
  x: number;
  z: number;
  size: number;
}

const layers = [
  { n: 1, ring: 0, size: 0.27 },
  { n: 6, ring: 0.29, size: 0.24 },
  { n: 4, ring: 0.14, size: 0.21 },
  { n: 1, ring: 0, size: 0.17 },
] as const;

export function heapSlots(): HeapSlot[] {
  const slots: HeapSlot[] = [];
  layers.forEach((layer, index) => {
    for (let k = 0; k < layer.n; k++) {
      const a = (k / layer.n) * Math.PI * 2 + index * 0.4;
      slots.push({ layer: index, x: layer.ring * Math.cos(a), z: layer.ring * Math.sin(a), size: layer.size });
    }
  });
  return slots;
}

/** The height a heap layer rests at: the first two stand on the tray, each next one on the one below. */
export function heapLayerBase(layer: number): number {
  if (layer <= 1) return 0;
  return layer === 2 ? layers[1].size : layers[1].size + layers[2].size;
}
