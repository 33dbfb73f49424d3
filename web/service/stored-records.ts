// Reading a store and its balance back from local storage, where any value may have been
// left by an older page or edited by hand: a record that does not hold together reads as none.
import type { Balance, StoreRecord } from './account';

export const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);
const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const textOrNull = (v: unknown): string | null => (typeof v === 'string' ? v : null);

/** A stored store record whose handle passes `handleOk`, or null. */
export function readStoredStore(v: unknown, handleOk: (handle: string) => boolean): StoreRecord | null {
  if (!isPlainObject(v) || typeof v.handle !== 'string' || !handleOk(v.handle) || typeof v.name !== 'string') return null;
  return {
    handle: v.handle,
    name: v.name,
    domain: typeof v.domain === 'string' ? v.domain : '',
    logo: textOrNull(v.logo),
    color: textOrNull(v.color),
    timeZone: textOrNull(v.timeZone),
    currency: textOrNull(v.currency),
    tagline: textOrNull(v.tagline),
    type: typeof v.type === 'string' ? v.type : 'general',
    typeChosen: v.typeChosen === true,
  };
}

/** A stored balance with its three amounts, or null; missing dates and counts take their defaults. */
export function readStoredBalance(v: unknown): Balance | null {
  if (!isPlainObject(v) || !finite(v.allowance) || !finite(v.used) || !finite(v.extra)) return null;
  return {
    allowance: v.allowance,
    used: v.used,
    extra: v.extra,
    resetsOn: finite(v.resetsOn) ? v.resetsOn : 0,
    freeResets: finite(v.freeResets) ? v.freeResets : -1,
    freeResetsExpire: finite(v.freeResetsExpire) ? v.freeResetsExpire : null,
  };
}
