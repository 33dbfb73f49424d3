// The key a store's day records are kept under: its handle, else its domain or name made plain.
export interface KeyedStore {
  name?: string | null;
  domain?: string | null;
  handle?: string | null;
}

export function storeKey(store: KeyedStore): string {
  if (typeof store.handle === 'string') return store.handle;
  const text = (typeof store.domain === 'string' && store.domain ? store.domain : store.name ?? '') || '';
  return text
    .toLowerCase()
    .replace(/^https?:\/\//, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}
