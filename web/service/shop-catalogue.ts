// The Shop's pieces: what each is called, where in the drawer it is listed, what it costs in
// the catalogue, where it hangs or stands by default and whether shoppers walk round it.
export type PieceKind = 'back' | 'left' | 'floor' | 'street';

export interface CataloguePiece {
  id: string;
  name: string;
  group: string;
  /** Catalogue price in credits; the drawer's price comes from the price table. */
  price: number;
  kind: PieceKind;
  /** Along the wall for back and left; x, z and a turn in radians for floor and street; none: the layout chooses. */
  spot?: readonly number[];
  solid?: boolean;
}

const doorLine = 9.5;

type Row = [id: string, name: string, price: number, kind: PieceKind, spot?: readonly number[], solid?: boolean];

const grouped: Array<[string, Row[]]> = [
  ['Your products', [
    ['picture', 'Framed product', 0, 'back', [4.3]],
    ['new-arrivals', 'New arrivals rail', 0, 'floor', [5.15, 10.3, 0], true],
    ['mannequin', 'Hero display', 0, 'floor', [2.25, 7.4, 0.5], true],
  ]],
  ['Live boards', [
    ['footfall', 'Footfall counter', 0, 'left', [doorLine + 0.42]],
    ['asked-board', '"Most asked" board', 0, 'floor', [12.45, 7.75, 0], true],
    ['record-board', 'Record board', 0, 'back', [10.68]],
    ['world-map', 'World map wall', 0, 'back', [2.6]],
    ['rush-clock', 'Rush-hour clock', 0, 'left', [0.85]],
    ['world-clocks', 'World clocks', 0, 'left', [3.7]],
    ['calendar', 'Calendar wall', 0, 'back', [1.15]],
    ['goal', 'Goal thermometer', 0, 'back', [13.45]],
    ['stock-shelves', 'Stock room shelves', 0, 'floor', [12.2, 0.42, 0], true],
    ['review-wall', 'Review wall', 0, 'back', [10.68]],
  ]],
  ['Problems to fix', [
    ['cart-rack', 'Cart rack', 0, 'floor', [10.5, 6.2, Math.PI / 2], true],
    ['sold-out-stand', 'Sold-out stand', 0, 'floor', [10.75, 8.55, -0.35], true],
    ['fix-plaques', 'Fix plaques', 0, 'left', [10.68]],
  ]],
  ['Records and milestones', [
    ['balloons', 'Record balloons', 0, 'floor', [1.95, 10.6, 0]],
    ['anniversary-tree', 'Anniversary tree', 0, 'street', [2.45, 10.2, 1]],
  ]],
  ['Shop front', [
    ['van', 'Delivery van', 0, 'street'],
    ['gifts', 'Parcel pile', 0, 'floor', [0.8, 7.35, 0], true],
    ['neon-open', 'Open sign', 0, 'left', [6.2]],
    ['campaign-banner', 'Campaign banner', 0, 'back', [11.1]],
    ['weather', 'Weather and sky', 0, 'back', [1]],
    ['quiet-shutter', 'Quiet-hours shutter', 0, 'left', [6.2]],
    ['armchair', 'Regulars’ bench', 0, 'floor', [12.95, 5.9, Math.PI / 2], true],
  ]],
  ['Character and comfort', [
    ['cat', 'Shop cat', 0, 'floor', [1.55, 5.35, 0.7], true],
    ['plant', 'Greenery: potted plant', 0, 'floor'],
    ['cactus', 'Greenery: cactus', 0, 'floor'],
    ['flowers', 'Greenery: flowers', 0, 'floor'],
    ['rug-rings', 'Brand rug', 0, 'floor', [10.2, 8.9, 0]],
    ['floor-lamp', 'Floor lamp', 0, 'floor', [13.5, 8.45, 0]],
    ['bunting', 'Sale bunting', 0, 'back', [7.5]],
    ['staff-outfits', 'Staff outfits', 0, 'floor', [11, 1.55, 0], true],
    ['rug-check', 'Checked rug', 10, 'floor'],
    ['rug-heart', 'Heart rug', 20, 'floor'],
    ['mirror-round', 'Round mirror', 15, 'back'],
    ['lantern', 'Table lantern', 0, 'floor'],
    ['stool', 'Stool', 0, 'floor'],
  ]],
];

/** Each season's set: first floor piece, window piece, garland, second floor piece, street piece. */
export const seasonalSets: ReadonlyArray<readonly [season: string, pieces: ReadonlyArray<readonly [string, string]>]> = [
  ['holidays', [['xmas-tree', 'Holiday tree'], ['wreath', 'Holiday wreath'], ['garland', 'Garland of lights'], ['gift-stack', 'Gift stack'], ['snowman', 'Snowman']]],
  ['new-year', [['sale-bin', 'Sale bin'], ['party-star', 'Gold star'], ['star-tinsel', 'Gold star tinsel'], ['bag-pile', 'Shopping bag pile'], ['balloon-column', 'Balloon column']]],
  ['valentines', [['rose-cart', 'Rose cart'], ['heart-wreath', 'Heart wreath'], ['heart-string', 'String of hearts'], ['heart-boxes', 'Heart boxes'], ['heart-topiary', 'Heart topiary']]],
  ['spring', [['flower-stand', 'Flower stand'], ['hanging-basket', 'Hanging basket'], ['flower-garland', 'Flower garland'], ['tulip-pots', 'Tulip pots'], ['flower-barrow', 'Flower barrow']]],
  ['back-to-school', [['globe', 'Classroom globe'], ['school-bell', 'School bell'], ['crayon-row', 'Crayon row'], ['book-pile', 'Book pile'], ['backpacks', 'Backpacks']]],
  ['halloween', [['scarecrow', 'Scarecrow'], ['ghost-lantern', 'Ghost lantern'], ['leaf-garland', 'Autumn leaf garland'], ['pumpkins', 'Pumpkin patch'], ['pumpkin-cart', 'Pumpkin cart']]],
];

/** Every set is laid out the same way. */
const seasonalLayout: ReadonlyArray<Pick<CataloguePiece, 'kind' | 'spot' | 'solid'>> = [
  { kind: 'floor', spot: [1, 0.72, 0], solid: true },
  { kind: 'left', spot: [6.2] },
  { kind: 'back', spot: [3.15] },
  { kind: 'floor', spot: [1.82, 1.68, 0], solid: true },
  { kind: 'street', spot: [0.95, 8.6, 1] },
];

const piece = ([id, name, price, kind, spot, solid]: Row, group: string): CataloguePiece => ({
  id, name, group, price, kind, ...(spot ? { spot } : {}), ...(solid ? { solid } : {}),
});

export const shopCatalogue: readonly CataloguePiece[] = [
  ...grouped.flatMap(([group, rows]) => rows.map((row) => piece(row, group))),
  ...seasonalSets.flatMap(([, pieces]) => pieces.map(([id, name], i) => ({ id, name, group: 'Seasonal', price: 0, ...seasonalLayout[i]! }))),
];

const byId = new Map(shopCatalogue.map((p) => [p.id, p]));

export function cataloguePiece(id: string): CataloguePiece | undefined {
  return byId.get(id);
}

/** The drawer's sections, in order; a group not listed follows in order of first appearance. */
export const shopGroups: readonly string[] = [
  'Building', 'Seasonal', 'Your products', 'Live boards', 'Problems to fix', 'Records and milestones', 'Shop front', 'Character and comfort',
];

