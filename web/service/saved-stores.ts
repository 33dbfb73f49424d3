// The connected stores as the page keeps them in local storage, one record per
// installation shared by both windows. Its maps are keyed by store handles, which come from
// outside ("constructor" is a handle too), so they have no prototype.
import type { Balance, StoreRecord } from './account';
import { bareMap } from './outside-data';
import { isStoreHandle } from './store-address';
import { isPlainObject, readStoredBalance, readStoredStore } from './stored-records';
import { parseJson } from '../settings/storage';

export const savedStoresKey = 'vantor.pellax.v1';

export type AccessLevel = 'read' | 'write';

export interface SavedStores {
  stores: StoreRecord[];
  /** The active store's handle. */
  active: string | null;
  /** The store the connection was made in. */
  first: string | null;
  balances: Record<string, Balance>;
  levels: Record<string, AccessLevel>;
  /** The address of the service's settings in the platform's admin, per store. */
  settingsUrl: Record<string, string>;
  /** Stores whose details were read from the service. */
  infoKnown: Record<string, boolean>;
}

export const emptySavedStores = (): SavedStores => ({
  stores: [],
  active: null,
  first: null,
  balances: bareMap(),
  levels: bareMap(),
  settingsUrl: bareMap(),
  infoKnown: bareMap(),
});

const isObject = isPlainObject;

/** Only members whose key is a store handle; the values are taken as stored. */
function handleMap<T>(value: unknown, keep: (v: unknown) => v is T): Record<string, T> {
  const out = bareMap<T>();
  if (!isObject(value)) return out;
  for (const [key, v] of Object.entries(value)) if (isStoreHandle(key) && keep(v)) out[key] = v;
  return out;
}

const readStore = (v: unknown): StoreRecord | null => readStoredStore(v, isStoreHandle);

function readBalance(v: unknown): Balance | null {
  const balance = readStoredBalance(v);
  return balance && isObject(v) ? { ...balance, known: v.known !== false } : null;
}

/**
 * The record stored under `savedStoresKey`. Text that is not JSON, or whose `stores` is not
 * a list, reads as the empty record; a missing member comes from the empty record. Entries
 * keyed by anything but a store handle are left out.
 */
export function readSavedStores(text: string | null): SavedStores {
  const raw = parseJson(text);
  const empty = emptySavedStores();
  if (!isObject(raw) || !Array.isArray(raw.stores)) return empty;
  const stores: StoreRecord[] = [];
  for (const entry of raw.stores) {
    const store = readStore(entry);
    if (store && !stores.some((s) => s.handle === store.handle)) stores.push(store);
  }
  const balances = bareMap<Balance>();
  if (isObject(raw.balances)) {
    for (const [key, v] of Object.entries(raw.balances)) {
      const balance = isStoreHandle(key) ? readBalance(v) : null;
      if (balance) balances[key] = balance;
    }
  }
  const handleOrNull = (v: unknown): string | null => (isStoreHandle(v) ? v : null);
  return {
    stores,
    active: handleOrNull(raw.active),
    first: handleOrNull(raw.first),
    balances,
    levels: handleMap(raw.levels, (v): v is AccessLevel => v === 'read' || v === 'write'),
    settingsUrl: handleMap(raw.settingsUrl, (v): v is string => typeof v === 'string'),
    infoKnown: handleMap(raw.infoKnown, (v): v is boolean => typeof v === 'boolean'),
  };
}
