// The assistant: counts the trouble shoppers meet into findings per store day (in distinct
// shoppers), turns the ones enough shoppers hit into jobs, remembers fixes to check back on a
// week later, and keeps each day's figures for the morning report.
import { pageStorage, parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { isFindingKind, type DayFigures, type FindingKind, type ServiceFinding } from './daily-summary';
import type { ShopperEvent } from './events';
import { findingOf, type Finding } from './finding-texts';
import { storeDay } from './store-clock';

const keptDays = 14;
const keptFixes = 40;
export const followUpAfterMs = 604_800_000;

export interface SeenEntry {
  kind: FindingKind;
  subject: string;
  who: string[];
  first: number;
  last: number;
  pellax?: number;
}

export interface AssistantDay {
  visitors: number;
  carts: number;
  orders: number;
  revenue: number;
  seen: Record<string, SeenEntry>;
  dismissed: string[];
  fixed: string[];
  cleared: string[];
  pellaxOnly: boolean;
}

export interface FixRecord {
  id: string;
  kind: FindingKind;
  subject: string;
  at: number;
  before: number;
  told: boolean;
}

export interface Job {
  finding: Finding;
  done: boolean;
}

export interface DailyReport {
  day: string;
  visitors: number;
  carts: number;
  orders: number;
  revenue: number;
  top: Finding | null;
  watched: boolean;
}

export interface FollowUp {
  finding: Finding;
  before: number;
  since: number;
  fixedOn: string;
}

interface AssistantRecord {
  days: Record<string, AssistantDay>;
  reported: string | null;
  fixes: FixRecord[];
}

export interface PellaxSummary {
  findings: readonly ServiceFinding[];
  yesterday: (DayFigures & { day: string }) | null;
  today: DayFigures | null;
}

export interface AssistantDeps {
  storage?: KeyValueStorage | null;
  now?: () => number;
}

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');
const figureKeys = ['visitors', 'carts', 'orders', 'revenue'] as const;

function emptyDay(pellaxOnly = false): AssistantDay {
  return { visitors: 0, carts: 0, orders: 0, revenue: 0, seen: {}, dismissed: [], fixed: [], cleared: [], pellaxOnly };
}

/** An entry's count: the shoppers seen here, or the service's count when that is higher. */
export function entryCount(entry: SeenEntry): number {
  return Math.max(entry.who.length, entry.pellax ?? 0);
}

/** The subject a played event counts under for its kind, or null for kinds that find nothing. */
function subjectOf(event: ShopperEvent): string | null {
  switch (event.activity) {
    case 'no_results':
      return (text(event.query) || text(event.detail)).trim().toLowerCase();
    case 'not_found':
      return text(event.path) || text(event.detail);
    case 'sold_out':
      return text(event.product) || text(event.detail);
    case 'rage_click':
      return text(event.product) || text(event.collection) || text(event.detail) || 'a page';
    default:
      return null;
  }
}

/** A stored sighting, or null when it is not one of the four kinds or is not whole. */
function readSeenEntry(v: unknown): SeenEntry | null {
  if (!isObject(v) || !isFindingKind(v.kind) || typeof v.subject !== 'string') return null;
  const time = (n: unknown) => (typeof n === 'number' && Number.isFinite(n) ? n : 0);
  const entry: SeenEntry = {
    kind: v.kind, subject: v.subject, who: Array.isArray(v.who) ? v.who.filter((w): w is string => typeof w === 'string') : [],
    first: time(v.first), last: time(v.last),
  };
  if (typeof v.pellax === 'number' && Number.isFinite(v.pellax)) entry.pellax = v.pellax;
  return entry;
}

/** The stored days with only whole sightings of the four kinds: one bad entry must not stop the jobs. */
function readDays(days: Record<string, unknown>): Record<string, AssistantDay> {
  const out: Record<string, AssistantDay> = {};
  for (const [key, d] of Object.entries(days)) {
    if (!isObject(d)) continue;
    const seen: Record<string, SeenEntry> = {};
    if (isObject(d.seen)) {
      for (const [id, v] of Object.entries(d.seen)) {
        const entry = readSeenEntry(v);
        if (entry) seen[id] = entry;
      }
    }
    out[key] = { ...(d as unknown as AssistantDay), seen };
  }
  return out;
}

export class Assistant {
  private record: AssistantRecord = { days: {}, reported: null, fixes: [] };
  private dirty = false;
  private readonly storage: () => KeyValueStorage | null;
  private readonly now: () => number;
  private readonly key: string;

  constructor(
    handle: string,
    private readonly onChange: () => void = () => {},
    private readonly jobAfter?: () => number,
    deps: AssistantDeps = {},
  ) {
    this.key = `vantor.assistant.v1.${handle}`;
    this.storage = deps.storage === undefined ? pageStorage : () => deps.storage ?? null;
    this.now = deps.now ?? Date.now;
    const stored = parseJson(readStored(this.storage(), this.key));
    if (isObject(stored) && isObject(stored.days)) {
      this.record = {
        days: readDays(stored.days),
        reported: typeof stored.reported === 'string' ? stored.reported : null,
        fixes: Array.isArray(stored.fixes) ? (stored.fixes as FixRecord[]).filter((f) => isObject(f) && typeof f.id === 'string' && isFindingKind(f.kind)) : [],
      };
    }
  }

  /** Shoppers a finding needs before it shows: the setting, never below 2. */
  threshold(): number {
    const n = Math.round(this.jobAfter ? this.jobAfter() : 5);
    return Number.isFinite(n) && n >= 2 ? n : 2;
  }

  private todayKey(): string {
    return storeDay(this.now());
  }

  private day(key: string, pellaxOnly = false): AssistantDay {
    const days = this.record.days;
    if (!isObject(days[key])) days[key] = emptyDay(pellaxOnly);
    const d = days[key] as AssistantDay;
    for (const list of ['dismissed', 'fixed', 'cleared'] as const) if (!Array.isArray(d[list])) d[list] = [];
    if (!isObject(d.seen)) d.seen = {};
    return d;
  }

  private finding(id: string, entry: SeenEntry, count = entryCount(entry)): Finding {
    return findingOf(id, entry.kind, entry.subject, count, entry.first, entry.last);
  }

  /** Counts one played event. */
  note(event: ShopperEvent): void {
    const d = this.day(storeDay(event.t));
    d.pellaxOnly = false;
    this.dirty = true;
    if (event.activity === 'enter') d.visitors++;
    else if (event.activity === 'add_to_cart') d.carts++;
    else if (event.activity === 'order') {
      d.orders++;
      d.revenue += typeof event.amount === 'number' && Number.isFinite(event.amount) ? event.amount : 0;
    }
    const subject = subjectOf(event);
    if (subject === null) return;
    const kind = event.activity as FindingKind;
    const id = `${kind}:${subject}`;
    const entry = (d.seen[id] ??= { kind, subject, who: [], first: 0, last: 0 });
    // Events from several shoppers can arrive out of time order: keep the earliest and the latest.
    entry.first = entry.first ? Math.min(entry.first, event.t) : event.t;
    entry.last = Math.max(entry.last, event.t);
    if (entry.who.includes(event.visitor.id)) return;
    entry.who.push(event.visitor.id);
    if (entryCount(entry) >= this.threshold()) this.onChange();
  }

  private shownOf(d: AssistantDay): Finding[] {
    const limit = this.threshold();
    return Object.entries(d.seen)
      .filter(([id, e]) => entryCount(e) >= limit && !d.dismissed.includes(id) && !d.fixed.includes(id))
      .map(([id, e]) => this.finding(id, e))
      .map((f, i) => ({ f, i }))
      .sort((a, b) => b.f.count - a.f.count || a.i - b.i)
      .map((x) => x.f);
  }

  /** Today's findings at the threshold, not put away, most shoppers first. */
  findings(): Finding[] {
    const d = this.record.days[this.todayKey()];
    return d ? this.shownOf(this.day(this.todayKey())) : [];
  }

  dismiss(id: string): void {
    const d = this.day(this.todayKey());
    if (!d.dismissed.includes(id)) d.dismissed.push(id);
    this.save();
    this.onChange();
  }

  /** Marks a finding of today fixed, remembering how many shoppers had hit it so far. */
  fixed(id: string): void {
    const d = this.day(this.todayKey());
    const entry = d.seen[id];
    if (!entry) return;
    if (!d.fixed.includes(id)) d.fixed.push(id);
    const fixes = this.record.fixes.filter((f) => f.id !== id);
    fixes.push({ id, kind: entry.kind, subject: entry.subject, at: this.now(), before: this.countOver(id, () => true), told: false });
    this.record.fixes = fixes.slice(-keptFixes);
    this.save();
    this.onChange();
  }

  unfix(id: string): void {
    const d = this.day(this.todayKey());
    d.fixed = d.fixed.filter((x) => x !== id);
    this.record.fixes = this.record.fixes.filter((f) => f.id !== id);
    this.save();
    this.onChange();
  }

  clearDone(): void {
    const d = this.day(this.todayKey());
    for (const id of d.fixed) if (!d.cleared.includes(id)) d.cleared.push(id);
    this.save();
    this.onChange();
  }

  /** Open findings as jobs, then today's fixed ones still seen and not cleared. */
  jobs(): Job[] {
    const open = this.findings().map((finding) => ({ finding, done: false }));
    const d = this.record.days[this.todayKey()];
    if (!d) return open;
    const done = (d.fixed ?? [])
      .filter((id) => d.seen[id] && !(d.cleared ?? []).includes(id))
      .map((id) => ({ finding: this.finding(id, d.seen[id] as SeenEntry), done: true }));
    return [...open, ...done];
  }

  private report(key: string): DailyReport {
    const d = this.day(key);
    return {
      day: key, visitors: d.visitors, carts: d.carts, orders: d.orders, revenue: d.revenue,
      top: this.shownOf(d)[0] ?? null, watched: !d.pellaxOnly,
    };
  }

  today(): DailyReport {
    return this.report(this.todayKey());
  }

  /** The latest finished day's report, offered once; a day with nothing to say answers null. */
  takeReport(): DailyReport | null {
    const today = this.todayKey();
    const latest = Object.keys(this.record.days).filter((k) => k < today).sort().pop();
    if (!latest || latest === this.record.reported) return null;
    this.record.reported = latest;
    this.save();
    const report = this.report(latest);
    return report.visitors + report.orders > 0 ? report : null;
  }

  /** The first fix a week old or more not yet told about, once. */
  takeFollowUp(now: number): FollowUp | null {
    const fix = this.record.fixes.find((f) => !f.told && now - f.at >= followUpAfterMs);
    if (!fix) return null;
    fix.told = true;
    this.save();
    const fixedOn = storeDay(fix.at);
    const since = this.countOver(fix.id, (day) => day > fixedOn);
    return { finding: findingOf(fix.id, fix.kind, fix.subject, since), before: fix.before, since, fixedOn };
  }

  private countOver(id: string, keep: (day: string) => boolean): number {
    let n = 0;
    for (const [key, d] of Object.entries(this.record.days)) {
      const entry = isObject(d) && isObject(d.seen) ? d.seen[id] : undefined;
      if (entry && keep(key)) n += entryCount(entry);
    }
    return n;
  }

  private signature(): string {
    return this.findings().map((f) => `${f.id}=${f.count}`).join('\n');
  }

  /** Merges the service's daily summary into today and the day it describes. */
  fromPellax(summary: PellaxSummary): void {
    const before = this.signature();
    const todayKey = this.todayKey();
    const today = this.day(todayKey);
    for (const f of summary.findings) {
      const subject = f.kind === 'no_results' ? f.key.trim().toLowerCase() : f.kind === 'sold_out' ? (f.title ?? f.key) : f.key;
      if (!subject) continue;
      const id = `${f.kind}:${subject}`;
      const entry = (today.seen[id] ??= { kind: f.kind, subject, who: [], first: 0, last: 0 });
      entry.pellax = Math.max(entry.pellax ?? 0, f.visitors);
    }
    const raise = (d: AssistantDay, figures: DayFigures) => {
      for (const k of figureKeys) d[k] = Math.max(d[k], figures[k]);
    };
    if (summary.today) raise(today, summary.today);
    if (summary.yesterday && summary.yesterday.day < todayKey) raise(this.day(summary.yesterday.day, true), summary.yesterday);
    this.save();
    if (this.signature() !== before) this.onChange();
  }

  /** Writes when something was counted since the last write; the 5-second tick and page hide. */
  saveIfDirty(): void {
    if (this.dirty) this.save();
  }

  /** Writes now, keeping the 14 newest days. */
  save(): void {
    const days = this.record.days;
    const keys = Object.keys(days).sort();
    for (const old of keys.slice(0, Math.max(0, keys.length - keptDays))) delete days[old];
    this.dirty = false;
    writeStored(this.storage(), this.key, JSON.stringify(this.record));
  }
}
