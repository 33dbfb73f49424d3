// The ids of Pellax purchase records already taken back in this store, so each undone
// purchase is taken back once.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../../settings/storage';

export const undonePrefix = 'vantor.undone.v1.';
const kept = 500;

export function readUndone(storage: KeyValueStorage | null, store: string): number[] {
  const value = parseJson(readStored(storage, undonePrefix + store));
  return Array.isArray(value) ? value.filter((id): id is number => typeof id === 'number' && Number.isFinite(id)) : [];
}

/** Keeps the 500 newest. */
export function writeUndone(storage: KeyValueStorage | null, store: string, ids: readonly number[]): void {
  writeStored(storage, undonePrefix + store, JSON.stringify(ids.slice(-kept)));
}
