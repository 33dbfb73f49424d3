// The short names of the store types, as the purchase and type notices use them.
import type { StoreType } from '../settings/settings';

export const storeTypeNames: Readonly<Record<StoreType, string>> = {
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

/** The short name of a type; an unknown type reads as itself. */
export function storeTypeName(type: string): string {
  return Object.hasOwn(storeTypeNames, type) ? storeTypeNames[type as StoreType] : type;
}

/** What a store type costs in credits, paid once. */
export const storeTypePrice = 150;
