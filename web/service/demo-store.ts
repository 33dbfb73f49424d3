// The built-in demo store, Bramble & Button: its products and the words its invented
// visitors use. The demo source and the demo account read these; nothing here changes
// once the catalogue is loaded.
import type { TrafficSource } from './events';

/** The demo store's own web domain, and its customer-account host. */
export const demoStoreDomain = 'bramble-and-button.example.com';
export const demoAccountHost = `account.${demoStoreDomain}`;

/** Demo visitors' e-mail addresses live at the reserved example domain. */
export const demoEmailDomain = 'example.com';

export type DemoCollection = 'Knitwear' | 'Dresses' | 'Shirts' | 'Outerwear' | 'Accessories';

export interface DemoProduct {
  title: string;
  handle: string;
  /** Packaged picture: "/stores/bramble-and-button/products/<handle>.jpg". */
  image: string;
  /** Whole dollars. */
  price: number;
  colours: readonly string[];
  collection: DemoCollection;
  /** Filled when the catalogue is loaded; empty before. */
  sizes: string[];
}

type ProductRow = [title: string, handle: string, price: number, collection: DemoCollection, colours: string[]];

const productRows: readonly ProductRow[] = [
  ['Hazel Cable Cardigan', 'hazel-cable-cardigan', 118, 'Knitwear', ['Oatmeal', 'Moss']],
  ['Thistle Rib Jumper', 'thistle-rib-jumper', 96, 'Knitwear', ['Heather', 'Ink']],
  ['Mallow Mohair Jumper', 'mallow-mohair-jumper', 124, 'Knitwear', ['Dusty Rose', 'Fog']],
  ['Fernhill Fisherman Sweater', 'fernhill-fisherman-sweater', 132, 'Knitwear', ['Natural', 'Charcoal']],
  ['Sorrel Knit Vest', 'sorrel-knit-vest', 68, 'Knitwear', ['Rust', 'Oatmeal']],
  ['Damson Button Cardigan', 'damson-button-cardigan', 112, 'Knitwear', ['Damson', 'Navy']],
  ['Meadow Linen Midi Dress', 'meadow-linen-midi-dress', 138, 'Dresses', ['Sage', 'Sand']],
  ['Briar Smocked Dress', 'briar-smocked-dress', 126, 'Dresses', ['Plum Sprig']],
  ['Clover Tiered Dress', 'clover-tiered-dress', 119, 'Dresses', ['Cream Sprig', 'Blue Sprig']],
  ['Rowan Wrap Dress', 'rowan-wrap-dress', 142, 'Dresses', ['Rust', 'Bottle Green']],
  ['Juniper Cord Pinafore', 'juniper-cord-pinafore', 98, 'Dresses', ['Navy', 'Tobacco']],
  ['Wren Linen Shirt', 'wren-linen-shirt', 78, 'Shirts', ['White', 'Sky']],
  ['Pebble Linen Shirt', 'pebble-linen-shirt', 78, 'Shirts', ['Stone', 'Olive']],
  ['Bluebell Striped Shirt', 'bluebell-striped-shirt', 72, 'Shirts', ['Blue Stripe']],
  ['Elder Collarless Blouse', 'elder-collarless-blouse', 68, 'Shirts', ['Ecru', 'Black']],
  ['Quince Button Blouse', 'quince-button-blouse', 74, 'Shirts', ['Mustard', 'Rose']],
  ['Bramble Wool Coat', 'bramble-wool-coat', 248, 'Outerwear', ['Plum', 'Camel']],
  ['Hollow Quilted Jacket', 'hollow-quilted-jacket', 164, 'Outerwear', ['Olive', 'Navy']],
  ['Larkspur Duffle Coat', 'larkspur-duffle-coat', 226, 'Outerwear', ['Camel', 'Forest']],
  ['Oakleaf Chore Jacket', 'oakleaf-chore-jacket', 118, 'Outerwear', ['Indigo', 'Ecru']],
  ['Heather Check Scarf', 'heather-check-scarf', 48, 'Accessories', ['Plum Check', 'Grey Check']],
  ['Acorn Bobble Hat', 'acorn-bobble-hat', 36, 'Accessories', ['Mustard', 'Berry']],
  ['Willow Canvas Tote', 'willow-canvas-tote', 42, 'Accessories', ['Natural']],
  ['Chestnut Leather Satchel', 'chestnut-leather-satchel', 128, 'Accessories', ['Chestnut']],
];

export const demoProductPicture = (handle: string): string => `/stores/bramble-and-button/products/${handle}.jpg`;

/** The 24 demo products, in the catalogue's order. */
export const demoProducts: readonly DemoProduct[] = productRows.map(([title, handle, price, collection, colours]) => ({
  title, handle, image: demoProductPicture(handle), price, colours, collection, sizes: [],
}));

export interface SearchWord {
  word: string;
  /** How many results the word usually finds. */
  results: number;
}

/** The lists the demo visitors browse with; empty until `loadDemoCatalogue` runs. */
export interface DemoCatalogue {
  collections: string[];
  filters: string[];
  sorts: string[];
  searchWords: SearchWord[];
  emptyWords: string[];
  brokenPaths: string[];
  offers: string[];
  adCampaigns: string[];
  videoCampaigns: string[];
  emailCampaigns: string[];
}

export const demoCatalogue: DemoCatalogue = {
  collections: [], filters: [], sorts: [], searchWords: [], emptyWords: [], brokenPaths: [], offers: [],
  adCampaigns: [], videoCampaigns: [], emailCampaigns: [],
};

const accessorySizes = ['One size'];
const garmentSizes = ['XS', 'S', 'M', 'L', 'XL'];

/** Fills the catalogue lists and gives every product its sizes. Running it again changes nothing. */
export function loadDemoCatalogue(): DemoCatalogue {
  for (const product of demoProducts) {
    product.sizes = [...(product.collection === 'Accessories' ? accessorySizes : garmentSizes)];
  }
  Object.assign(demoCatalogue, {
    collections: ['Knitwear', 'Dresses', 'Shirts', 'Outerwear', 'Accessories', 'New In', 'Gifts Under $50'],
    filters: ['color:Plum', 'color:Oatmeal', 'color:Sage', 'fabric:Wool', 'fabric:Linen', 'size:S', 'size:M',
      'price:Under $100', 'fit:Relaxed'],
    sorts: ['Price, low to high', 'Price, high to low', 'Newest first', 'Best selling'],
    searchWords: [
      { word: 'cardigan', results: 6 }, { word: 'linen shirt', results: 5 }, { word: 'wool coat', results: 3 },
      { word: 'midi dress', results: 7 }, { word: 'scarf', results: 2 }, { word: 'mohair', results: 2 },
      { word: 'pinafore', results: 1 }, { word: 'tote bag', results: 2 },
    ],
    emptyWords: ['wellies', 'raincoat', 'gift card', 'jeans', 'kids jumper'],
    brokenPaths: ['/products/hazel-cable-cardigan-rust', '/collections/autumn-2025', '/pages/care-guide-old',
      '/blogs/journal/how-to-wash-wool', '/collections/sale/products/linen-trousers'],
    offers: ['Free shipping over $75', 'New in: autumn knits', '10% off your first order'],
    adCampaigns: ['knitwear_search', 'brand_bramble', 'coats_shopping'],
    videoCampaigns: ['autumn_knits_spark', 'linen_ugc_2'],
    emailCampaigns: ['new_in_knitwear', 'back_in_stock', 'early_access_coats'],
  } satisfies DemoCatalogue);
  return demoCatalogue;
}

export const upsellText = 'Matching scarf';
export const bundleText = 'Complete the look';
export const cartOfferText = 'Free shipping over $75';

/** Added to the order on the cart page unless the shopper takes it off. */
export const shippingProtection = { product: 'Free Return Shipping + Package Protection', price: 2.98 } as const;

export const demoFirstNames: readonly string[] = ['Maya', 'Leah', 'Ava', 'Nora', 'Zoe', 'Kayla', 'Luna', 'Brooke',
  'Ivy', 'Jasmine', 'Elena', 'Sofia', 'Sam', 'Ruby', 'Aaliyah', 'Ella', 'Jordan', 'Tess', 'Camila', 'Cleo', 'Hannah',
  'Isla', 'Priya', 'Sage'];

export const demoLastNames: readonly string[] = ['Carter', 'Nguyen', 'Brooks', 'Ramirez', 'Hill', 'Patel', 'Foster',
  'Kim', 'Reyes', 'Morgan', 'Bell', 'Okafor', 'Sullivan', 'Diaz'];

export interface DemoPlace {
  city: string;
  country: string;
}

const us = 'United States';
export const demoPlaces: readonly DemoPlace[] = [
  ...['Sulphur', 'Houston', 'Atlanta', 'Columbus', 'Fresno', 'Baton Rouge', 'Tulsa', 'Charlotte', 'Phoenix', 'Newark',
    'Des Moines', 'Orlando'].map((city) => ({ city, country: us })),
  { city: 'Toronto', country: 'Canada' },
  { city: 'Calgary', country: 'Canada' },
  { city: 'San Juan', country: 'Puerto Rico' },
  { city: 'Manchester', country: 'United Kingdom' },
];

/** Which catalogue list a traffic row's campaign is picked from, or a paid-social id. */
export type CampaignMaker =
  | { kind: 'list'; source: string; medium: string; list: 'adCampaigns' | 'videoCampaigns' | 'emailCampaigns' }
  | { kind: 'social-id'; source: string; medium: string };

export interface TrafficRow {
  weight: number;
  source: TrafficSource;
  /** Host of the referring page; "account" means the demo store's account host. */
  referrer: string | null | 'account';
  inAppBrowser: string | null;
  utm: CampaignMaker | null;
}

/** The weighted traffic sources of demo visitors; the weights sum to 100. */
export const trafficMix: readonly TrafficRow[] = [
  { weight: 22, source: 'search', referrer: 'google.com', inAppBrowser: null, utm: null },
  { weight: 8, source: 'ad', referrer: 'google.com', inAppBrowser: null,
    utm: { kind: 'list', source: 'google', medium: 'cpc', list: 'adCampaigns' } },
  { weight: 14, source: 'social', referrer: 'facebook.com', inAppBrowser: 'Facebook',
    utm: { kind: 'social-id', source: 'facebook', medium: 'paid' } },
  { weight: 9, source: 'social', referrer: 'instagram.com', inAppBrowser: 'Instagram',
    utm: { kind: 'social-id', source: 'instagram', medium: 'paid' } },
  { weight: 7, source: 'video', referrer: 'tiktok.com', inAppBrowser: 'TikTok',
    utm: { kind: 'list', source: 'tiktok', medium: 'paid', list: 'videoCampaigns' } },
  { weight: 6, source: 'pinboard', referrer: 'pinterest.com', inAppBrowser: 'Pinterest', utm: null },
  { weight: 8, source: 'email', referrer: null, inAppBrowser: null,
    utm: { kind: 'list', source: 'klaviyo', medium: 'email', list: 'emailCampaigns' } },
  { weight: 4, source: 'search', referrer: 'bing.com', inAppBrowser: null, utm: null },
  { weight: 3, source: 'referral', referrer: 'account', inAppBrowser: null, utm: null },
  { weight: 19, source: 'direct', referrer: null, inAppBrowser: null, utm: null },
];
