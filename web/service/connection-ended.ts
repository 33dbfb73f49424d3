// The mark that Pellax ended the connection, kept until a new one is made: the page that
// reloads without stores can then say why the merchant is back at the start.
import { readStored, removeStored, writeStored, type KeyValueStorage } from '../settings/storage';

export const connectionEndedKey = 'vantor.pellax.ended.v1';

export function markConnectionEnded(storage: KeyValueStorage | null): void {
  writeStored(storage, connectionEndedKey, '1');
}

export function forgetConnectionEnded(storage: KeyValueStorage | null): void {
  removeStored(storage, connectionEndedKey);
}

export function connectionEnded(storage: KeyValueStorage | null): boolean {
  return readStored(storage, connectionEndedKey) === '1';
}
