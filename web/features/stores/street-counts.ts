// The stores' last visitor counts, shared by both windows: the active store's as it shows
// them, the others' from their last reading. Local storage `vantor.street.v1`.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../../settings/storage';

export const streetCountsKey = 'vantor.street.v1';
/** A count older than this is read again. */
export const recountAfterMs = 600_000;

export interface StreetCount { visitors: number; at: number }
export type StreetCounts = Record<string, StreetCount>;

export function readStreetCounts(storage: KeyValueStorage | null): StreetCounts {
  const raw = parseJson(readStored(storage, streetCountsKey));
  const out = Object.create(null) as StreetCounts;
  if (!raw || typeof raw !== 'object' || Array.isArray(raw)) return out;
  for (const [handle, value] of Object.entries(raw as Record<string, unknown>)) {
    const v = value as { visitors?: unknown; at?: unknown } | null;
    if (v && typeof v.visitors === 'number' && Number.isFinite(v.visitors) && typeof v.at === 'number' && Number.isFinite(v.at)) {
      out[handle] = { visitors: v.visitors, at: v.at };
    }
  }
  return out;
}

export function noteStreetCount(storage: KeyValueStorage | null, handle: string, visitors: number, at: number): void {
  const counts = readStreetCounts(storage);
  counts[handle] = { visitors, at };
  writeStored(storage, streetCountsKey, JSON.stringify(counts));
}

/** How old a saved count is, as the drawer and the street say it. */
export function ageText(at: number, now: number): string {
  const minutes = Math.round((now - at) / 60_000);
  if (minutes < 1) return 'just now';
  if (minutes < 60) return `${minutes} min ago`;
  if (minutes < 1440) return `${Math.round(minutes / 60)} h ago`;
  return `${Math.round(minutes / 1440)} d ago`;
}

export interface Seen { visitors: number | null; live: boolean; age: string | null }

/** What the page has seen of a store: the active one live, the others by their saved count. */
export function seenOf(handle: string, active: string | null, shownNow: number, counts: StreetCounts, now: number): Seen {
  if (handle === active) return { visitors: shownNow, live: true, age: null };
  const saved = counts[handle];
  if (!saved) return { visitors: null, live: false, age: null };
  return { visitors: saved.visitors, live: false, age: ageText(saved.at, now) };
}

/** The stores other than the active one whose count is missing or old. */
export function dueForRecount(handles: readonly string[], active: string | null, counts: StreetCounts, now: number): string[] {
  return handles.filter((h) => h !== active && (!counts[h] || now - counts[h]!.at > recountAfterMs));
}
