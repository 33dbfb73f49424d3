// The list of every packaged asset the generator makes, as plain data. The page's code
// asks for these paths; the manifest test holds both sides against this list.

export const looks = ['soft-clay', 'village'];

const PI = Math.PI;

/** Soft-clay props: name -> [height in tiles, yaw]. */
export const softClayProps = {
  rack: [1.55], shelves: [2.05], mirror: [1.8], table: [1.6], kiosk: [1.65, PI / 2], filters: [1.5, PI / 2],
  podium: [1.25, PI / 2], bundle: [1], wishlist: [1.45, PI / 2], baskets: [0.7], counter: [1.2, -PI / 2],
  video: [1.6, PI / 2], banner: [1.75], recommend: [1.6, PI / 2], cone: [0.72], plant: [1.05],
  'basket-full': [0.34], footfall: [0.6], 'asked-board': [1.45], 'cart-rack': [0.69], 'record-board': [0.82],
  van: [1.4], 'new-arrivals': [1.15], 'stock-shelves': [1.55], 'sold-out-stand': [1.2], 'regulars-bench': [0.9],
  'coat-stand': [1.75], cactus: [1.35], flowers: [1.35], 'floor-lamp': [1.75], mannequin: [1.65], cat: [0.52],
  'cat-asleep': [0.3], 'cat-walk': [0.42, PI / 2], 'xmas-tree': [2], snowman: [1.1], wreath: [0.44],
  'sale-bin': [1], 'balloon-column': [1.75], 'party-star': [0.44], 'rose-cart': [1.2], 'heart-topiary': [1.15],
  'heart-wreath': [0.44], 'flower-stand': [1.45], 'flower-barrow': [0.85], 'hanging-basket': [0.44], globe: [1.45],
  backpacks: [0.8], 'school-bell': [0.44], scarecrow: [1.85], 'pumpkin-cart': [0.9], 'ghost-lantern': [0.44],
  'street-house-1': [1], 'street-house-1-hd': [1], 'street-house-2': [1], 'street-house-2-hd': [1],
  'street-house-3': [1], 'street-house-3-hd': [1], 'street-house-4': [1], 'street-house-4-hd': [1],
  'street-house-5': [1], 'street-house-5-hd': [1], 'street-house-6': [1], 'street-house-6-hd': [1],
  'street-lamp': [3], 'street-bench': [0.9], 'street-tree': [3.4], 'street-postbox': [1.3], 'street-board': [1.1],
  'street-plot': [0.5],
};

/** Village props: name -> [height in tiles, yaw]. */
export const villageProps = {
  rack: [1.5], shelves: [1.85], mirror: [1.75], table: [0.95], kiosk: [1.3, PI], filters: [1.15], podium: [0.75],
  bundle: [0.95], wishlist: [1.5], baskets: [0.85], counter: [1.15], video: [1.3], banner: [1.6], recommend: [1.4],
  cone: [1.5], 'feature-table': [1.05], 'sample-bench': [0.55], 'sold-out': [1.35], plant: [1.05],
  'basket-full': [0.34], lamp: [3.4], bench: [0.95], board: [1.15], bicycle: [1.1], postbox: [1.35], tree: [3.9],
  'house-1': [1], 'house-2': [1], 'house-3': [1], 'house-4': [1], 'house-5': [1], 'house-6': [1],
  'house-1-hd': [1], 'house-2-hd': [1], 'house-3-hd': [1], 'house-4-hd': [1], 'house-5-hd': [1], 'house-6-hd': [1],
  cactus: [1.35], flowers: [1.35], 'mirror-round': [0.9], 'floor-lamp': [1.75], lantern: [0.55], stool: [0.58],
  armchair: [0.98], mannequin: [1.65], gifts: [0.62], balloons: [1.95], cat: [0.52], 'cat-asleep': [0.3],
  'cat-walk': [0.42], 'xmas-tree': [2], snowman: [1.1], wreath: [0.44], 'sale-bin': [1], 'balloon-column': [1.75],
  'party-star': [0.44], 'rose-cart': [1.2], 'heart-topiary': [1.15], 'heart-wreath': [0.44], 'flower-stand': [1.45],
  'flower-barrow': [0.85], 'hanging-basket': [0.44], globe: [1.45], backpacks: [0.8], 'school-bell': [0.44],
  scarecrow: [1.85], 'pumpkin-cart': [0.9], 'ghost-lantern': [0.44], 'wall-lamp': [0.56, -PI / 2], clock: [0.72],
  'wall-shelf': [0.62], 'umbrella-tub': [0.95], 'shoe-boxes': [0.66], 'flower-box': [0.5], 'trophy-cup': [0.27],
  'trophy-star': [0.27], 'trophy-medal': [0.27], 'paper-bag': [0.42], robin: [0.3], bluetit: [0.28],
  footfall: [0.6], 'asked-board': [1.45], 'cart-rack': [1.15], 'record-board': [0.82], van: [1.4],
  'new-arrivals': [1.15], 'stock-shelves': [1.55], 'sold-out-stand': [1.2], 'regulars-bench': [0.9],
  'coat-stand': [1.75],
};

/** Names in a look's table that have no packaged file: the page treats them as missing. */
export const absentProps = { 'soft-clay': [], village: ['flowers'] };

export const propTable = { 'soft-clay': softClayProps, village: villageProps };

export const shopperCharacters = ['shopper', 's2', 's3', 's4', 's5', 's6', 's7', 's8', 's9'];
export const staffCharacters = ['staff', 'staff-2'];
export const characters = [...shopperCharacters, ...staffCharacters];
export const characterHeight = 1.3;

export const characterGender = {
  'soft-clay': { shopper: 'man', s2: 'woman', s3: 'woman', s4: 'woman', s5: 'man', s6: 'man', s7: 'woman', s8: 'woman', s9: 'man' },
  village: { shopper: 'woman', s2: 'man', s3: 'woman', s4: 'man', s5: 'woman', s6: 'man', s7: 'woman', s8: 'man', s9: 'man' },
};

export const storeTypes = ['fashion', 'beauty', 'home', 'electronics', 'food', 'auto', 'music', 'crafts', 'jewellery',
  'sports', 'pets', 'toys', 'general'];
/** Store types that bring their own bay, fixture and hero models. */
export const modelTypes = storeTypes.filter((t) => t !== 'fashion');
export const typePieces = ['bay', 'fixture', 'hero'];

/** Heights the page fits the type pieces to: [soft-clay, village]. */
export const fixtureHeights = {
  auto: [1.5, 1.4], beauty: [1, 1], crafts: [1.1, 1], electronics: [1.15, 1.15], food: [1.5, 1.5], general: [1, 1],
  home: [1.05, 1.05], jewellery: [1.1, 1.05], music: [1.4, 1.4], pets: [1.6, 1.5], sports: [1.75, 1.65], toys: [0.95, 0.95],
};
export const heroFitHeight = 0.72;

export const activityKinds = ['add_to_cart', 'back_in_stock', 'best_sellers', 'bundle', 'cart_drawer', 'cart_offer',
  'cart_page', 'checkout', 'collection', 'enter', 'filter', 'filter_remove', 'homepage', 'instant_search', 'leave',
  'next_page', 'no_results', 'not_found', 'option', 'order', 'product_click', 'product_view', 'promotion', 'rage_click',
  'recommendation', 'reload', 'remove_from_cart', 'scroll', 'search', 'search_results', 'size_guide', 'sold_out',
  'sort_change', 'upsell', 'variant_preview', 'video', 'wishlist', 'wishlist_remove'];
export const statIcons = ['stat-carts', 'stat-orders', 'stat-revenue', 'stat-visitors'];
export const animalIcons = ['turtle', 'rabbit'];
export const faceIcons = characters.map((c) => `face-${c}`);
/** The 55 pictures that exist once per look. */
export const lookIcons = [...activityKinds, ...statIcons, ...animalIcons, ...faceIcons];

export const demoStore = { handle: 'bramble-and-button', name: 'Bramble & Button', color: '#7F2F53' };

/** The demo catalogue: handle, title, collection and first colour (for the drawn pictures). */
export const demoProducts = [
  ['hazel-cable-cardigan', 'Knitwear', '#d8c7a6'], ['thistle-rib-jumper', 'Knitwear', '#9c86a8'],
  ['mallow-mohair-jumper', 'Knitwear', '#d9a3a5'], ['fernhill-fisherman-sweater', 'Knitwear', '#ece2cc'],
  ['sorrel-knit-vest', 'Knitwear', '#b45a35'], ['damson-button-cardigan', 'Knitwear', '#6a3b5a'],
  ['meadow-linen-midi-dress', 'Dresses', '#a8b89a'], ['briar-smocked-dress', 'Dresses', '#7c4a6b'],
  ['clover-tiered-dress', 'Dresses', '#efe4cf'], ['rowan-wrap-dress', 'Dresses', '#b2552f'],
  ['juniper-cord-pinafore', 'Dresses', '#2f3e5c'], ['wren-linen-shirt', 'Shirts', '#f4f1ea'],
  ['pebble-linen-shirt', 'Shirts', '#c9c0b0'], ['bluebell-striped-shirt', 'Shirts', '#8fb0d8'],
  ['elder-collarless-blouse', 'Shirts', '#efe6d2'], ['quince-button-blouse', 'Shirts', '#d9a932'],
  ['bramble-wool-coat', 'Outerwear', '#6b2f4f'], ['hollow-quilted-jacket', 'Outerwear', '#6b7044'],
  ['larkspur-duffle-coat', 'Outerwear', '#c19a66'], ['oakleaf-chore-jacket', 'Outerwear', '#3b4f7a'],
  ['heather-check-scarf', 'Accessories', '#7d4766'], ['acorn-bobble-hat', 'Accessories', '#d3a033'],
  ['willow-canvas-tote', 'Accessories', '#e6dcc4'], ['chestnut-leather-satchel', 'Accessories', '#8a4b2a'],
].map(([handle, collection, colour]) => ({ handle, collection, colour }));

/** Every model file of a look: [path relative to web/public, kind, name, type]. */
export function modelFiles(look) {
  const out = [];
  for (const name of Object.keys(propTable[look])) {
    if (!absentProps[look].includes(name)) out.push({ path: `models/${look}/${name}.glb`, kind: 'prop', look, name });
  }
  for (const name of characters) out.push({ path: `models/${look}/${name}.glb`, kind: 'character', look, name });
  for (const type of modelTypes) {
    for (const piece of typePieces) {
      out.push({ path: `models/${look}/types/${type}/${piece}.glb`, kind: 'type', look, name: piece, type });
    }
  }
  return out;
}

/** Every packaged file the generator owns, as paths relative to web/public. */
export function manifestPaths() {
  const paths = [];
  for (const look of looks) paths.push(...modelFiles(look).map((f) => f.path));
  for (const name of lookIcons) paths.push(`icons/${name}.png`, `icons/village/${name}.png`);
  paths.push('icons/app.png', 'icons/update.png', 'icons/coin.svg');
  for (const type of storeTypes) paths.push(`stores/${type}.jpg`);
  paths.push(`stores/${demoStore.handle}/logo.png`);
  for (const p of demoProducts) paths.push(`stores/${demoStore.handle}/products/${p.handle}.jpg`);
  for (const look of looks) paths.push(`looks/${look}.jpg`, `looks/street-${look}.jpg`);
  paths.push('onboarding/preview.mp4', 'onboarding/poster.jpg');
  return paths.sort();
}

/** Folders under web/public that belong to the generator (everything in them is generated). */
export const generatedFolders = ['models', 'icons', 'stores', 'looks', 'onboarding', 'painted'];
