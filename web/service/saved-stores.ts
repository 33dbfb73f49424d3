// The connected stores as the page keeps them in local storage, one record per
// installation shared by both windows.
import type { Balance, StoreRecord } from './account';
import { isStoreHandle } from './store-address';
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
  balances: {},
  levels: {},
  settingsUrl: {},
  infoKnown: {},
});

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** Only members whose key is a store handle; the values are taken as stored. */
function handleMap<T>(value: unknown, keep: (v: unknown) => v is T): Record<string, T> {
  const out: Record<string, T> = {};
  if (!isObject(value)) return out;
  for (const [key, v] of Object.entries(value)) if (isStoreHandle(key) && keep(v)) out[key] = v;
  return out;
}

const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const textOrNull = (v: unknown): string | null => (typeof v === 'string' ? v : null);

function readStore(v: unknown): StoreRecord | null {
  if (!isObject(v) || !isStoreHandle(v.handle) || typeof v.name !== 'string') return null;
  return {
    handle: v.handle,
    name: v.name,
    domain: typeof v.domain === 'string' ? v.domain : '',
    logo: textOrNull(v.logo),
    color: textOrNull(v.color),
    timeZone: textOrNull(v.timeZone),
    currency: textOrNull(v.currency),
    tagline: textOrNull(v.tagline),
    type: typeof v.type === 'string' ? v.type : 'general',
    typeChosen: v.typeChosen === true,
  };
}

function readBalance(v: unknown): Balance | null {
  if (!isObject(v) || !finite(v.allowance) || !finite(v.used) || !finite(v.extra)) return null;
  return {
    allowance: v.allowance,
    used: v.used,
    extra: v.extra,
    resetsOn: finite(v.resetsOn) ? v.resetsOn : 0,
    freeResets: finite(v.freeResets) ? v.freeResets : -1,
    freeResetsExpire: finite(v.freeResetsExpire) ? v.freeResetsExpire : null,
    known: v.known !== false,
  };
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
  const balances: Record<string, Balance> = {};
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
