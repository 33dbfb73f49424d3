// When the small view reloads: the other window switched the active store in one of the two
// records of connected stores (the service client's or the demo account's).
import { demoStoresKey } from '../../service/demo-account';
import { savedStoresKey } from '../../service/saved-stores';
import { parseJson } from '../../settings/storage';

export const storeRecordKeys: readonly string[] = [savedStoresKey, demoStoresKey];

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The active handle a stored record names: its `active` store, else its first, else none. */
export function activeHandleIn(text: string | null): string | null {
  const record = parseJson(text);
  if (!isObject(record) || !Array.isArray(record.stores)) return null;
  const handles = record.stores
    .map((s: unknown) => (isObject(s) && typeof s.handle === 'string' ? s.handle : null))
    .filter((h): h is string => h !== null);
  const active = record.active;
  if (typeof active === 'string' && handles.includes(active)) return active;
  return handles[0] ?? null;
}

/** Whether a storage change of `key` to `text` must reload a page on the store `current`. */
export function mustReload(key: string | null, text: string | null, current: string | null): boolean {
  if (key === null || !storeRecordKeys.includes(key)) return false;
  return activeHandleIn(text) !== current;
}
