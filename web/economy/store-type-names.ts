// The short names of the store types, as the purchase and type notices use them.
import type { StoreType } from '../settings/settings';
import { storeTypeTexts } from '../settings/settings-texts';

// The settings panel's names for the types are the same short names.
export const storeTypeNames: Readonly<Record<StoreType, string>> = storeTypeTexts;

/** The short name of a type; an unknown type reads as itself. */
export function storeTypeName(type: string): string {
  return Object.hasOwn(storeTypeNames, type) ? storeTypeNames[type as StoreType] : type;
}

/** What a store type costs in credits, paid once. */
export const storeTypePrice = 150;
