// A store's credits as Pellax reports them in the `pellax/usage` member of a tool result's
// metadata. Pellax's count always wins over the page's own.
import type { Balance } from './account';

/** The usage that Pellax attaches to a tool result; every member may be missing or malformed. */
export interface UsageMeta {
  store?: unknown;
  limit?: unknown;
  used?: unknown;
  extra_left?: unknown;
  resets_on?: unknown;
  free_resets?: unknown;
  free_resets_expire?: unknown;
  settings_url?: unknown;
  charged_to?: unknown;
}

export const emptyBalance = (): Balance => ({
  allowance: 0,
  used: 0,
  extra: 0,
  resetsOn: 0,
  freeResets: -1,
  freeResetsExpire: null,
  known: false,
});

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

/** The `pellax/usage` object of a result's `_meta`, or null. */
export function usageMetaOf(meta: unknown): UsageMeta | null {
  if (!isObject(meta)) return null;
  const usage = meta['pellax/usage'];
  return isObject(usage) ? (usage as UsageMeta) : null;
}

/** Midnight UTC of the date in the first ten characters ("2026-04-01…"), or null. */
export function utcMidnightOf(value: unknown): number | null {
  if (typeof value !== 'string') return null;
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value.slice(0, 10));
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const t = Date.UTC(y, mo - 1, d);
  const back = new Date(t);
  // A day that does not exist (2026-02-30) would roll into the next month.
  return back.getUTCFullYear() === y && back.getUTCMonth() === mo - 1 && back.getUTCDate() === d ? t : null;
}

/** The balance the usage gives, or null unless it carries a finite limit and used count. */
export function balanceFromUsage(meta: unknown, previous: Balance | null = null): Balance | null {
  const usage = usageMetaOf(meta);
  if (!usage || !finite(usage.limit) || !finite(usage.used)) return null;
  return {
    allowance: usage.limit,
    used: usage.used,
    extra: finite(usage.extra_left) ? usage.extra_left : previous?.extra ?? 0,
    resetsOn: utcMidnightOf(usage.resets_on) ?? previous?.resetsOn ?? 0,
    freeResets: finite(usage.free_resets) ? usage.free_resets : previous?.freeResets ?? -1,
    freeResetsExpire: utcMidnightOf(usage.free_resets_expire) ?? previous?.freeResetsExpire ?? null,
    known: true,
  };
}
