// One store's stamps: the balance, which earnings were paid, the newest earnings and the
// days the app was opened. Written at each change; the other window follows through the
// storage event, which the page forwards to `storageChanged`.
import { storeDay } from '../service/store-clock';
import { parseJson, writeStored, type KeyValueStorage } from '../settings/storage';
import { isStampKind, paidKey, stampRules, type StampKind } from './stamp-rules';
import { weekStartDay, weekStartOfDay } from './week-start';

export interface StampLogEntry {
  t: number;
  kind: StampKind;
  stamps: number;
  detail?: string;
}

export type StampListener = (entry?: StampLogEntry) => void;

interface LedgerRecord {
  balance: number;
  paid: Record<string, number>;
  log: StampLogEntry[];
  opened: string[];
}

export const stampLedgerPrefix = 'vantor.stamps.v1.';
/** The one store per installation that earned the first-store stamps. */
export const firstStoreMarkerKey = 'vantor.stamps.first.v1';

const logKept = 30;
const openedKept = 14;
const detailLength = 120;
const threeDaysNeeded = 3;
const dayKeyShape = /^\d{4}-\d{2}-\d{2}$/;

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const finiteOr = (v: unknown, fallback: number): number => (typeof v === 'number' && Number.isFinite(v) ? v : fallback);
const wholeStamps = (v: unknown): number => Math.max(0, Math.round(finiteOr(v, 0)));

/** Cuts by characters, never through the middle of one. */
function cutDetail(detail: unknown): string | undefined {
  if (typeof detail !== 'string' || detail === '') return undefined;
  const chars = Array.from(detail);
  return chars.length > detailLength ? chars.slice(0, detailLength).join('') : detail;
}

function readEntry(v: unknown): StampLogEntry | null {
  if (!isObject(v) || !isStampKind(v.kind)) return null;
  const entry: StampLogEntry = { t: finiteOr(v.t, 0), kind: v.kind, stamps: finiteOr(v.stamps, 0) };
  const detail = cutDetail(v.detail);
  if (detail !== undefined) entry.detail = detail;
  return entry;
}

/** Only day keys are kept: any other text would sort after every real day and crowd them out. */
function keptDays(days: Iterable<string>): string[] {
  return [...new Set(days)].filter((d) => dayKeyShape.test(d)).sort().slice(-openedKept);
}

function readRecord(v: Record<string, unknown>): LedgerRecord {
  const paid: Record<string, number> = {};
  if (isObject(v.paid)) for (const [key, t] of Object.entries(v.paid)) paid[key] = finiteOr(t, 0);
  const log = Array.isArray(v.log) ? v.log.map(readEntry).filter((e): e is StampLogEntry => e !== null).slice(0, logKept) : [];
  const opened = Array.isArray(v.opened) ? keptDays(v.opened.filter((d): d is string => typeof d === 'string')) : [];
  return { balance: wholeStamps(v.balance), paid, log, opened };
}

export class StampLedger {
  private record: LedgerRecord = { balance: 0, paid: {}, log: [], opened: [] };
  private readonly listeners = new Set<StampListener>();
  readonly key: string;

  constructor(
    readonly store: string,
    private readonly storage: KeyValueStorage | null,
    private readonly now: () => number = Date.now,
  ) {
    this.key = stampLedgerPrefix + store;
    this.reload();
  }

  balance(): number {
    return this.record.balance;
  }

  wasPaid(kind: StampKind, key: string): boolean {
    return Object.hasOwn(this.record.paid, paidKey(kind, key));
  }

  hasEarned(kind: StampKind): boolean {
    const prefix = `${kind}:`;
    return Object.keys(this.record.paid).some((k) => k.startsWith(prefix));
  }

  /** Pays the kind's stamps once per key; answers the stamps earned, 0 when paid before. */
  earn(kind: StampKind, key: string, detail?: string): number {
    if (!isStampKind(kind)) return 0;
    const paid = paidKey(kind, key);
    if (Object.hasOwn(this.record.paid, paid)) return 0;
    if (kind === 'first_store' && !this.claimFirstStore()) return 0;
    const stamps = stampRules[kind].stamps;
    const entry: StampLogEntry = { t: this.now(), kind, stamps };
    const cut = cutDetail(detail);
    if (cut !== undefined) entry.detail = cut;
    this.record.paid[paid] = entry.t;
    this.record.balance += stamps;
    this.record.log = [entry, ...this.record.log].slice(0, logKept);
    this.changed(entry);
    return stamps;
  }

  /** Takes n whole stamps when the balance holds them; anything else changes nothing. */
  spend(n: number): boolean {
    const amount = Math.round(finiteOr(n, 0));
    if (amount <= 0 || amount > this.record.balance) return false;
    this.record.balance -= amount;
    this.changed();
    return true;
  }

  recent(): StampLogEntry[] {
    return this.record.log.map((e) => ({ ...e }));
  }

  /** Notes today's store day as opened; the third day of a week earns that week's stamps. */
  openedToday(now: number): number {
    const today = storeDay(now);
    const noted = this.record.opened.includes(today);
    if (!noted) this.record.opened = keptDays([...this.record.opened, today]);
    const week = weekStartDay(now);
    const daysThisWeek = this.record.opened.filter((d) => weekStartOfDay(d) === week).length;
    const earned = daysThisWeek >= threeDaysNeeded ? this.earn('three_days', week) : 0;
    if (!noted && earned === 0) this.changed();
    return earned;
  }

  set(n: number): void {
    this.record.balance = wholeStamps(n);
    this.changed();
  }

  add(n: number): void {
    this.record.balance = Math.max(0, this.record.balance + Math.round(finiteOr(n, 0)));
    this.changed();
  }

  subscribe(listener: StampListener): () => void {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  }

  /** The other window wrote a storage key (null: it cleared the storage). */
  storageChanged(key: string | null): void {
    if (key !== null && key !== this.key) return;
    this.reload();
    this.tell();
  }

  /** A failed or unusable read keeps what is in memory. */
  private reload(): void {
    let text: string | null;
    try {
      text = this.storage ? this.storage.getItem(this.key) : null;
    } catch {
      return;
    }
    const value = parseJson(text);
    if (isObject(value)) this.record = readRecord(value);
  }

  /** Sets the installation's marker to this store; false when already set or unreadable. */
  private claimFirstStore(): boolean {
    if (!this.storage) return false;
    try {
      if (this.storage.getItem(firstStoreMarkerKey) !== null) return false;
      this.storage.setItem(firstStoreMarkerKey, this.store);
      return true;
    } catch {
      return false;
    }
  }

  private changed(entry?: StampLogEntry): void {
    writeStored(this.storage, this.key, JSON.stringify(this.record));
    this.tell(entry);
  }

  private tell(entry?: StampLogEntry): void {
    for (const listener of [...this.listeners]) listener(entry ? { ...entry } : undefined);
  }
}
