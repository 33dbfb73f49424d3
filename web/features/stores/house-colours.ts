// A store's colour on the street: its own, else the colour read from its logo once that is known.
import type { StoreRecord } from '../../service/account';
import { cachedLogoColour, logoColour, type LogoPixels } from '../../service/logo-colour';
import type { KeyValueStorage } from '../../settings/storage';

type Coloured = Pick<StoreRecord, 'logo' | 'color'>;

/** The store's own colour, else its cached logo colour, else null; never loads anything. */
export function houseColour(store: Coloured, storage: KeyValueStorage | null): string | null {
  return store.color ?? cachedLogoColour(store.logo, storage) ?? null;
}

/**
 * Reads the logo colour of every store that has no colour of its own and none cached yet,
 * side by side; `found` runs once after each one that gave a colour.
 */
export function findLogoColours(
  stores: readonly Coloured[],
  storage: KeyValueStorage | null,
  found: () => void,
  load?: (address: string) => Promise<LogoPixels>,
): Promise<void> {
  const pending = stores.filter((s) => !s.color && cachedLogoColour(s.logo, storage) === undefined);
  return Promise.all(pending.map((s) => logoColour(s.logo, { storage, load }).then((colour) => {
    if (colour) found();
  }, () => {}))).then(() => {});
}
