// The name and description of each station piece, per look and store type.

export type Card = readonly [name: string, text: string];

export const stationCards: Readonly<Record<string, Card>> = {
  rack: ['Clothes rack', 'Shoppers come here when they open a collection or click a product.'],
  shelves: ['Shelves', 'Shoppers come here for sold-out products and back-in-stock requests.'],
  mirror: ['Mirror', 'Shoppers come here when they pick an option or open the size guide.'],
  table: ['Display table', 'Shoppers come here when they view a product.'],
  kiosk: ['Search kiosk', 'Shoppers come here when they search your store.'],
  filters: ['Product filter board', 'Shoppers come here when they filter or sort products.'],
  wishlist: ['Wishlist heart', 'Shoppers come here when they add to their wishlist.'],
  bundle: ['Bundle table', 'Shoppers come here when they look at a bundle.'],
  counter: ['Checkout counter', 'Shoppers come here to check out and pay.'],
  podium: ['Best sellers podium', 'Shoppers come here when they look at best sellers.'],
  baskets: ['Baskets', 'Shoppers come here when they view their cart.'],
  cone: ['404 cone', 'Shoppers end up here when they land on a broken link.'],
  banner: ['Offer banner', 'Shoppers come here when they see a promotion.'],
  video: ['Video screen', 'Shoppers come here when they watch a product video.'],
  recommend: ['Recommended shelf', 'Shoppers come here when they look at a recommendation.'],
};

const soft = (piece: string) => stationCards[piece]![1];

export const villageStationCards: Readonly<Record<string, Card>> = {
  rack: ['Clothes rail', 'Shoppers come here when they open a collection.'],
  shelves: ['Shelving bay', 'Shoppers come here when they click a product.'],
  mirror: ['Fitting mirror', soft('mirror')],
  table: ['Product pedestal', soft('table')],
  kiosk: ['Search desk', soft('kiosk')],
  filters: ['Sorting cabinet', soft('filters')],
  wishlist: ['Wish wall', soft('wishlist')],
  bundle: ['Gift-set table', soft('bundle')],
  counter: ['Till', soft('counter')],
  recommend: ['Staff picks shelf', soft('recommend')],
  cone: ['Broken 404 kiosk', soft('cone')],
  'feature-table': ['Front table', 'Shoppers come here when they open your homepage.'],
  'sample-bench': ['Sample bench', 'Shoppers come here when they preview a colour or try an option.'],
  'sold-out': ['Sold-out display', 'Shoppers come here for sold-out products and back-in-stock requests.'],
};

export const typeFixtureNames: Readonly<Record<string, readonly [fixture: string, hero: string]>> = {
  beauty: ['Perfume stand', 'Perfume bottle display'],
  home: ['Home display table', 'Cushion seat display'],
  electronics: ['Gadget bench', 'Headphones display'],
  food: ['Market crate stand', 'Bread basket display'],
  auto: ['Tyre and tool stand', 'Tyre display'],
  music: ['Guitar and keyboard stand', 'Guitar display'],
  crafts: ['Craft table', 'Yarn basket display'],
  jewellery: ['Jewellery case', 'Necklace bust'],
  sports: ['Sports rack', 'Football display'],
  pets: ['Pet supplies stand', 'Pet bed display'],
  toys: ['Toy table', 'Teddy bear display'],
  general: ['Display table', 'Parcel display'],
};

/** A piece's card in a look, named for the store type where the type names it. */
export function stationCard(piece: string, storeType: string, look: string): Card | undefined {
  const village = look === 'village';
  const card = (village ? villageStationCards[piece] : undefined) ?? stationCards[piece];
  if (!card) return undefined;
  const names = Object.hasOwn(typeFixtureNames, storeType) ? typeFixtureNames[storeType] : undefined;
  if (names && piece === 'rack') return [names[0], 'Shoppers come here when they open a collection.'];
  if (names && piece === 'table' && !village) return [names[1], card[1]];
  return card;
}
