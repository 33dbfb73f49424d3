// Purchases sent to Pellax and not yet answered for certain, kept per store in local storage
// so that a reload or a restart sends them again with the same key.
import { parseJson, readStored, removeStored, writeStored, type KeyValueStorage } from '../settings/storage';

export interface PendingSpend {
  /** What is bought: "accessory:{id}" or "store-type:{type}". */
  item: string;
  /** Credits. */
  amount: number;
  label: string;
  /** Pellax takes each key at most once. */
  key: string;
}

export const pendingSpendsPrefix = 'vantor.spend.pending.v1.';
export const pendingKept = 20;
export const labelLength = 80;

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * The label as sent: control characters and unpaired surrogates left out, then cut to at
 * most 80 UTF-16 code units without splitting a character in two.
 */
export function purchaseLabel(label: string): string {
  let out = '';
  for (const ch of label) {
    const code = ch.codePointAt(0) ?? 0;
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) continue;
    if (ch.length === 1 && code >= 0xd800 && code <= 0xdfff) continue;
    if (out.length + ch.length > labelLength) break;
    out += ch;
  }
  return out;
}

/** A fresh idempotency key: a random UUID without its dashes. */
export function newSpendKey(): string {
  return crypto.randomUUID().replace(/-/g, '');
}

function readEntry(v: unknown): PendingSpend | null {
  if (!isObject(v) || typeof v.item !== 'string' || typeof v.key !== 'string' || typeof v.amount !== 'number') return null;
  return { item: v.item, amount: v.amount, label: typeof v.label === 'string' ? v.label : '', key: v.key };
}

export function readPending(storage: KeyValueStorage | null, store: string): PendingSpend[] {
  const value = parseJson(readStored(storage, pendingSpendsPrefix + store));
  if (!Array.isArray(value)) return [];
  return value.map(readEntry).filter((e): e is PendingSpend => e !== null);
}

/** Keeps the newest 20; an empty list takes the key away. */
export function writePending(storage: KeyValueStorage | null, store: string, list: readonly PendingSpend[]): void {
  const key = pendingSpendsPrefix + store;
  if (list.length === 0) {
    removeStored(storage, key);
    return;
  }
  writeStored(storage, key, JSON.stringify(list.slice(-pendingKept)));
}
