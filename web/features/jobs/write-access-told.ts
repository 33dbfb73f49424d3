// Whether today's warning about write access is still to come. One key holds the last store
// day the merchant was told, so the page never gathers one key per day.
import { readStored, writeStored, type KeyValueStorage } from '../../settings/storage';

export const writeToldKey = 'vantor.write.told.v1';

/** True once per store day: marks the day told and answers whether it had not been. */
export function takeWriteAccessTurn(storage: KeyValueStorage | null, today: string): boolean {
  if (readStored(storage, writeToldKey) === today) return false;
  writeStored(storage, writeToldKey, today);
  return true;
}
