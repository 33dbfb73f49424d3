// Taking the answer of the tool "get_connection" into the saved stores: the connection's
// store list with access levels, and the details of the store it was made in.
import type { StoreRecord } from './account';
import type { SavedStores } from './saved-stores';
import { adminHost, shopDomainSuffix } from './store-platform';
import { handleFromService, handleTitle } from './store-address';

/** The service's store category (lower-cased) → the page's store type. */
export const categoryTypes: Readonly<Record<string, string>> = {
  fashion_apparel: 'fashion',
  beauty_skincare: 'beauty',
  electronics: 'electronics',
  home_living: 'home',
  sports_outdoors: 'sports',
  food_beverage: 'food',
  toys_kids: 'toys',
  automotive: 'auto',
};

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (v: unknown): string | null => (typeof v === 'string' && v.trim() !== '' ? v : null);
const level = (v: unknown): 'read' | 'write' | null => (v === 'read' || v === 'write' ? v : null);

/** The store type a category names, or null when it names none. */
export function typeOfCategory(category: unknown): string | null {
  if (typeof category !== 'string') return null;
  const key = category.toLowerCase();
  return Object.hasOwn(categoryTypes, key) ? (categoryTypes[key] as string) : null;
}

/** An https address on the platform's admin host. */
export const isAdminAddress = (v: unknown): v is string => typeof v === 'string' && v.startsWith(`https://${adminHost}/`);

export interface Applied {
  /** False when the answer named no valid store and nothing changed. */
  taken: boolean;
  /** Other stores whose details are still to be asked for. */
  toDescribe: string[];
}

/** Takes a "get_connection" answer into `saved`; the caller saves. */
export function applyConnection(saved: SavedStores, answer: unknown): Applied {
  const nothing: Applied = { taken: false, toDescribe: [] };
  if (!isObject(answer)) return nothing;
  const first = handleFromService(answer.store);
  if (first === null) return nothing;

  const listed: Array<{ handle: string; level: unknown }> = [];
  if (Array.isArray(answer.stores)) {
    for (const entry of answer.stores) {
      const handle = isObject(entry) ? handleFromService(entry.store) : null;
      if (handle !== null && !listed.some((e) => e.handle === handle)) {
        listed.push({ handle, level: (entry as Record<string, unknown>).access_level });
      }
    }
  }
  if (!listed.length) listed.push({ handle: first, level: answer.access_level });

  const info = isObject(answer.store_info) ? answer.store_info : null;
  const stores: StoreRecord[] = [];
  for (const { handle, level: given } of listed) {
    const kept = level(given);
    if (kept) saved.levels[handle] = kept;
    const old = saved.stores.find((s) => s.handle === handle) ?? null;
    const isFirst = handle === first;
    const fromInfo = (key: string): string | null => (isFirst && info ? text(info[key]) : null);
    const category = isFirst && info ? info.category : undefined;
    let type: string;
    if (old?.typeChosen) type = old.type;
    else if (isFirst && typeof category === 'string') type = typeOfCategory(category) ?? 'general';
    else type = old?.type ?? 'general';
    stores.push({
      handle,
      name: fromInfo('name') ?? old?.name ?? handleTitle(handle),
      domain: fromInfo('domain') ?? old?.domain ?? `${handle}${shopDomainSuffix}`,
      logo: old?.logo ?? null,
      color: old?.color ?? null,
      timeZone: (isFirst ? fromInfo('time_zone') ?? text(answer.time_zone) : null) ?? old?.timeZone ?? null,
      currency: fromInfo('currency') ?? old?.currency ?? null,
      tagline: old?.tagline ?? `${handle}${shopDomainSuffix}`,
      type,
      typeChosen: old ? old.typeChosen : type !== 'general',
    });
  }
  saved.stores = stores;
  saved.first = first;
  if (isAdminAddress(answer.settings_url)) saved.settingsUrl[first] = answer.settings_url;
  if (info) saved.infoKnown[first] = true;
  if (!stores.some((s) => s.handle === saved.active)) saved.active = first;
  const toDescribe = stores.map((s) => s.handle).filter((h) => h !== first && !saved.infoKnown[h]);
  return { taken: true, toDescribe };
}

/** Takes one store's details from a "get_connection" answer for that store; false when there were none. */
export function applyStoreDetails(saved: SavedStores, handle: string, answer: unknown): boolean {
  const store = saved.stores.find((s) => s.handle === handle);
  if (!store || !isObject(answer) || !isObject(answer.store_info)) return false;
  const info = answer.store_info;
  const name = text(info.name);
  const domain = text(info.domain);
  const currency = text(info.currency);
  const timeZone = text(info.time_zone) ?? text(answer.time_zone);
  if (name) store.name = name;
  if (domain) store.domain = domain;
  if (currency) store.currency = currency;
  if (timeZone) store.timeZone = timeZone;
  const type = typeOfCategory(info.category);
  if (!store.typeChosen && type !== null) {
    store.type = type;
    store.typeChosen = true;
  }
  const kept = level(answer.access_level);
  if (kept) saved.levels[handle] = kept;
  saved.infoKnown[handle] = true;
  return true;
}
