// The page's one settings store and usage counter, made on first use from the window's
// local storage (an in-memory storage where the page has none). A store closed by a stopped
// page is replaced by a fresh one on the next use.
import { SettingsStore } from './settings-store';
import { memoryStorage, pageStorage } from './storage';
import { UsageCounter } from './usage';

let store: SettingsStore | null = null;
let usage: UsageCounter | null = null;

export function pageSettings(): SettingsStore {
  if (store === null || store.closed) store = new SettingsStore(pageStorage() ?? memoryStorage(), typeof window === 'undefined' ? undefined : window);
  return store;
}

function pageUsage(): UsageCounter {
  usage ??= new UsageCounter({
    storage: pageStorage(),
    now: () => Date.now(),
    newId: () => crypto.randomUUID(),
    sharing: () => pageSettings().get().shareUsage,
  });
  return usage;
}

export function countUsage(event: string): void {
  pageUsage().count(event);
}

/** Main view only: counts the start and every later window error. */
export function startUsage(signal?: AbortSignal): void {
  pageUsage().start(typeof window === 'undefined' ? undefined : window, signal);
}

export function clearUsage(): void {
  pageUsage().clear();
}
