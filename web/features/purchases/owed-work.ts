// Building work Pellax confirmed while the shop was not drawn, kept per store until the shop
// can take it, so a paid purchase is never lost to a reload.
import { parseJson, readStored, removeStored, writeStored, type KeyValueStorage } from '../../settings/storage';

export const owedWorkPrefix = 'vantor.work.owed.v1.';

export function readOwedWork(storage: KeyValueStorage | null, store: string): string[] {
  const value = parseJson(readStored(storage, owedWorkPrefix + store));
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

/** An empty list takes the key away. */
export function writeOwedWork(storage: KeyValueStorage | null, store: string, ids: readonly string[]): void {
  if (ids.length === 0) removeStored(storage, owedWorkPrefix + store);
  else writeStored(storage, owedWorkPrefix + store, JSON.stringify(ids));
}
