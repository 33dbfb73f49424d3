// Local usage counters: counted and kept in local storage, never sent anywhere.
import { parseJson, readStored, writeStored, type KeyValueStorage } from './storage';

export const usageKey = 'vantor.usage.v1';
export const usageQueueLimit = 200;

export interface UsageEntry {
  e: string;
  /** UTC calendar day, YYYY-MM-DD. */
  d: string;
  n: number;
}

export interface UsageRecord {
  install: string;
  queue: UsageEntry[];
}

export interface UsageDeps {
  storage: KeyValueStorage | null;
  now: () => number;
  newId: () => string;
  /** Read at the moment of counting: nothing counts while it is off. */
  sharing: () => boolean;
}

/** Events counted at most once a UTC day. */
const oncePerDay = new Set(['open', 'first_open']);

function isEntry(value: unknown): value is UsageEntry {
  if (typeof value !== 'object' || value === null) return false;
  const v = value as Record<string, unknown>;
  return typeof v.e === 'string' && typeof v.d === 'string' && typeof v.n === 'number' && Number.isFinite(v.n);
}

function readRecord(storage: KeyValueStorage | null): UsageRecord {
  const raw = parseJson(readStored(storage, usageKey));
  if (typeof raw === 'object' && raw !== null && !Array.isArray(raw)) {
    const r = raw as Record<string, unknown>;
    if (typeof r.install === 'string' && Array.isArray(r.queue)) {
      // Malformed entries would break counting later; they are dropped rather than trusted.
      return { install: r.install, queue: r.queue.filter(isEntry).map((x) => ({ e: x.e, d: x.d, n: x.n })) };
    }
  }
  return { install: '', queue: [] };
}

export class UsageCounter {
  private readonly record: UsageRecord;
  /** True when this page load made the installation id. */
  readonly createdInstall: boolean;

  constructor(private readonly deps: UsageDeps) {
    this.record = readRecord(deps.storage);
    this.createdInstall = this.record.install === '';
    if (this.createdInstall) {
      this.record.install = deps.newId();
      // Kept at once: with sharing off nothing else is written, and a new id on every start
      // would count one installation as many once sharing is turned on.
      this.save();
    }
  }

  get install(): string {
    return this.record.install;
  }

  get queue(): readonly UsageEntry[] {
    return this.record.queue;
  }

  count(event: string): void {
    if (!this.deps.sharing()) return;
    const day = new Date(this.deps.now()).toISOString().slice(0, 10);
    const found = this.record.queue.find((x) => x.e === event && x.d === day);
    if (found) {
      if (oncePerDay.has(event)) return;
      found.n += 1;
    } else {
      this.record.queue.push({ e: event, d: day, n: 1 });
    }
    if (this.record.queue.length > usageQueueLimit) this.record.queue.splice(0, this.record.queue.length - usageQueueLimit);
    this.save();
  }

  clear(): void {
    this.record.queue.length = 0;
    this.save();
  }

  /** Counts the page's start, then every uncaught error and unhandled rejection of the window. */
  start(target?: { addEventListener(type: string, listener: () => void, options?: { signal?: AbortSignal }): void }, signal?: AbortSignal): void {
    if (this.createdInstall) this.count('first_open');
    this.count('open');
    target?.addEventListener('error', () => this.count('error'), { signal });
    target?.addEventListener('unhandledrejection', () => this.count('error'), { signal });
  }

  private save(): void {
    writeStored(this.deps.storage, usageKey, JSON.stringify(this.record));
  }
}
