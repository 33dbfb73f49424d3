// Store handles: the form the host accepts, and reading one from what the merchant typed
// or from what the service named.
import { adminHost, shopDomainSuffix } from './store-platform';

/** 1 to 100 characters, each a digit, a lower-case letter or "-". */
export const isStoreHandle = (text: unknown): text is string =>
  typeof text === 'string' && /^[a-z0-9-]{1,100}$/.test(text);

/** Trimmed, lower-cased, with the shop-domain suffix cut from its end. */
export function normalizeHandle(text: string): string {
  const t = text.trim().toLowerCase();
  return t.endsWith(shopDomainSuffix) ? t.slice(0, -shopDomainSuffix.length) : t;
}

/**
 * A handle the service named, normalised, or null when it is not a valid handle: it
 * becomes a storage key, part of an address and a command argument.
 */
export function handleFromService(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const handle = normalizeHandle(value);
  return isStoreHandle(handle) ? handle : null;
}

/** "blue-fox-shop" → "Blue Fox Shop"; the handle itself when no word is left. */
export function handleTitle(handle: string): string {
  const words = handle.split('-').filter((part) => part !== '');
  if (!words.length) return handle;
  return words.map((w) => w.charAt(0).toUpperCase() + w.slice(1)).join(' ');
}

const escapeForPattern = (text: string): string => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const adminPattern = new RegExp(`^${escapeForPattern(adminHost)}/store/([a-z0-9-]+)`);
const shopPattern = new RegExp(`^([a-z0-9][a-z0-9-]*)${escapeForPattern(shopDomainSuffix)}(?:/|$)`);
const bareName = /^[a-z0-9][a-z0-9-]*$/;

/** The store handle in a typed address (admin address, shop address or the bare name), or null. */
export function parseStoreAddress(text: string): string | null {
  const t = text.trim().toLowerCase().replace(/^https?:\/\//, '');
  const found = adminPattern.exec(t)?.[1] ?? shopPattern.exec(t)?.[1] ?? (bareName.test(t) ? t : null);
  return isStoreHandle(found) ? found : null;
}
