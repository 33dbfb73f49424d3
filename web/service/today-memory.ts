// The page's own memory of the store day: what the shop has played, counted per store day
// and kept for 42 days, with the records the boards show. `data` is the snapshot every live
// thing reads. Search words, product keys and zones come from outside, so every map keyed by
// them has no prototype ("__proto__" or "constructor" are words like any other).
import { pageStorage, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { bareMap, parseBare } from './outside-data';
import { freshPromotion } from './daily-summary-cache';
import type { ShopperEvent } from './events';
import { addDays, storeDay, storeHour, weekdayOf } from './store-clock';
import { placeOf } from './visitor-places';

export const keptDays = 42;
const sep = '\u0001';
const pairCap = 20_000;
const searchCap = 220;
const searchKeep = 200;
const productCap = 90;
const productKeep = 80;
const sweepEveryMs = 10_000;
const silentMs = 180_000;
const flushDelayMs = 2_000;
const freshMs = 90_000;
const recentMs = 1_209_600_000;

export const productWeights: Readonly<Record<string, number>> = {
  product_click: 1, product_view: 1, video: 1, option: 1, wishlist: 2, add_to_cart: 3, order: 5,
};

const weekdayShort = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** One store day as saved; the maps after `o` are kept for the day opened last only. */
export interface SavedDay {
  v: number;
  h: number[];
  a: number;
  r?: number;
  z?: Record<string, number>;
  o?: number;
  /** lower-cased words → [distinct shoppers, 1 when the latest found nothing, words as typed] */
  q?: Record<string, [number, number, string]>;
  /** product key → [distinct shoppers asking, title, picture] */
  s?: Record<string, [number, string, string | null]>;
  /** product key → [score, title, picture] */
  p?: Record<string, [number, string, string | null]>;
  promo?: [string, number];
}

export interface SavedMemory {
  days: Record<string, SavedDay>;
  best: { once?: [string, number]; day?: [string, number]; hour?: [string, number, number] };
}

export interface TodayData {
  today: string;
  visits: number;
  lastWeek: { n: number; day: string } | null;
  asked: Array<{ words: string; n: number; none: boolean }>;
  abandoned: number;
  best: { day: [string, number] | null; hour: [string, number, number] | null; once: [string, number] | null };
  fresh: { day: boolean; hour: boolean; once: boolean };
  orders: number;
  returning: number;
  recordDay: boolean;
  hours: number[];
  days: Array<{ day: string; v: number; o: number }>;
  monthOrders: number;
  zones: Array<{ zone: string; n: number }>;
  here: Array<[number, number]>;
  present: number;
  lastSeen: number;
  lastOrder: number;
  soldOut: Array<{ key: string; title: string; image: string | null; n: number }>;
  top: Array<{ key: string; title: string; image: string | null; score: number }>;
  promo: string | null;
  busiestToday: { hour: number; n: number } | null;
}

export interface TodayMemoryDeps {
  storage?: KeyValueStorage | null;
  now?: () => number;
  /** Monotonic milliseconds, for how fresh a record is. */
  monotonic?: () => number;
  setTimer?: (fn: () => void, ms: number) => unknown;
  clearTimer?: (id: unknown) => void;
}

type Freshness = { day: number | null; hour: number | null; once: number | null };

const emptySaved = (): SavedMemory => ({ days: bareMap(), best: {} });
const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (v: unknown): string => (typeof v === 'string' ? v.trim() : '');

/** The stored record, its maps without prototypes; unreadable text reads as none. */
function readMemory(text: string | null): unknown {
  if (text === null) return null;
  try {
    return parseBare(text);
  } catch {
    return null;
  }
}

/** Entries by count, highest first; equal counts keep the order they were made in. */
function byCount<T>(entries: Array<[string, T]>, count: (value: T) => number): Array<[string, T]> {
  return entries.map((e, i) => ({ e, i })).sort((x, y) => count(y.e[1]) - count(x.e[1]) || x.i - y.i).map((x) => x.e);
}

/** Drops the lowest entries down to `keep` once the map passes `cap`; the earliest made go first on ties. */
function capMap<T>(map: Record<string, T>, cap: number, keep: number, count: (value: T) => number): void {
  const entries = Object.entries(map);
  if (entries.length <= cap) return;
  const dropped = entries.map((e, i) => ({ e, i })).sort((x, y) => count(x.e[1]) - count(y.e[1]) || x.i - y.i).slice(0, entries.length - keep);
  for (const { e } of dropped) delete map[e[0]];
}

export class TodayMemory {
  key = '';
  saved: SavedMemory = emptySaved();
  present = new Map<string, number>();
  where = new Map<string, [number, number]>();
  asked = new Set<string>();
  askedOn = '';
  carts = new Set<string>();
  searched = new Set<string>();
  searchedOn = '';
  lastOrder = 0;
  last = 0;
  pruned = 0;
  version = 0;
  private timer: unknown = null;
  private freshAt: Freshness = { day: null, hour: null, once: null };
  private readonly storage: () => KeyValueStorage | null;
  private readonly now: () => number;
  private readonly monotonic: () => number;
  private readonly setTimer: (fn: () => void, ms: number) => unknown;
  private readonly clearTimer: (id: unknown) => void;

  constructor(deps: TodayMemoryDeps = {}) {
    this.storage = deps.storage === undefined ? pageStorage : () => deps.storage ?? null;
    this.now = deps.now ?? Date.now;
    this.monotonic = deps.monotonic ?? (() => performance.now());
    this.setTimer = deps.setTimer ?? ((fn, ms) => setTimeout(fn, ms));
    this.clearTimer = deps.clearTimer ?? ((id) => clearTimeout(id as ReturnType<typeof setTimeout>));
  }

  /** Switches to a store's memory; an empty key turns recording off. */
  setStore(storeKey: string): void {
    const key = storeKey ? `vantor.live.v1.${storeKey}` : '';
    if (key === this.key) return;
    this.flush();
    this.key = key;
    this.saved = emptySaved();
    this.present.clear();
    this.where.clear();
    this.asked.clear();
    this.askedOn = '';
    this.carts.clear();
    this.searched.clear();
    this.searchedOn = '';
    this.lastOrder = 0;
    this.version++;
    if (!key) return;
    const stored = readMemory(readStored(this.storage(), key));
    if (isObject(stored) && isObject(stored.days)) {
      this.saved = { days: stored.days as SavedMemory['days'], best: isObject(stored.best) ? (stored.best as SavedMemory['best']) : {} };
    }
    this.version++;
  }

  /** Raises the version so the things redraw. */
  touch(): void {
    this.version++;
  }

  /** Writes the saved part now, when it holds a change not yet written. */
  flush(): void {
    if (this.timer === null) return;
    this.clearTimer(this.timer);
    this.timer = null;
    if (this.key) writeStored(this.storage(), this.key, JSON.stringify(this.saved));
  }

  /**
   * Whether the day is before the day opened last: an event stamped before the store's midnight
   * that arrives after it. A kept day ahead of the clock (a clock set back) does not count.
   */
  private isLate(day: string, t: number): boolean {
    const newest = Object.keys(this.saved.days).sort().pop();
    return newest !== undefined && day < newest && newest <= storeDay(Math.max(this.now(), this.last, t));
  }

  /** A day's record, made when not kept yet; only the 42 newest days are kept. */
  private dayRecord(day: string): SavedDay {
    const days = this.saved.days;
    days[day] ??= { v: 0, h: new Array<number>(24).fill(0), a: 0 };
    const keys = Object.keys(days).sort();
    for (const old of keys.slice(0, Math.max(0, keys.length - keptDays))) delete days[old];
    return days[day] ?? { v: 0, h: new Array<number>(24).fill(0), a: 0 };
  }

  /** Opens a day record, keeps the 42 newest days, and strips the day maps of every other day. */
  private openDay(day: string): SavedDay {
    const days = this.saved.days;
    this.dayRecord(day);
    for (const other of Object.keys(days)) {
      if (other === day) continue;
      const rec = days[other] as SavedDay;
      delete rec.q;
      delete rec.s;
      delete rec.p;
      delete rec.promo;
    }
    return days[day] as SavedDay;
  }

  /** Counts one event the shop took in; answers whether it was an order. */
  note(event: ShopperEvent): boolean {
    if (!this.key) return false;
    const t = event.t;
    const visitorId = event.visitor.id;
    let changed = false;
    this.last = Math.max(this.last, t);
    const day = storeDay(t);
    const known = day in this.saved.days;
    // An event of an earlier day counts its figures there; it never opens that day again,
    // which would empty the current day's searches, asked products and scores.
    const late = this.isLate(day, t);
    const rec = late ? this.dayRecord(day) : this.openDay(day);
    if (!known) changed = true;
    // The per-visitor pair sets only matter for the day being counted: a new day starts them
    // empty, so they never fill up and stop counting on a page left open for weeks.
    if (!late && this.askedOn !== day) {
      this.asked.clear();
      this.askedOn = day;
    }
    if (!late && this.searchedOn !== day) {
      this.searched.clear();
      this.searchedOn = day;
    }

    if (event.activity === 'leave') {
      changed = this.present.delete(visitorId) || changed;
      this.where.delete(visitorId);
    } else {
      if (!this.present.has(visitorId)) changed = true;
      this.present.set(visitorId, t);
      if (!this.where.has(visitorId)) {
        const place = placeOf(event.visitor);
        if (place) this.where.set(visitorId, [place[0], place[1]]);
      }
    }

    if (t - this.pruned > sweepEveryMs) {
      this.pruned = t;
      for (const [id, seen] of this.present) {
        if (t - seen > silentMs) {
          this.present.delete(id);
          this.where.delete(id);
          changed = true;
        }
      }
    }

    const weight = Object.hasOwn(productWeights, event.activity) ? productWeights[event.activity] : undefined;
    const productKey = text(event.handle) || text(event.product);
    if (weight && productKey && !late) {
      rec.p ??= bareMap();
      const entry = rec.p[productKey] ?? [0, '', null];
      rec.p[productKey] = [entry[0] + weight, text(event.product) || entry[1] || productKey, text(event.image) || entry[2]];
      capMap(rec.p, productCap, productKeep, (v) => v[0]);
      changed = true;
    }

    const best = this.saved.best;
    if (this.present.size > (best.once?.[1] ?? 0)) {
      if (best.once && best.once[0] !== day) this.freshAt.once = this.monotonic();
      best.once = [day, this.present.size];
      changed = true;
    }

    changed = this.countKind(event, day, rec, late) || changed;

    if (changed) {
      this.version++;
      this.timer ??= this.setTimer(() => this.flush(), flushDelayMs);
    }
    return event.activity === 'order';
  }

  /** Counts the event by its kind; a late event's day keeps no searches, asked products or promotion. */
  private countKind(event: ShopperEvent, day: string, rec: SavedDay, late: boolean): boolean {
    const t = event.t;
    const visitorId = event.visitor.id;
    const best = this.saved.best;
    switch (event.activity) {
      case 'enter': {
        rec.v++;
        if (event.visitor.returning) rec.r = (rec.r ?? 0) + 1;
        const zone = placeOf(event.visitor)?.[2];
        if (zone) {
          rec.z ??= bareMap();
          rec.z[zone] = (rec.z[zone] ?? 0) + 1;
        }
        const hour = storeHour(t);
        rec.h[hour] = (rec.h[hour] ?? 0) + 1;
        if (rec.v > (best.day?.[1] ?? 0)) {
          if (best.day && best.day[0] !== day) this.freshAt.day = this.monotonic();
          best.day = [day, rec.v];
        }
        const inHour = rec.h[hour] ?? 0;
        if (inHour > (best.hour?.[2] ?? 0)) {
          if (best.hour && (best.hour[0] !== day || best.hour[1] !== hour)) this.freshAt.hour = this.monotonic();
          best.hour = [day, hour, inHour];
        }
        return true;
      }
      case 'search':
      case 'instant_search':
      case 'no_results': {
        if (late) return false;
        const words = (text(event.query) || text(event.detail)).replace(/\s+/g, ' ');
        if (!words) return false;
        const lower = words.toLowerCase();
        rec.q ??= bareMap();
        const entry = rec.q[lower] ?? [0, 0, words];
        const pair = `${visitorId}${sep}${lower}`;
        let n = entry[0];
        if (!this.searched.has(pair)) {
          n++;
          if (this.searched.size < pairCap) this.searched.add(pair);
        }
        const none = event.activity === 'no_results' || event.results === 0 ? 1 : 0;
        rec.q[lower] = [n, none, words];
        capMap(rec.q, searchCap, searchKeep, (v) => v[0]);
        return true;
      }
      case 'add_to_cart':
        this.carts.add(visitorId);
        return false;
      case 'order':
        this.carts.delete(visitorId);
        rec.o = (rec.o ?? 0) + 1;
        this.lastOrder = t;
        return true;
      case 'sold_out':
      case 'back_in_stock': {
        if (late) return false;
        const key = text(event.handle) || text(event.product) || text(event.detail);
        if (!key) return false;
        rec.s ??= bareMap();
        const entry = rec.s[key] ?? [0, key, null];
        const triple = `${day}${sep}${visitorId}${sep}${key}`;
        let n = entry[0];
        if (!this.asked.has(triple)) {
          n++;
          if (this.asked.size < pairCap) this.asked.add(triple);
        }
        rec.s[key] = [n, text(event.product) || text(event.detail) || key, text(event.image) || entry[2]];
        return true;
      }
      case 'promotion': {
        if (late) return false;
        const detail = text(event.detail);
        if (!detail) return false;
        rec.promo = [detail, t];
        return true;
      }
      case 'leave':
        if (!this.carts.delete(visitorId)) return false;
        rec.a++;
        return true;
      default:
        return false;
    }
  }

  /** The snapshot the live things read, at the later of the clock and the latest event. */
  data(): TodayData {
    const now = Math.max(this.now(), this.last);
    const today = storeDay(now);
    const days = this.saved.days;
    const rec: SavedDay | undefined = days[today];
    const keys = Object.keys(days).sort();
    const mono = this.monotonic();
    const isFresh = (at: number | null) => at !== null && mono - at < freshMs;

    const weekAgo = addDays(today, -7);
    const weekRec = days[weekAgo];
    const hourNow = storeHour(now);
    const lastWeek = weekRec
      ? { n: weekRec.h.slice(0, hourNow + 1).reduce((s, x) => s + (Number(x) || 0), 0), day: weekdayShort[weekdayOf(weekAgo)] ?? '' }
      : null;

    const asked = Object.entries(rec?.q ?? {})
      .sort((x, y) => y[1][0] - x[1][0] || (x[0] < y[0] ? -1 : x[0] > y[0] ? 1 : 0))
      .slice(0, 3)
      .map(([, v]) => ({ words: v[2], n: v[0], none: v[1] === 1 }));

    const recentFrom = storeDay(now - recentMs);
    const recent = keys.filter((k) => k >= recentFrom && k <= today);
    const hours = new Array<number>(24).fill(0);
    const zoneCounts = bareMap<number>();
    for (const k of recent) {
      const d = days[k] as SavedDay;
      d.h.forEach((n, i) => (hours[i] = (hours[i] ?? 0) + (Number(n) || 0)));
      for (const [zone, n] of Object.entries(d.z ?? {})) zoneCounts[zone] = (zoneCounts[zone] ?? 0) + n;
    }

    const orders = rec?.o ?? 0;
    const earlier = keys.filter((k) => k < today);
    const recordDay = orders > 0 && earlier.length > 0 && earlier.every((k) => orders > ((days[k] as SavedDay).o ?? 0));
    const month = today.slice(0, 7);

    let busiestToday: TodayData['busiestToday'] = null;
    rec?.h.forEach((n, hour) => {
      if (n > 0 && (!busiestToday || n > busiestToday.n)) busiestToday = { hour, n };
    });

    const best = this.saved.best;
    return {
      today,
      visits: rec?.v ?? 0,
      lastWeek,
      asked,
      abandoned: rec?.a ?? 0,
      best: { day: best.day ?? null, hour: best.hour ?? null, once: best.once ?? null },
      fresh: { day: isFresh(this.freshAt.day), hour: isFresh(this.freshAt.hour), once: isFresh(this.freshAt.once) },
      orders,
      returning: rec?.r ?? 0,
      recordDay,
      hours,
      days: keys.map((day) => ({ day, v: (days[day] as SavedDay).v, o: (days[day] as SavedDay).o ?? 0 })),
      monthOrders: keys.filter((k) => k.startsWith(month)).reduce((s, k) => s + ((days[k] as SavedDay).o ?? 0), 0),
      zones: byCount(Object.entries(zoneCounts), (n) => n).slice(0, 3).map(([zone, n]) => ({ zone, n })),
      here: [...this.where.keys()].filter((id) => this.present.has(id)).map((id) => this.where.get(id) as [number, number]),
      present: this.present.size,
      lastSeen: this.last,
      lastOrder: this.lastOrder,
      soldOut: byCount(Object.entries(rec?.s ?? {}), (v) => v[0]).slice(0, 6).map(([key, v]) => ({ key, title: v[1], image: v[2], n: v[0] })),
      top: byCount(Object.entries(rec?.p ?? {}), (v) => v[0]).slice(0, 10).map(([key, v]) => ({ key, title: v[1], image: v[2], score: v[0] })),
      promo: freshPromotion(rec?.promo, now),
      busiestToday,
    };
  }
}

/** The page's one memory of the store day. */
export const todayMemory = new TodayMemory();
