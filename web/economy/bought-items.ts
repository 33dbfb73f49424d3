// The Shop pieces a store has unlocked: bought, earned or given back by Pellax's purchase
// records. Without a store the set lives in memory only.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';

export const boughtItemsPrefix = 'vantor.bought.v1.';

function storedIds(storage: KeyValueStorage | null, key: string | null): string[] {
  if (key === null) return [];
  const value = parseJson(readStored(storage, key));
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

export class BoughtItems {
  private readonly ids = new Set<string>();
  readonly key: string | null;

  constructor(store: string | null, private readonly storage: KeyValueStorage | null) {
    this.key = store ? boughtItemsPrefix + store : null;
    for (const id of storedIds(storage, this.key)) this.ids.add(id);
  }

  has(id: string): boolean {
    return this.ids.has(id);
  }

  add(id: string): void {
    if (this.ids.has(id)) return;
    this.ids.add(id);
    this.save();
  }

  remove(id: string): void {
    if (this.ids.delete(id)) this.save();
  }

  /** The other window wrote a key: what it stored is added; nothing here is taken away. */
  storageChanged(key: string | null): void {
    if (this.key === null || (key !== null && key !== this.key)) return;
    for (const id of storedIds(this.storage, this.key)) this.ids.add(id);
  }

  private save(): void {
    if (this.key !== null) writeStored(this.storage, this.key, JSON.stringify([...this.ids]));
  }
}
