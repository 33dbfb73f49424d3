// The settings dialog's fixed words: kinds, sounds, looks and store types, and the version.
import type { LookId, NotifyKind, SoundName, StoreType } from './settings';

export const appVersion = '0.2.0-beta.4';

export const notifyTexts: Readonly<Record<NotifyKind, { label: string; hint: string }>> = {
  order: { label: 'New order', hint: 'Someone paid. The best kind of news.' },
  enter: { label: 'Visitor entered', hint: 'A shopper walked into the store.' },
  leave: { label: 'Visitor left', hint: 'A shopper walked out.' },
  add_to_cart: { label: 'Added to cart', hint: 'A product went into a cart.' },
  not_found: { label: 'Landed on a broken link', hint: 'A broken link you may want to fix.' },
  no_results: { label: 'Search with no results', hint: 'Someone looked for something you do not list.' },
};

/** Each sound with the kind whose picture stands for it. */
export const soundTexts: Readonly<Record<SoundName, { kind: string; label: string }>> = {
  bell: { kind: 'enter', label: 'Visitor walks in' },
  coin: { kind: 'order', label: 'New order' },
  pop: { kind: 'add_to_cart', label: 'Added to cart or wishlist' },
  tick: { kind: 'checkout', label: 'Checkout started' },
  oops: { kind: 'not_found', label: 'Broken link or rage click' },
  empty: { kind: 'no_results', label: 'Search with no results' },
  bye: { kind: 'leave', label: 'Visitor leaves' },
};

export const lookTexts: Readonly<Record<LookId, { name: string; line: string }>> = {
  'soft-clay': { name: 'Soft clay', line: 'Matte, rounded and calm' },
  village: { name: 'Storybook village', line: 'Painted wood and friendly faces' },
};

export const storeTypeTexts: Readonly<Record<StoreType, string>> = {
  fashion: 'Fashion',
  beauty: 'Beauty',
  home: 'Home',
  electronics: 'Electronics',
  food: 'Food',
  auto: 'Auto',
  music: 'Music',
  crafts: 'Crafts',
  jewellery: 'Jewellery',
  sports: 'Sports',
  pets: 'Pets',
  toys: 'Toys',
  general: 'General',
};
