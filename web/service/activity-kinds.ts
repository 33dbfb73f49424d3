// The table of everything a shopper can do, shared by the sources, the stage, the feed,
// the assistant, the sounds and the notifications. Order matters: lists built from it
// (such as the station card's rows) keep this order among equal counts.

/** Poses a shopper can hold at a station (the figure's pose table knows each). */
export type KindPose =
  | 'idle' | 'look' | 'reach' | 'hold' | 'shrug' | 'tap' | 'confused' | 'pay' | 'celebrate' | 'wave';

/** The seven sounds of the synthesiser. */
export type KindSound = 'bell' | 'coin' | 'pop' | 'tick' | 'oops' | 'empty' | 'bye';

/** The feed's groups; each also picks the drawn stand-by icon of its kinds. */
export type FeedGroup = 'order' | 'cart' | 'problem' | 'visit' | 'browse';

export interface ActivityKind {
  label: string;
  /** Soft-clay station; "here" = where the shopper stands, "outside" = out of the shop. */
  station: string;
  pose: KindPose;
  secs: number;
  sound?: KindSound;
}

function kind(label: string, station: string, pose: KindPose, secs: number, sound?: KindSound): ActivityKind {
  return sound ? { label, station, pose, secs, sound } : { label, station, pose, secs };
}

export const activityKinds = {
  enter: kind('Entered', 'doormat', 'idle', 1, 'bell'),
  homepage: kind('Opened homepage', 'doormat', 'look', 2),
  collection: kind('Opened collection', 'rack', 'reach', 3),
  next_page: kind('Went to another page', 'rack2', 'reach', 2.5),
  scroll: kind('Scrolled the page', 'here', 'look', 2),
  variant_preview: kind('Previewed a colour', 'rack', 'reach', 2),
  product_click: kind('Clicked a product', 'rack', 'reach', 1.5),
  product_view: kind('Opened a product', 'table', 'hold', 3.5),
  option: kind('Picked an option', 'mirror', 'hold', 2.5),
  video: kind('Played the product video', 'video', 'look', 3.5),
  sold_out: kind('Found it sold out', 'shelves', 'shrug', 2.5),
  search: kind('Searched', 'kiosk', 'tap', 3),
  instant_search: kind('Instant search', 'kiosk', 'tap', 2.5),
  no_results: kind('Search found nothing', 'kiosk', 'confused', 3, 'empty'),
  filter: kind('Applied a filter', 'filters', 'tap', 2.5),
  filter_remove: kind('Removed a filter', 'filters', 'tap', 2),
  sort_change: kind('Changed the sort', 'filters', 'tap', 2),
  size_guide: kind('Opened the size guide', 'mirror', 'look', 2.5),
  rage_click: kind('Rage clicked', 'here', 'confused', 2.5, 'oops'),
  reload: kind('Reloaded the page', 'here', 'look', 1.5),
  search_results: kind('Opened search results', 'kiosk', 'look', 2.5),
  remove_from_cart: kind('Removed from cart', 'here', 'shrug', 2),
  not_found: kind('Landed on a broken link', 'cone', 'confused', 3.5, 'oops'),
  best_sellers: kind('Viewed best sellers', 'podium', 'look', 3),
  recommendation: kind('Viewed a recommendation', 'recommend', 'look', 3),
  bundle: kind('Viewed a bundle', 'bundle', 'reach', 3.5),
  upsell: kind('Saw an upsell', 'here', 'look', 2.5),
  promotion: kind('Saw a promotion', 'banner', 'look', 3),
  wishlist: kind('Added to wishlist', 'wishlist', 'reach', 2.5, 'pop'),
  wishlist_remove: kind('Removed from wishlist', 'wishlist', 'reach', 2),
  back_in_stock: kind('Asked for back in stock', 'shelves', 'reach', 2.5),
  add_to_cart: kind('Added to cart', 'here', 'reach', 2, 'pop'),
  cart_drawer: kind('Opened the cart', 'here', 'look', 2.5),
  cart_page: kind('Opened the cart page', 'cart', 'hold', 3),
  cart_offer: kind('Saw a cart offer', 'here', 'look', 2.5),
  checkout: kind('Went to checkout', 'counter', 'pay', 3.5, 'tick'),
  order: kind('Placed an order', 'counter', 'celebrate', 3, 'coin'),
  leave: kind('Left the store', 'outside', 'wave', 0.5, 'bye'),
} satisfies Record<string, ActivityKind>;

export type ActivityKey = keyof typeof activityKinds;

/** Every key in table order. */
export const activityKeys = Object.keys(activityKinds) as ActivityKey[];

export function isActivityKey(value: unknown): value is ActivityKey {
  return typeof value === 'string' && Object.prototype.hasOwnProperty.call(activityKinds, value);
}

/** The kind record of a key, or undefined for anything that is not a kind. */
export function kindOf(key: unknown): ActivityKind | undefined {
  return isActivityKey(key) ? activityKinds[key] : undefined;
}

/**
 * The six kinds whose station moves in the village look. `option` stays at the mirror
 * in a fashion store; the floor layout applies this column when the stage is built.
 */
export const villageStations: Readonly<Partial<Record<ActivityKey, string>>> = {
  homepage: 'feature',
  variant_preview: 'sample',
  product_click: 'shelves',
  option: 'sample',
  sold_out: 'soldout',
  back_in_stock: 'soldout',
};

/** The station of a kind in the village look for a store type. */
export function villageStationOf(key: ActivityKey, storeType: string): string {
  if (key === 'option' && storeType === 'fashion') return 'mirror';
  return villageStations[key] ?? softClayStations[key];
}

/** The table's own (soft-clay) stations, kept so a look change can put them back. */
export const softClayStations: Readonly<Record<ActivityKey, string>> = Object.fromEntries(
  activityKeys.map((k) => [k, activityKinds[k].station]),
) as Record<ActivityKey, string>;

const groupOfKind: Partial<Record<ActivityKey, FeedGroup>> = {
  order: 'order',
  add_to_cart: 'cart', cart_drawer: 'cart', cart_page: 'cart', cart_offer: 'cart', checkout: 'cart',
  wishlist: 'cart', wishlist_remove: 'cart', remove_from_cart: 'cart',
  not_found: 'problem', rage_click: 'problem', no_results: 'problem', sold_out: 'problem',
  enter: 'visit', leave: 'visit',
};

/** The feed group of a kind; anything not named otherwise is browsing. */
export function feedGroup(kind: unknown): FeedGroup {
  return (isActivityKey(kind) ? groupOfKind[kind] : undefined) ?? 'browse';
}
