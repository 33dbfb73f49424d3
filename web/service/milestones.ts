// A store's milestones: the orders it has had, the orders the page saw each day and the best
// day known, turned into trophies.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { storeDay } from './store-clock';

export interface Trophy {
  id: 'first_order' | 'record_day' | 'orders_100';
  label: string;
}

export interface RecordDay {
  day: string;
  orders: number;
  /** The service's window in days (0: none given); absent when the page found the record itself. */
  window?: number;
}

export interface MilestoneRecord {
  total: number;
  days: Record<string, number>;
  record: RecordDay | null;
}

export interface OrderMilestone {
  day: string;
  firstToday: boolean;
  record: boolean;
}

/** The `totals` block of a daily summary, as far as milestones read it. */
export interface SummaryTotals {
  orders_all_time?: unknown;
  best_day?: unknown;
  best_day_window_days?: unknown;
}

export const milestonesPrefix = 'vantor.milestones.v1.';
const keptDays = 60;

const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const isCount = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v) && v >= 0;

function readRecord(value: unknown): MilestoneRecord {
  const record: MilestoneRecord = { total: 0, days: {}, record: null };
  if (!isPlainObject(value)) return record;
  if (isCount(value.total)) record.total = Math.floor(value.total);
  if (isPlainObject(value.days)) {
    for (const [day, n] of Object.entries(value.days)) if (isCount(n)) record.days[day] = Math.floor(n);
  }
  const best = value.record;
  if (isPlainObject(best) && typeof best.day === 'string' && isCount(best.orders) && best.orders > 0) {
    record.record = { day: best.day, orders: best.orders };
    if (isCount(best.window)) record.record.window = best.window;
  }
  return record;
}

/** The trophies a record has earned, in their fixed order. */
export function trophiesOf(record: MilestoneRecord): Trophy[] {
  const list: Trophy[] = [];
  if (record.total >= 1) list.push({ id: 'first_order', label: 'First order' });
  const best = record.record;
  if (best) {
    const label = best.window === undefined ? `Record: ${best.orders} in a day`
      : best.window > 0 ? `Best in ${best.window} days: ${best.orders}` : `Best day: ${best.orders}`;
    list.push({ id: 'record_day', label });
  }
  if (record.total >= 100) list.push({ id: 'orders_100', label: '100 orders' });
  return list;
}

const sameTrophies = (a: Trophy[], b: Trophy[]) => a.length === b.length && a.every((t, i) => t.id === b[i]!.id && t.label === b[i]!.label);

export interface MilestonesOptions {
  storage: KeyValueStorage | null;
  now?: () => number;
}

export class Milestones {
  private readonly data: MilestoneRecord;
  private readonly key: string;
  private readonly storage: KeyValueStorage | null;
  private readonly clock: () => number;

  constructor(store: string, private readonly onChange: (trophies: Trophy[]) => void, options: MilestonesOptions) {
    this.storage = options.storage;
    this.clock = options.now ?? Date.now;
    this.key = milestonesPrefix + store;
    this.data = readRecord(parseJson(readStored(this.storage, this.key)));
  }

  get record(): Readonly<MilestoneRecord> {
    return this.data;
  }

  earned(): Trophy[] {
    return trophiesOf(this.data);
  }

  /** One order reached the shop. The first day the page ever counts cannot be a record day. */
  order(): OrderMilestone {
    const before = this.earned();
    const day = storeDay(this.clock());
    this.data.total += 1;
    const today = (this.data.days[day] ?? 0) + 1;
    this.data.days[day] = today;
    const best = Object.entries(this.data.days).reduce((most, [d, n]) => (d === day ? most : Math.max(most, n)), 0);
    const record = best > 0 && today > best && today > (this.data.record?.orders ?? 0);
    if (record) this.data.record = { day, orders: today };
    this.save();
    this.tell(before);
    return { day, firstToday: today === 1, record };
  }

  /** What the service knows: the all-time count and its best day (a tie replaces the page's own). */
  fromPellax(totals: SummaryTotals | null | undefined): void {
    if (!isPlainObject(totals)) return;
    const before = this.earned();
    if (isCount(totals.orders_all_time)) this.data.total = Math.max(this.data.total, Math.floor(totals.orders_all_time));
    const best = totals.best_day;
    if (isPlainObject(best) && typeof best.date === 'string' && isCount(best.orders) && best.orders > 0 && best.orders >= (this.data.record?.orders ?? 0)) {
      const window = isCount(totals.best_day_window_days) ? totals.best_day_window_days : 0;
      this.data.record = { day: best.date, orders: best.orders, window };
    }
    this.save();
    this.tell(before);
  }

  private tell(before: Trophy[]): void {
    const after = this.earned();
    if (!sameTrophies(before, after)) this.onChange(after);
  }

  private save(): void {
    const days = Object.keys(this.data.days).sort();
    for (const old of days.slice(0, Math.max(0, days.length - keptDays))) delete this.data.days[old];
    writeStored(this.storage, this.key, JSON.stringify(this.data));
  }
}
