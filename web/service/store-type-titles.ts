// The long names of the store types, as the merchant reads them.
import type { StoreType } from '../settings/settings';

export const storeTypeTitles: Readonly<Record<StoreType, string>> = {
  fashion: 'Fashion',
  beauty: 'Beauty and wellness',
  home: 'Home and decor',
  electronics: 'Electronics',
  food: 'Food and drink',
  auto: 'Automotive',
  music: 'Music and vinyl',
  crafts: 'Crafts and beads',
  jewellery: 'Jewellery',
  sports: 'Sports and outdoors',
  pets: 'Pets',
  toys: 'Toys and kids',
  general: 'General store',
};

/** The long name of a type; an unknown type reads as the general store. */
export function storeTypeTitle(type: string): string {
  return Object.prototype.hasOwnProperty.call(storeTypeTitles, type) ? storeTypeTitles[type as StoreType] : storeTypeTitles.general;
}
