// The checked answer of "get_daily_summary". The service's answer is outside data: every
// field is tested here, and an answer without a well-formed date is refused whole.

export interface DayFigures {
  visitors: number;
  carts: number;
  orders: number;
  revenue: number;
}

export interface SummaryTotals {
  orders_all_time: number | null;
  best_day: { date: string; orders: number } | null;
  best_day_window_days: number | null;
}

export interface WantedProduct {
  handle: string;
  title: string;
  image: string | null;
  score: number;
}

export type FindingKind = 'no_results' | 'not_found' | 'sold_out' | 'rage_click';

export const findingKinds: readonly FindingKind[] = ['no_results', 'not_found', 'sold_out', 'rage_click'];

export function isFindingKind(value: unknown): value is FindingKind {
  return typeof value === 'string' && (findingKinds as readonly string[]).includes(value);
}

export interface ServiceFinding {
  kind: FindingKind;
  key: string;
  visitors: number;
  title: string | null;
}

export interface NewProduct {
  handle: string;
  title: string;
  image: string | null;
  created_at: string;
}

export type StockLevel = 'full' | 'thin' | 'empty';

export interface StockEntry {
  handle: string;
  title: string;
  level: StockLevel;
}

export interface SummaryReviews {
  average: number;
  count: number;
  newest_five_star: { text: string; product_title: string } | null;
}

export interface DailySummary {
  store: string;
  /** The store day that `yesterday` describes. */
  date: string;
  generated_at: string;
  yesterday: DayFigures | null;
  today_so_far: DayFigures | null;
  totals: SummaryTotals | null;
  most_wanted: WantedProduct[];
  findings: ServiceFinding[];
  new_products: NewProduct[];
  stock: StockEntry[];
  reviews: SummaryReviews | null;
  connected_since: string | null;
  promotion: { name: string; ends_at: string | null } | null;
}

export const reviewTextLimit = 280;

type Obj = Record<string, unknown>;

const isObject = (v: unknown): v is Obj => typeof v === 'object' && v !== null && !Array.isArray(v);
const isText = (v: unknown): v is string => typeof v === 'string' && v.trim() !== '';
const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

const textOr = <T>(v: unknown, fallback: T): string | T => (isText(v) ? v : fallback);
const numberOr = <T>(v: unknown, fallback: T): number | T => (isNumber(v) ? v : fallback);

const dayForm = /^\d{4}-\d{2}-\d{2}$/;

function figures(v: unknown): DayFigures | null {
  if (!isObject(v)) return null;
  return {
    visitors: numberOr(v.visitors, 0),
    carts: numberOr(v.carts, 0),
    orders: numberOr(v.orders, 0),
    revenue: numberOr(v.revenue, 0),
  };
}

function totals(v: unknown): SummaryTotals | null {
  if (!isObject(v)) return null;
  const all = numberOr(v.orders_all_time, null);
  const best = isObject(v.best_day) && isText(v.best_day.date) && isNumber(v.best_day.orders)
    ? { date: v.best_day.date, orders: v.best_day.orders }
    : null;
  return {
    orders_all_time: all,
    // A best day above every order ever taken is a contradiction: the best day is the suspect part.
    best_day: best && all !== null && best.orders > all ? null : best,
    best_day_window_days: numberOr(v.best_day_window_days, null),
  };
}

/** The elements that pass `read`, in the answer's order, the first `limit` of them. */
function listOf<T>(v: unknown, limit: number, read: (entry: Obj) => T | null): T[] {
  if (!Array.isArray(v)) return [];
  const out: T[] = [];
  for (const entry of v) {
    if (out.length >= limit) break;
    if (!isObject(entry)) continue;
    const item = read(entry);
    if (item !== null) out.push(item);
  }
  return out;
}

function reviews(v: unknown): SummaryReviews | null {
  if (!isObject(v) || !isNumber(v.average) || !isNumber(v.count)) return null;
  const newest = isObject(v.newest_five_star) && isText(v.newest_five_star.text)
    ? { text: Array.from(v.newest_five_star.text).slice(0, reviewTextLimit).join(''), product_title: textOr(v.newest_five_star.product_title, '') }
    : null;
  return { average: v.average, count: v.count, newest_five_star: newest };
}

/** The checked summary, or null when the answer is refused. */
export function parseDailySummary(answer: unknown): DailySummary | null {
  if (!isObject(answer) || typeof answer.date !== 'string' || !dayForm.test(answer.date)) return null;
  return {
    store: textOr(answer.store, ''),
    date: answer.date,
    generated_at: textOr(answer.generated_at, ''),
    yesterday: figures(answer.yesterday),
    today_so_far: figures(answer.today_so_far),
    totals: totals(answer.totals),
    most_wanted: listOf(answer.most_wanted, 9, (e) =>
      isText(e.handle) && isText(e.title) ? { handle: e.handle, title: e.title, image: textOr(e.image, null), score: numberOr(e.score, 0) } : null),
    findings: listOf(answer.findings, 10, (e) =>
      isFindingKind(e.kind) && isText(e.key) && isNumber(e.visitors) ? { kind: e.kind, key: e.key, visitors: e.visitors, title: textOr(e.title, null) } : null),
    new_products: listOf(answer.new_products, 3, (e) =>
      isText(e.handle) && isText(e.title) ? { handle: e.handle, title: e.title, image: textOr(e.image, null), created_at: textOr(e.created_at, '') } : null),
    stock: listOf(answer.stock, 10, (e) =>
      isText(e.handle) && (e.level === 'full' || e.level === 'thin' || e.level === 'empty')
        ? { handle: e.handle, title: textOr(e.title, e.handle), level: e.level }
        : null),
    reviews: reviews(answer.reviews),
    connected_since: textOr(answer.connected_since, null),
    promotion: isObject(answer.promotion) && isText(answer.promotion.name)
      ? { name: answer.promotion.name, ends_at: textOr(answer.promotion.ends_at, null) }
      : null,
  };
}
