// The small text and number functions that every panel of the page uses.
import type { Visitor } from '../service/events';
import { fnv1a, fnvStep } from '../service/fnv1a';
import { pageSettings } from '../settings/page-settings';

const htmlEscapes: Record<string, string> = { '&': '&#38;', '<': '&#60;', '>': '&#62;', '"': '&#34;', "'": '&#39;' };

/** Makes outside text safe for markup, in text and in quoted attributes alike. */
export function escapeHtml(value: unknown): string {
  return String(value ?? '').replace(/[&<>"']/g, (c) => htmlEscapes[c] as string);
}

let moneyFormat: Intl.NumberFormat | null = null;
let priceFormat: Intl.NumberFormat | null = null;

/** Chooses the store's currency; anything but a known three-letter code other than USD means "$". */
export function setCurrency(code: unknown): void {
  moneyFormat = null;
  priceFormat = null;
  if (typeof code !== 'string' || !/^[A-Z]{3}$/.test(code) || code === 'USD') return;
  try {
    moneyFormat = new Intl.NumberFormat('en-US', { style: 'currency', currency: code, minimumFractionDigits: 0, maximumFractionDigits: 0 });
    priceFormat = new Intl.NumberFormat('en-US', { style: 'currency', currency: code });
  } catch {
    moneyFormat = null;
    priceFormat = null;
  }
}

const countFormat = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });
const dollarsWhole = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });
const dollarsCents = new Intl.NumberFormat('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

function amountOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

function dollars(format: Intl.NumberFormat, n: number): string {
  return n < 0 ? `-$${format.format(-n)}` : `$${format.format(n)}`;
}

/** Money without decimals. */
export function formatMoney(value: unknown): string {
  const n = amountOf(value);
  return moneyFormat ? moneyFormat.format(n) : dollars(dollarsWhole, n);
}

/** A price with the currency's usual decimals ("$" and two decimals by default). */
export function formatPrice(value: unknown): string {
  const n = amountOf(value);
  return priceFormat ? priceFormat.format(n) : dollars(dollarsCents, n);
}

export function formatCount(value: unknown): string {
  return countFormat.format(amountOf(value));
}

const idPrefix = (n: number) => new RegExp(`^[A-Za-z0-9]{${n}}`);
const hex8 = (x: number) => x.toString(16).padStart(8, '0');

/**
 * A short, stable label for an id. An id that begins with n ASCII letters or digits shows
 * those, lower-cased. Otherwise it shows hex digits of a hash: the first word is FNV-1a of
 * the id; the second is one more FNV step taken with the constant 2654435769 as the unit,
 * i.e. (first XOR 2654435769) × FNV prime mod 2^32. The 16 hex digits are cut to n.
 */
export function shortId(id: unknown, n = 6): string {
  const text = String(id ?? '');
  const prefix = idPrefix(n).exec(text);
  if (prefix) return prefix[0].toLowerCase();
  const first = fnv1a(text);
  const second = fnvStep(first, 2654435769);
  return (hex8(first) + hex8(second)).slice(0, n);
}

/** The visitor's name, or "Customer"/"Guest" and a short id when unknown or hidden. */
export function displayName(visitor: Pick<Visitor, 'id' | 'name' | 'signedIn'>, hideDetails = pageSettings().get().hideDetails): string {
  const name = typeof visitor.name === 'string' ? visitor.name.trim() : '';
  if (name && !hideDetails) return name;
  const who = name || visitor.signedIn ? 'Customer' : 'Guest';
  return `${who} ${shortId(visitor.id)}`;
}

/** The system asks for reduced motion: every animation a script starts is skipped then. */
export function reducedMotion(): boolean {
  try {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
  } catch {
    return false;
  }
}

/** "now", "12s", "4m", "3h". */
export function agoShort(time: number, now = Date.now()): string {
  const s = Math.max(0, Math.round((now - time) / 1000));
  if (!Number.isFinite(s) || s < 5) return 'now';
  if (s < 60) return `${s}s`;
  if (s < 3600) return `${Math.floor(s / 60)}m`;
  return `${Math.floor(s / 3600)}h`;
}

/** A rough duration in words: "about 20 minutes", "about 1.5 hours", "about 3 days". */
export function formatHours(hours: unknown): string {
  // Infinity is a number too, but "about Infinity days" helps nobody.
  if (typeof hours !== 'number' || !Number.isFinite(hours) || hours <= 0) return 'no time';
  if (hours < 1) {
    const m = Math.max(1, Math.round(hours * 60));
    return `about ${m} minute${m === 1 ? '' : 's'}`;
  }
  if (hours < 10) {
    const t = Math.round(hours * 2) / 2;
    return `about ${t} hour${t === 1 ? '' : 's'}`;
  }
  if (hours < 48) return `about ${Math.round(hours)} hours`;
  return `about ${Math.round(hours / 24)} days`;
}
