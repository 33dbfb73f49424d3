// The slice of local storage the page's records use, so they run against a Map in tests.
import { parseOutside } from '../service/outside-data';

export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem?(key: string): void;
}

/** Reads a key; storage that refuses to be read counts as empty. */
export function readStored(storage: KeyValueStorage | null, key: string): string | null {
  try {
    return storage ? storage.getItem(key) : null;
  } catch {
    return null;
  }
}

/** Writes a key; a full or refused storage is ignored (the caller keeps its in-memory state). */
export function writeStored(storage: KeyValueStorage | null, key: string, value: string): void {
  try {
    storage?.setItem(key, value);
  } catch {
    // ignored on purpose
  }
}

/** Takes a key away; a storage that cannot remove keys is given an empty list instead. */
export function removeStored(storage: KeyValueStorage | null, key: string): void {
  try {
    if (storage?.removeItem) storage.removeItem(key);
    else storage?.setItem(key, '[]');
  } catch {
    // ignored on purpose
  }
}

/** Parses JSON text, "__proto__" keys left out; anything unreadable is null. */
export function parseJson(text: string | null): unknown {
  if (text === null) return null;
  try {
    return parseOutside(text);
  } catch {
    return null;
  }
}

/** A plain in-memory storage, for a page without local storage and for tests. */
export function memoryStorage(): KeyValueStorage & { map: Map<string, string> } {
  const map = new Map<string, string>();
  return {
    map,
    getItem: (key) => map.get(key) ?? null,
    setItem: (key, value) => void map.set(key, value),
    removeItem: (key) => void map.delete(key),
  };
}

/** The page's local storage, or null where there is none (Node, a refused storage). */
export function pageStorage(): KeyValueStorage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}
