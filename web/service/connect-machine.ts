// Connecting a store, step by step: the first store through the browser approval, every
// further one through the service's add-store page, which the merchant finishes in the
// browser while the page looks for the new store. The client the machine sits in gives it
// the saved stores, the service calls and the host; the machine keeps where connecting
// stands and tells the client's subscribers of every change.
import type { ConnectState, StoreRecord } from './account';

/** How long an added store is looked for: the host's add-store return waits as long. */
export const addStoreWaitMs = 1_860_000;
/** A look for the added store on a timer, besides focus and the host's return. */
export const lookEveryMs = 120_000;
/** When the host named the added store but the service does not list it yet. */
export const lookAgainMs = 3_000;
export const lookAgainTimes = 3;

/** The failure words of a first connection that keep their own text. */
const ownConnectFailures = new Set(['declined', 'not-open', 'timeout', 'offline']);
/** The failure words read from a connection's error that mean the store's plan. */
const planFailures = new Set(['no-mcp', 'plan-inactive', 'not-in-plan', 'quota']);

/** How an add-store visit ended at the service, as the host's return reports it, and the failure it means. */
const returnFailures: Record<string, string> = {
  declined: 'declined',
  not_available: 'not-open',
  already: 'already',
  home: 'already',
  error: 'unavailable',
};

/** The answer of one service tool call, as the client gives it. */
export type ToolOutcome =
  | { ok: true; data: Record<string, unknown>; meta: Record<string, unknown> | null }
  | { ok: false; why: string; text: string; wait?: number; meta?: Record<string, unknown> | null };

/** A finished first connection as the host answers it. */
export interface ConnectedAnswer {
  scope?: string;
  connection: {
    content?: Array<{ text?: string }>;
    structuredContent?: Record<string, unknown>;
    isError?: boolean;
    _meta?: Record<string, unknown>;
  } | null;
}

/** What the machine needs of the client it sits in. */
export interface ConnectClient {
  /** The handles of the saved stores. */
  handles(): string[];
  /** A connection exists: its first store is saved. */
  hasConnection(): boolean;
  /** The saved store of a handle. */
  store(handle: string): StoreRecord | null;
  /** The active store, else the first saved one, else null. */
  active(): StoreRecord | null;
  /** Marks a saved store active without saving. */
  makeActive(handle: string): void;
  /** Writes the saved stores and tells the subscribers. */
  save(): void;
  /** Tells the subscribers that something changed. */
  notify(): void;
  /** Re-reads the connection's stores from the service; true when store data was taken. */
  refresh(): Promise<boolean>;
  /** Takes a "get_connection" answer into the saved stores; false when it named no store. */
  apply(answer: Record<string, unknown>): boolean;
  /** Clears the mark that the connection was found gone. */
  clearEnded(): void;
  /** Keeps the first store's credits from a result's usage. */
  keepFirstBalance(meta: Record<string, unknown> | null): void;
  /** The store a result's usage names, as a handle, or null. */
  usageStore(meta: Record<string, unknown> | null): string | null;
  /** The failure word of a failed tool's text and meta. */
  failureWord(text: string, meta: Record<string, unknown> | null): string;
  /** A store's handle from what the merchant typed, or null. */
  parseAddress(text: string): string | null;
  normalizeHandle(text: string): string;
  /** The tool "add_store", naming the store to add when there is one. */
  addStoreCall(named: string | null): Promise<ToolOutcome>;
  /** A host command; rejects with an error that carries the fault word. */
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
}

/** The host's events the machine hears, the window's focus and the clock. */
export interface ConnectSurroundings {
  /** Listens to a host event; answers the function that stops listening. */
  listen(event: 'pellax-returned' | 'pellax-store-added', fn: (payload: unknown) => void): () => void;
  /** Listens to the window gaining focus; answers the function that stops listening. */
  onFocus(fn: () => void): () => void;
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(timer: unknown): void;
  setInterval(fn: () => void, ms: number): unknown;
  clearInterval(timer: unknown): void;
}

/** A further store being looked for. */
export interface Adding {
  /** The service's add-store page. */
  link: string;
  /** The handles known before the add. */
  before: ReadonlySet<string>;
  /** When the look gives up, in ms since the epoch. */
  until: number;
  /** The handle the host's return named. */
  expect?: string;
  /** The host's return came without "added". */
  finished?: boolean;
  /** Looks made for `expect`. */
  tries: number;
}

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The fault word an error carries, as the service bridge gives it. */
export function faultOf(error: unknown): string {
  const fault = isObject(error) ? error.fault : (error as { fault?: unknown } | null)?.fault;
  return typeof fault === 'string' ? fault : 'failed';
}

export class ConnectMachine {
  connecting: ConnectState = { step: 'idle' };
  adding: Adding | null = null;
  /** Moves on with every add and cancel, so a late answer of an abandoned add is dropped. */
  addRun = 0;
  looking = false;
  private releases: Array<() => void> = [];
  private retry: unknown = null;

  constructor(private readonly client: ConnectClient, private readonly around: ConnectSurroundings) {}

  state(): ConnectState {
    return this.connecting;
  }

  private set(next: ConnectState): void {
    this.connecting = next;
    this.client.notify();
  }

  reset(): void {
    this.set({ step: 'idle' });
  }

  fail(error: string, address?: string | null): void {
    const waiting = this.connecting.step === 'waiting' ? this.connecting.address : null;
    this.set({ step: 'failed', error, address: address ?? waiting });
  }

  private connected(handle: string): void {
    this.client.makeActive(handle);
    const store = this.client.store(handle);
    if (!store) {
      this.fail('unavailable');
      return;
    }
    this.connecting = { step: 'connected', store: { ...store } };
    this.client.save();
  }

  async connect(address?: string | null): Promise<void> {
    const typed = address?.trim() || null;
    if (this.connecting.step === 'waiting') {
      const reopen = this.adding
        ? this.client.invoke('pellax_open_link', { url: this.adding.link })
        : this.client.invoke('pellax_connect_reopen');
      await reopen.catch(() => {});
      return;
    }
    if (this.client.hasConnection()) {
      await this.addStore(typed);
      return;
    }
    this.set({ step: 'waiting', address: null, returned: false });
    const unlisten = this.around.listen('pellax-returned', () => {
      if (this.connecting.step === 'waiting' && !this.connecting.returned) this.set({ ...this.connecting, returned: true });
    });
    let answer: unknown;
    try {
      answer = await this.client.invoke('pellax_connect');
    } catch (error) {
      unlisten();
      await this.connectRefused(faultOf(error));
      return;
    }
    unlisten();
    await this.takeConnection(isObject(answer) ? (answer as unknown as ConnectedAnswer) : { connection: null });
  }

  private async connectRefused(fault: string): Promise<void> {
    if (fault === 'cancelled') {
      this.reset();
    } else if (fault === 'waiting') {
      this.set({ step: 'waiting', address: null, returned: false });
    } else if (fault === 'already') {
      await this.client.refresh();
      const store = this.client.active();
      if (store) this.connected(store.handle);
      else this.fail('unavailable');
    } else {
      this.fail(ownConnectFailures.has(fault) ? fault : 'unavailable');
    }
  }

  private async takeConnection(answer: ConnectedAnswer): Promise<void> {
    this.client.clearEnded();
    const connection = isObject(answer.connection) ? answer.connection : null;
    const meta = connection && isObject(connection._meta) ? connection._meta : null;
    const usageStore = this.client.usageStore(meta);
    let taken = false;
    if (connection && isObject(connection.structuredContent) && connection.isError !== true) {
      taken = this.client.apply(connection.structuredContent);
    } else if (usageStore) {
      taken = this.client.apply({ store: usageStore });
    } else {
      taken = await this.client.refresh();
    }
    if (!taken) {
      const text = (connection?.content ?? []).map((part) => (typeof part?.text === 'string' ? part.text : '')).join('\n');
      this.fail(planFailures.has(this.client.failureWord(text, meta)) ? 'plan' : 'unavailable');
      return;
    }
    this.client.keepFirstBalance(meta);
    const store = this.client.active();
    if (!store) {
      this.fail('unavailable');
      return;
    }
    this.connected(store.handle);
  }

  async addStore(address?: string | null): Promise<void> {
    const typed = address?.trim() || null;
    const handle = typed === null ? null : this.client.parseAddress(typed);
    if (typed !== null && handle === null) {
      this.fail('not-found', typed);
      return;
    }
    if (handle !== null && this.client.handles().includes(handle)) {
      this.fail('already', typed);
      return;
    }
    this.set({ step: 'waiting', address: typed, returned: false });
    const run = ++this.addRun;
    const stillWanted = () => this.addRun === run && this.connecting.step === 'waiting';
    const outcome = await this.client.addStoreCall(handle);
    if (!stillWanted()) return;
    if (!outcome.ok) {
      const text = outcome.text ?? '';
      if (text.includes('is on this connection already') || text.includes('is the store this connection was made in')) this.fail('already', typed);
      else if (text.includes('is not a Shopify store name')) this.fail('not-found', typed);
      else this.fail(outcome.why === 'offline' ? 'offline' : 'unavailable', typed);
      return;
    }
    const link = outcome.data.add_store_url;
    if (typeof link !== 'string' || link === '') {
      this.fail('unavailable', typed);
      return;
    }
    try {
      await this.client.invoke('pellax_open_link', { url: link });
    } catch {
      if (stillWanted()) this.fail('unavailable', typed);
      return;
    }
    // Cancelled while the browser was opening: nothing is looked for.
    if (!stillWanted()) return;
    const connectedNow = Array.isArray(outcome.data.connected_now) ? outcome.data.connected_now : [];
    const before = new Set<string>(this.client.handles());
    for (const entry of connectedNow) if (typeof entry === 'string') before.add(this.client.normalizeHandle(entry));
    this.stopLooking();
    this.adding = { link, before, until: this.around.now() + addStoreWaitMs, tries: 0 };
    this.releases.push(this.around.onFocus(() => void this.lookForAdded()));
    const timer = this.around.setInterval(() => void this.lookForAdded(), lookEveryMs);
    this.releases.push(() => this.around.clearInterval(timer));
    this.releases.push(this.around.listen('pellax-store-added', (payload) => this.storeReturned(payload)));
  }

  /** The host's add-store return, or null when the application was opened through its link. */
  private storeReturned(payload: unknown): void {
    const adding = this.adding;
    if (!adding) return;
    // Opening the application through its link says nothing of the add: look again, and
    // let the add go on when the store is not there yet.
    if (!isObject(payload)) {
      void this.lookForAdded();
      return;
    }
    const result = typeof payload.result === 'string' ? payload.result : '';
    const failure = Object.prototype.hasOwnProperty.call(returnFailures, result) ? returnFailures[result] : undefined;
    if (failure) {
      this.stopLooking();
      this.fail(failure);
      return;
    }
    if (result === 'added') {
      if (typeof payload.store === 'string' && payload.store !== '') adding.expect = this.client.normalizeHandle(payload.store);
    } else {
      adding.finished = true;
    }
    void this.lookForAdded();
  }

  async lookForAdded(): Promise<void> {
    const adding = this.adding;
    if (!adding || this.looking) return;
    if (this.around.now() > adding.until) {
      this.stopLooking();
      this.fail('timeout');
      return;
    }
    this.looking = true;
    let refreshed = false;
    try {
      refreshed = await this.client.refresh();
    } catch {
      refreshed = false;
    } finally {
      this.looking = false;
    }
    if (!refreshed || this.adding !== adding) return;
    const fresh = this.client.handles().filter((h) => !adding.before.has(h));
    const found = (adding.expect !== undefined && fresh.includes(adding.expect) ? adding.expect : undefined) ?? fresh[0];
    if (found !== undefined) {
      this.stopLooking();
      this.connected(found);
      return;
    }
    if (adding.expect !== undefined && !adding.finished) {
      adding.tries += 1;
      if (adding.tries <= lookAgainTimes) {
        this.clearRetry();
        this.retry = this.around.setTimeout(() => {
          this.retry = null;
          void this.lookForAdded();
        }, lookAgainMs);
      }
    } else if (adding.finished) {
      this.stopLooking();
      this.fail('already');
    }
  }

  private clearRetry(): void {
    if (this.retry !== null) this.around.clearTimeout(this.retry);
    this.retry = null;
  }

  /** Ends the look: its listeners and timers go, and the adding record is forgotten. */
  stopLooking(): void {
    this.clearRetry();
    for (const release of this.releases.splice(0)) release();
    this.adding = null;
  }

  async cancel(): Promise<void> {
    this.addRun += 1;
    const wasAdding = this.adding !== null;
    if (wasAdding) this.stopLooking();
    this.reset();
    await this.client.invoke(wasAdding ? 'pellax_add_cancel' : 'pellax_connect_cancel').catch(() => {});
  }
}
