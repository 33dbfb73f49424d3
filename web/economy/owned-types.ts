// The store types a store bought, and the one in use.
import { parseJson, writeStored, type KeyValueStorage } from '../settings/storage';
import { storeTypes } from '../settings/settings';

export const ownedTypesPrefix = 'vantor.types.v1.';

export class OwnedTypes {
  private ownedList: string[] = [];
  private usingType: string | null = null;
  private readonly known: ReadonlySet<string>;
  readonly key: string;

  constructor(store: string, private readonly storage: KeyValueStorage | null, types: readonly string[] = storeTypes) {
    this.key = ownedTypesPrefix + store;
    this.known = new Set(types);
    this.reload();
  }

  owned(): string[] {
    return [...this.ownedList];
  }

  using(): string | null {
    return this.usingType;
  }

  add(type: string): void {
    if (!this.known.has(type) || this.ownedList.includes(type)) return;
    this.ownedList.push(type);
    this.save();
  }

  remove(type: string): void {
    const at = this.ownedList.indexOf(type);
    if (at < 0) return;
    this.ownedList.splice(at, 1);
    this.save();
  }

  setUsing(type: string | null): void {
    const next = type !== null && this.known.has(type) ? type : null;
    if (next === this.usingType) return;
    this.usingType = next;
    this.save();
  }

  /** The other window wrote a key: both fields are replaced by what it stored. */
  storageChanged(key: string | null): void {
    if (key === null || key === this.key) this.reload();
  }

  /** Types outside the list are dropped; a failed or unusable read keeps what is in memory. */
  private reload(): void {
    let text: string | null;
    try {
      text = this.storage ? this.storage.getItem(this.key) : null;
    } catch {
      return;
    }
    const value = parseJson(text);
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return;
    const v = value as Record<string, unknown>;
    const owned = Array.isArray(v.owned) ? v.owned.filter((t): t is string => typeof t === 'string' && this.known.has(t)) : [];
    this.ownedList = [...new Set(owned)];
    this.usingType = typeof v.using === 'string' && this.known.has(v.using) ? v.using : null;
  }

  private save(): void {
    writeStored(this.storage, this.key, JSON.stringify({ owned: this.ownedList, using: this.usingType }));
  }
}
