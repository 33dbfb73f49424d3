// The one store clock of the page: every per-day record is keyed by the store's own
// calendar day (YYYY-MM-DD) in its time zone, or the computer's zone when that is unknown.

export interface StoreClockParts {
  y: number;
  /** 1..12 */
  m: number;
  /** 1..31 */
  d: number;
  /** 0..23 */
  h: number;
  min: number;
  /** 0 (Sunday) .. 6, or -1 when the platform gave an unknown name */
  wd: number;
}

const weekdayNames = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

let zoneInForce: string | null = null;
let formatter: Intl.DateTimeFormat | null = null;

function buildFormatter(zone: string | null): Intl.DateTimeFormat {
  return new Intl.DateTimeFormat('en-GB', {
    year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit',
    hourCycle: 'h23', weekday: 'short', ...(zone ? { timeZone: zone } : {}),
  });
}

function clockFormatter(): Intl.DateTimeFormat {
  formatter ??= buildFormatter(zoneInForce);
  return formatter;
}

/** Selects the store's zone; a missing, empty or refused name means the computer's zone. */
export function setStoreTimeZone(zone?: string | null): void {
  let chosen: string | null = null;
  let built: Intl.DateTimeFormat | null = null;
  if (typeof zone === 'string' && zone !== '') {
    try {
      built = buildFormatter(zone);
      chosen = zone;
    } catch {
      chosen = null;
      built = null;
    }
  }
  if (chosen === zoneInForce && formatter) return;
  zoneInForce = chosen;
  formatter = built ?? buildFormatter(null);
}

export function storeTimeZone(): string | null {
  return zoneInForce;
}

// NaN and the infinities would make the formatter throw, so they count as 0 like any non-number.
function instantOf(at: unknown): number {
  return typeof at === 'number' && Number.isFinite(at) ? at : 0;
}

export function storeClock(at: unknown = Date.now()): StoreClockParts {
  const parts: Record<string, string> = {};
  for (const p of clockFormatter().formatToParts(instantOf(at))) parts[p.type] = p.value;
  const num = (name: string) => Number(parts[name] ?? '') || 0;
  return {
    y: num('year'),
    m: num('month'),
    d: num('day'),
    h: num('hour') % 24,
    min: num('minute'),
    wd: weekdayNames.indexOf(parts.weekday ?? ''),
  };
}

const two = (n: number) => String(n).padStart(2, '0');

function dayKey(y: number, m: number, d: number): string {
  return `${String(y).padStart(4, '0')}-${two(m)}-${two(d)}`;
}

export function storeDay(at: unknown = Date.now()): string {
  const c = storeClock(at);
  return dayKey(c.y, c.m, c.d);
}

export function storeHour(at: unknown = Date.now()): number {
  return storeClock(at).h;
}

/** The hour now as a fraction: hour + minute / 60. */
export function storeHourNow(): number {
  const c = storeClock(Date.now());
  return c.h + c.min / 60;
}

/** "HH:MM" in the store's zone. */
export function storeTimeText(at: unknown = Date.now()): string {
  const c = storeClock(at);
  return `${two(c.h)}:${two(c.min)}`;
}

/** The platform's localised date in the store's zone with the caller's options. */
export function storeDateText(at: unknown = Date.now(), options: Intl.DateTimeFormatOptions = {}, locale = 'en-US'): string {
  const zone = zoneInForce ? { timeZone: zoneInForce } : {};
  return new Date(instantOf(at)).toLocaleDateString(locale, { ...options, ...zone });
}

/** The platform's localised hour and minute in the computer's locale and the store's zone. */
export function storeTimeShort(at: unknown = Date.now()): string {
  const zone = zoneInForce ? { timeZone: zoneInForce } : {};
  return new Date(instantOf(at)).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit', ...zone });
}

function parseDayKey(key: string): [number, number, number] | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(key);
  if (!m) return null;
  return [Number(m[1]), Number(m[2]), Number(m[3])];
}

/** The day key n days after (negative: before), by plain calendar arithmetic. */
export function addDays(key: string, n: number): string {
  const parts = parseDayKey(key);
  if (!parts) return key;
  const date = new Date(Date.UTC(parts[0], parts[1] - 1, parts[2] + Math.trunc(n)));
  return dayKey(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
}

/** Weekday 0 (Sunday) .. 6 of a day key by the plain calendar; -1 for a text that is no day key. */
export function weekdayOf(key: string): number {
  const parts = parseDayKey(key);
  if (!parts) return -1;
  return new Date(Date.UTC(parts[0], parts[1] - 1, parts[2])).getUTCDay();
}
