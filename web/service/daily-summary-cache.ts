// The kept daily summary: one in memory, one per store in local storage, when to ask the
// service again, and the small readers the shop things use.
import { pageStorage, parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { parseDailySummary, type DailySummary, type StockLevel } from './daily-summary';
import { pictureUrl } from './picture-url';
import { addDays } from './store-clock';
import type { TodayData } from './today-memory';

const cacheKey = (handle: string) => `vantor.daily.v1.${handle}`;
const sinceKey = (handle: string) => `vantor.since.v1.${handle}`;

/** A summary this old may be asked again when credits are plentiful. */
export const summaryRefreshMs = 4 * 3_600_000;
const plentifulAllowance = 210;
const promotionFreshMs = 10_800_000;

export interface KeptSummary {
  store: string;
  at: number;
  summary: DailySummary;
}

export interface SummaryBalance {
  allowance: number;
  used: number;
}

export interface SummaryCacheDeps {
  storage?: KeyValueStorage | null;
  now?: () => number;
}

/** The kept summary of the page; `dailySummaryCache` below is the page's one. */
export class DailySummaryCache {
  private kept: KeptSummary | null = null;
  private readonly storage: () => KeyValueStorage | null;
  private readonly now: () => number;

  constructor(deps: SummaryCacheDeps = {}) {
    this.storage = deps.storage === undefined ? pageStorage : () => deps.storage ?? null;
    this.now = deps.now ?? Date.now;
  }

  /** Reads a store's cached summary and checks it again; kept only with a numeric time. */
  load(handle: string): DailySummary | null {
    const stored = parseJson(readStored(this.storage(), cacheKey(handle)));
    if (typeof stored !== 'object' || stored === null) return null;
    const { at, summary } = stored as Record<string, unknown>;
    const checked = parseDailySummary(summary);
    if (typeof at !== 'number' || !Number.isFinite(at) || !checked) return null;
    this.kept = { store: handle, at, summary: checked };
    return checked;
  }

  /** Checks an answer; a good one is kept in memory and storage, fetched now. */
  save(handle: string, answer: unknown): DailySummary | null {
    const checked = parseDailySummary(answer);
    if (!checked) return null;
    this.kept = { store: handle, at: this.now(), summary: checked };
    writeStored(this.storage(), cacheKey(handle), JSON.stringify(this.kept));
    return checked;
  }

  get(): DailySummary | null {
    return this.kept?.summary ?? null;
  }

  keptAt(): number | null {
    return this.kept?.at ?? null;
  }

  /** Whether to ask the service again for today's store day. */
  due(today: string, balance: SummaryBalance | null, now: number): boolean {
    if (!this.kept) return true;
    if (this.kept.summary.date < dayBefore(today)) return true;
    return balance !== null && balance.allowance > plentifulAllowance && balance.used < balance.allowance / 2 && now - this.kept.at >= summaryRefreshMs;
  }

  newProducts(): Array<{ key: string; title: string; image: string }> {
    const out: Array<{ key: string; title: string; image: string }> = [];
    for (const p of this.get()?.new_products ?? []) {
      const image = pictureUrl(p.image);
      if (image && out.length < 3) out.push({ key: p.handle, title: p.title, image });
    }
    return out;
  }

  stockLevelOf(handle: string, soldOutToday: ReadonlySet<string>): StockLevel | null {
    if (soldOutToday.has(handle)) return 'empty';
    return this.get()?.stock.find((s) => s.handle === handle)?.level ?? null;
  }

  reviews(): { average: number; count: number; newest: { text: string; product: string } | null } | null {
    const r = this.get()?.reviews;
    if (!r) return null;
    const newest = r.newest_five_star ? { text: r.newest_five_star.text, product: r.newest_five_star.product_title } : null;
    return { average: r.average, count: r.count, newest };
  }

  /** When the store joined: the service's date at local noon, else the first time this page saw the store. */
  connectedSince(handle: string | null): number | null {
    if (!handle) return null;
    const given = this.get()?.connected_since;
    if (given) {
      const at = new Date(`${given.slice(0, 10)}T12:00:00`).getTime();
      if (Number.isFinite(at)) return at;
    }
    const storage = this.storage();
    if (!storage) return null;
    try {
      const stored = Number(storage.getItem(sinceKey(handle)));
      if (stored > 0) return stored;
      const now = this.now();
      storage.setItem(sinceKey(handle), String(now));
      return now;
    } catch {
      return null;
    }
  }

  /** Today's promotion seen within 3 h, else the summary's unless it has ended. */
  currentPromotion(today: Pick<TodayData, 'promo'>): string | null {
    if (today.promo) return today.promo;
    const promotion = this.get()?.promotion;
    if (!promotion) return null;
    const ends = promotion.ends_at === null ? NaN : Date.parse(promotion.ends_at);
    return Number.isFinite(ends) && ends < this.now() ? null : promotion.name;
  }
}

export function dayBefore(day: string): string {
  return addDays(day, -1);
}

/** Today's promotion name from the memory's record, when seen within 3 h of now. */
export function freshPromotion(promo: readonly [string, number] | undefined, now: number): string | null {
  return promo && now - promo[1] <= promotionFreshMs ? promo[0] : null;
}

export const dailySummaryCache = new DailySummaryCache();

export const loadDailySummary = (handle: string) => dailySummaryCache.load(handle);
export const saveDailySummary = (handle: string, answer: unknown) => dailySummaryCache.save(handle, answer);
export const dailySummary = () => dailySummaryCache.get();
export const dailySummaryDue = (today: string, balance: SummaryBalance | null, now: number) => dailySummaryCache.due(today, balance, now);
export const summaryNewProducts = () => dailySummaryCache.newProducts();
export const stockLevelOf = (handle: string, soldOutToday: ReadonlySet<string>) => dailySummaryCache.stockLevelOf(handle, soldOutToday);
export const reviewsOf = () => dailySummaryCache.reviews();
export const connectedSince = (handle: string | null) => dailySummaryCache.connectedSince(handle);
export const currentPromotion = (today: Pick<TodayData, 'promo'>) => dailySummaryCache.currentPromotion(today);
