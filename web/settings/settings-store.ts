// One store of the merchant's settings per window. Both windows share the stored record;
// each follows the other's writes through the storage event.
import { normaliseSettings, settingsKey, settingsKeys, type Settings, type SettingsKey } from './settings';
import { parseJson, readStored, writeStored, type KeyValueStorage } from './storage';

export type SettingsListener = (settings: Settings, changedKeys: Set<SettingsKey>, fromOtherWindow: boolean) => void;

/** Where the storage event comes from: the window in the page. */
export interface StorageEventSource {
  addEventListener(type: 'storage', listener: (event: { key: string | null }) => void): void;
  removeEventListener?(type: 'storage', listener: (event: { key: string | null }) => void): void;
}

export function loadSettings(storage: KeyValueStorage | null): Settings {
  return normaliseSettings(parseJson(readStored(storage, settingsKey)));
}

function changedBetween(before: Settings, after: Settings): Set<SettingsKey> {
  const changed = new Set<SettingsKey>();
  for (const key of settingsKeys) {
    if (JSON.stringify(before[key]) !== JSON.stringify(after[key])) changed.add(key);
  }
  return changed;
}

export class SettingsStore {
  private current: Settings;
  private readonly listeners: SettingsListener[] = [];
  private readonly onStorage = (event: { key: string | null }): void => {
    // An absent key means the whole storage was cleared.
    if (event.key === null || event.key === settingsKey) this.reloadFromOtherWindow();
  };
  private following: StorageEventSource | null;
  private wasClosed = false;

  constructor(private readonly storage: KeyValueStorage | null, events?: StorageEventSource) {
    this.current = Object.freeze(loadSettings(storage)) as Settings;
    this.following = events ?? null;
    events?.addEventListener('storage', this.onStorage);
  }

  /** Whether the store has stopped following the other window. */
  get closed(): boolean {
    return this.wasClosed;
  }

  /** Stops following the other window's writes; the record stays readable and writable. */
  close(): void {
    this.following?.removeEventListener?.('storage', this.onStorage);
    this.following = null;
    this.wasClosed = true;
  }

  /** The current record; never changed in place, every change replaces it. */
  get(): Settings {
    return this.current;
  }

  /** Lays the partial's top-level keys over the record; nested records are replaced whole. */
  set(partial: Partial<Settings> | Record<string, unknown>): void {
    const next = normaliseSettings({ ...this.current, ...partial });
    const changed = changedBetween(this.current, next);
    if (changed.size === 0) return;
    this.current = Object.freeze(next) as Settings;
    writeStored(this.storage, settingsKey, JSON.stringify(next));
    this.announce(changed, false);
  }

  /** Every key back to its default except the store type. */
  reset(): void {
    const defaults = normaliseSettings({});
    this.set({ ...defaults, storeType: this.current.storeType });
  }

  subscribe(listener: SettingsListener): () => void {
    this.listeners.push(listener);
    return () => {
      const at = this.listeners.indexOf(listener);
      if (at >= 0) this.listeners.splice(at, 1);
    };
  }

  private reloadFromOtherWindow(): void {
    const loaded = loadSettings(this.storage);
    const changed = changedBetween(this.current, loaded);
    this.current = Object.freeze(loaded) as Settings;
    if (changed.size > 0) this.announce(changed, true);
  }

  private announce(changed: Set<SettingsKey>, fromOtherWindow: boolean): void {
    for (const listener of [...this.listeners]) listener(this.current, changed, fromOtherWindow);
  }
}
