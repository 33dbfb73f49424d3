// The account the page runs on inside the application: the connected stores and their
// credits, kept in local storage, and Pellax's tools called through the host with a
// budget per store. Only the main view calls Pellax; the small view reads the same record.
import type { Account, Balance, ConnectState, SpendOutcome, StoreRecord } from './account';
import { CallBudget, type BudgetClock } from './call-budget';
import { applyConnection, applyStoreDetails, isAdminAddress } from './connection-answer';
import type { ServiceInvoke } from './invoke-service';
import { emptySavedStores, readSavedStores, savedStoresKey, type SavedStores } from './saved-stores';
import { ServiceFault, isFaultWord, toServiceFault } from './service-fault';
import { handleFromService, normalizeHandle, parseStoreAddress } from './store-address';
import { freeResetsFromText, toolFailure } from './tool-failure';
import { balanceFromUsage, emptyBalance, usageMetaOf } from './usage-balance';
import { forgetConnectionEnded, markConnectionEnded } from './connection-ended';
import { newSpendKey, purchaseLabel, readPending, writePending, type PendingSpend } from './pending-spends';
import { profileFactsOf, type ProfileFacts } from './profile-answer';
import { spendOutcomeOf, spendTexts } from './spend-answer';
import { spendRecordsOf, type SpendRecord } from './spend-records';
import { readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import type { CommandName } from '../host/commands';
import type { ToolResult } from '../host/values';

/** What one tool call answers; it never throws. */
export type CallOutcome =
  | { ok: true; data: Record<string, unknown>; meta: Record<string, unknown> | null }
  | { ok: false; why: string; wait?: number; text: string; meta?: Record<string, unknown> | null };

export interface CallOptions {
  /** The store the tool is about when the call itself names none ("add_store", "remove_store"). */
  named?: string | null;
}

/** The machine that connects and adds stores; once plugged in it holds the connect state. */
export interface ConnectFlow {
  state(): ConnectState;
  connect(address?: string | null): void | Promise<void>;
  cancel(): void | Promise<void>;
  fail(error: string, address?: string | null): void;
  reset(): void;
}

export interface ServiceClientDeps {
  invoke: ServiceInvoke;
  storage: KeyValueStorage | null;
  clock?: BudgetClock;
  /** Makes the idempotency key of a new purchase. */
  newKey?: () => string;
}

export const smallViewText = 'the small view does not call Pellax';

const realClock: BudgetClock = {
  now: () => Date.now(),
  sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
};

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** Rejections the call answers with their own word; the rest read as "failed". */
const rejectionWords = new Set(['disconnected', 'not-connected', 'offline', 'busy', 'unavailable']);

export class ServiceClient implements Account {
  saved: SavedStores;
  connecting: ConnectState = { step: 'idle' };
  /** The `charged_to` of the last call's usage; the watch loop acts on "extra". */
  lastCharge: string | null = null;
  /** Settles once the start-up check of the stored connection is done. */
  readonly ready: Promise<void>;
  private readonly listeners = new Set<() => void>();
  private readonly budget: CallBudget;
  private readonly host: ServiceInvoke;
  private readonly storage: KeyValueStorage | null;
  private sent = 0;
  private readonly shownFrom = new Map<string, number>();
  private ended = false;
  private readonly described = new Set<string>();
  /** Purchase keys being sent now: a second sender waits for the same answer instead of sending again. */
  private readonly sending = new Map<string, Promise<SpendOutcome>>();
  /** Purchase keys whose going through was handed to a caller: each is applied once, whoever sent it. */
  private readonly handedOver = new Set<string>();
  private connector: ConnectFlow | null = null;
  private readonly newKey: () => string;

  /** `passive`: the small view, which never calls Pellax. */
  constructor(
    readonly passive: boolean,
    deps: ServiceClientDeps,
  ) {
    this.host = deps.invoke;
    this.storage = deps.storage;
    this.budget = new CallBudget(deps.clock ?? realClock);
    this.newKey = deps.newKey ?? newSpendKey;
    this.saved = readSavedStores(readStored(this.storage, savedStoresKey));
    this.ready = passive ? Promise.resolve() : this.checkStored();
  }

  private async checkStored(): Promise<void> {
    try {
      const status = await this.host('pellax_status');
      if (!status.connected) {
        if (this.saved.stores.length) {
          markConnectionEnded(this.storage);
          this.clear();
        }
      } else {
        await this.refresh();
      }
    } catch {
      // A keychain that cannot be read now leaves the saved stores as they are.
    }
  }

  // ---- saving and listeners

  save(): void {
    writeStored(this.storage, savedStoresKey, JSON.stringify(this.saved));
    this.notify();
  }

  /** Tells every subscriber that something changed. */
  notify(): void {
    for (const fn of [...this.listeners]) {
      try {
        fn();
      } catch (error) {
        console.error(error);
      }
    }
  }

  subscribe(fn: () => void): () => void {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  }

  // ---- calls

  /** Waits until a call for the store `key` may be made. */
  turn(key: string): Promise<void> {
    return this.budget.turn(key);
  }

  /** The number of the next request; balances of older requests never overwrite newer ones. */
  nextRequest(): number {
    this.sent += 1;
    return this.sent;
  }

  /** One tool call for `store` (or the connection's first store); answers, never throws. */
  async call(store: string | null, tool: string, args: Record<string, unknown> = {}, options: CallOptions = {}): Promise<CallOutcome> {
    if (this.passive) return { ok: false, why: 'failed', text: smallViewText };
    const named = options.named ?? null;
    const key = store ?? this.saved.first ?? '';
    await this.turn(key);
    const number = this.nextRequest();

    let result: ToolResult;
    try {
      const answer =
        tool === 'add_store'
          ? await this.host('pellax_add_store', { store: named })
          : await this.host('pellax_call', { store: store ?? named, tool, args });
      result = isObject(answer) ? answer : {};
    } catch (reason) {
      const fault = toServiceFault(reason);
      if (fault.fault === 'disconnected' || fault.fault === 'not-connected') this.end();
      const why = rejectionWords.has(fault.fault) ? fault.fault : 'failed';
      return why === 'busy' ? { ok: false, why, wait: 30, text: fault.message } : { ok: false, why, text: fault.message };
    }

    const meta = isObject(result._meta) ? result._meta : null;
    this.takeUsage(key, meta, number);
    if (result.isError !== true) {
      return { ok: true, data: isObject(result.structuredContent) ? result.structuredContent : {}, meta };
    }

    const parts = Array.isArray(result.content) ? result.content : [];
    const text = parts.map((p) => (isObject(p) && typeof p.text === 'string' ? p.text : '')).join('\n');
    const failure = toolFailure(text, meta);
    const why = failure.why;
    if (why === 'burst' && failure.wait !== undefined) this.budget.hold(key, failure.wait);
    if (why === 'quota' && key !== '') this.quotaReached(key, text);
    if (why === 'disconnected') {
      try {
        await this.host('pellax_recheck');
        return { ok: false, why: 'unavailable', text, meta };
      } catch (reason) {
        const fault = toServiceFault(reason).fault;
        if (fault !== 'disconnected' && fault !== 'not-connected') return { ok: false, why: 'unavailable', text, meta };
        this.end();
      }
    }
    const about = store ?? named;
    if (why === 'store-gone' && about !== null) this.drop(about);
    return failure.wait === undefined ? { ok: false, why, text, meta } : { ok: false, why, wait: failure.wait, text, meta };
  }

  /** Keeps the balance and settings address a result's usage gives, and the charge. */
  private takeUsage(key: string, meta: Record<string, unknown> | null, number: number): void {
    const usage = usageMetaOf(meta);
    this.lastCharge = usage && typeof usage.charged_to === 'string' ? usage.charged_to : null;
    if (!usage) return;
    // The numbers belong to the store the usage names; a name that is not a handle has no home.
    const handle = usage.store === undefined || usage.store === null ? key : handleFromService(usage.store) ?? '';
    if (handle === '') return;
    const balance = balanceFromUsage(meta, this.saved.balances[handle] ?? null);
    const settings = isAdminAddress(usage.settings_url) ? usage.settings_url : null;
    if (!balance && !settings) return;
    if (balance) this.keep(handle, balance, number);
    if (settings) this.saved.settingsUrl[handle] = settings;
    this.save();
  }

  private quotaReached(key: string, text: string): void {
    const balance = { ...(this.saved.balances[key] ?? emptyBalance()) };
    balance.used = Math.max(balance.used, balance.allowance);
    balance.extra = 0;
    const resets = freeResetsFromText(text);
    if (resets !== null) balance.freeResets = resets;
    this.saved.balances[key] = balance;
    this.save();
  }

  /** Keeps the balance unless a later request already set one. The caller saves. */
  keep(handle: string, balance: Balance, number: number): void {
    if (number <= (this.shownFrom.get(handle) ?? 0)) return;
    this.saved.balances[handle] = balance;
    this.shownFrom.set(handle, number);
  }

  // ---- the connection's stores

  /** "get_connection" of the connection; true when store data was taken. */
  async refresh(): Promise<boolean> {
    const outcome = await this.call(null, 'get_connection');
    if (outcome.ok) return this.apply(outcome.data);
    const named = handleFromService(usageMetaOf(outcome.meta)?.store);
    if (named !== null && !this.saved.stores.length) return this.apply({ store: named });
    return false;
  }

  /** Takes a "get_connection" answer into the saved stores; false when it named no store. */
  apply(answer: unknown): boolean {
    const applied = applyConnection(this.saved, answer);
    if (!applied.taken) return false;
    for (const handle of applied.toDescribe) void this.describe(handle);
    this.save();
    return true;
  }

  /** Once per handle and page life: asks for that store's details. */
  async describe(handle: string): Promise<void> {
    if (this.described.has(handle)) return;
    this.described.add(handle);
    const outcome = await this.call(handle, 'get_connection');
    if (outcome.ok && applyStoreDetails(this.saved, handle, outcome.data)) this.save();
  }

  /** Reads a store's details again. */
  async reread(handle: string): Promise<void> {
    if (handle === this.saved.first) {
      await this.refresh();
      return;
    }
    this.described.delete(handle);
    await this.describe(handle);
  }

  stores(): StoreRecord[] {
    return this.saved.stores;
  }

  active(): StoreRecord | null {
    const { stores, active } = this.saved;
    return stores.find((s) => s.handle === active) ?? stores[0] ?? null;
  }

  /** The handle of the store the connection was made in. */
  first(): string | null {
    return this.saved.first;
  }

  /** Stores this connection may change. */
  writeStores(): StoreRecord[] {
    return this.saved.stores.filter((s) => this.saved.levels[s.handle] === 'write');
  }

  /** The base address of the service's pages in the platform's admin for a store, or null. */
  pellaxBase(handle: string): string | null {
    const ending = '/app/settings/mcp';
    let address = this.saved.settingsUrl[handle] ?? null;
    const first = this.saved.first;
    if (address === null && first !== null) {
      const firstAddress = this.saved.settingsUrl[first];
      const firstPath = `/store/${first}/`;
      // Without the first store's handle in the path there is no telling which store it opens.
      if (firstAddress?.includes(firstPath)) address = firstAddress.replace(firstPath, `/store/${handle}/`);
    }
    return address?.endsWith(ending) ? address.slice(0, -ending.length) : null;
  }

  switchTo(handle: string): void {
    if (!this.saved.stores.some((s) => s.handle === handle)) return;
    this.saved.active = handle;
    this.save();
  }

  /**
   * The first (or only) store ends the whole connection; another store is taken off it.
   * Rejects with a `ServiceFault` when that did not happen; the stores then stay as they were.
   */
  async disconnect(handle: string): Promise<void> {
    const whole = handle === this.saved.first || (this.saved.stores.length === 1 && this.saved.stores[0]?.handle === handle);
    if (whole) {
      await this.endConnection();
      this.clear();
      return;
    }
    const outcome = await this.call(null, 'remove_store', {}, { named: handle });
    if (outcome.ok || outcome.why === 'failed' || outcome.why === 'store-gone') {
      this.drop(handle);
      return;
    }
    throw new ServiceFault(isFaultWord(outcome.why) ? outcome.why : 'failed', outcome.text);
  }

  /** Ends the connection and forgets every store; rejects with a `ServiceFault` when the host could not end it. */
  async startOver(): Promise<void> {
    await this.endConnection();
    this.clear();
    this.reset();
  }

  /** The merchant ends the connection: Pellax did not, so the start says nothing of it. */
  private async endConnection(): Promise<void> {
    try {
      await this.host('pellax_disconnect');
    } catch (reason) {
      throw toServiceFault(reason);
    }
    forgetConnectionEnded(this.storage);
  }

  /** Forgets one store. */
  drop(handle: string): void {
    const wasActive = this.active()?.handle === handle;
    this.saved.stores = this.saved.stores.filter((s) => s.handle !== handle);
    delete this.saved.balances[handle];
    if (wasActive) {
      const first = this.saved.stores.find((s) => s.handle === this.saved.first);
      this.saved.active = (first ?? this.saved.stores[0])?.handle ?? null;
    }
    this.save();
  }

  /** The connection was found gone: forget the stores, once. */
  end(): void {
    if (this.ended) return;
    this.ended = true;
    markConnectionEnded(this.storage);
    this.clear();
  }

  /** A new connection was made: a later loss clears the stores again. */
  clearEnded(): void {
    this.ended = false;
    forgetConnectionEnded(this.storage);
  }

  clear(): void {
    this.saved = emptySavedStores();
    this.save();
  }

  /** Sets the store type once, for a store whose type was never chosen. */
  chooseType(handle: string, type: string): void {
    const store = this.saved.stores.find((s) => s.handle === handle);
    if (!store || store.typeChosen) return;
    store.type = type;
    store.typeChosen = true;
    this.save();
  }

  // ---- store data

  /** The active store's daily summary, or null. */
  async summary(): Promise<Record<string, unknown> | null> {
    const active = this.active();
    if (!active || this.passive) return null;
    const outcome = await this.call(active.handle, 'get_daily_summary', {});
    return outcome.ok ? outcome.data : null;
  }

  /** Visitors on the store's site now, or null. */
  async peek(handle: string): Promise<number | null> {
    const outcome = await this.call(handle, 'get_live_signals', { signals: ['active_sessions'], window_minutes: 5 });
    if (!outcome.ok) return null;
    const sessions = outcome.data.active_sessions;
    if (!isObject(sessions)) return null;
    const count = isObject(sessions.right_now) && sessions.right_now.value !== undefined ? sessions.right_now.value : sessions.value;
    return typeof count === 'number' && Number.isFinite(count) ? Math.max(0, Math.round(count)) : null;
  }

  // ---- credits

  balance(): Balance {
    const active = this.active();
    return (active && this.saved.balances[active.handle]) || emptyBalance();
  }

  /** Counts n credits as used until Pellax's next usage says otherwise. */
  spend(n: number): void {
    const active = this.active();
    const balance = active ? this.saved.balances[active.handle] : undefined;
    if (!balance || balance.known === false || !Number.isFinite(n) || n <= 0) return;
    const fromAllowance = Math.min(n, Math.max(0, balance.allowance - balance.used));
    balance.used += fromAllowance;
    balance.extra = Math.max(0, balance.extra - (n - fromAllowance));
    this.save();
  }

  // ---- purchases

  /**
   * Buys with the active store's credits. A purchase whose answer is not known stays waiting
   * and is sent again, with its first key, by the next `buy` of the same item or by
   * `settlePending`, so Pellax takes it at most once.
   */
  async buy(item: string, amount: number, label: string): Promise<SpendOutcome> {
    const active = this.active();
    if (!active) return { ok: false, why: 'unavailable', text: spendTexts.noStore };
    const store = active.handle;
    const waiting = this.pendingOf(store);
    let entry = waiting.find((e) => e.item === item);
    if (!entry) {
      entry = { item, amount, label: purchaseLabel(label), key: this.newKey() };
      this.keepPending(store, [...waiting, entry]);
    }
    const outcome = await this.sendOnce(store, entry);
    if (outcome.ok || outcome.why !== 'unknown') this.forgetPending(store, entry.key);
    if (outcome.ok && !this.handOver(entry.key)) return { ok: false, why: 'settled', text: spendTexts.settled };
    return outcome;
  }

  /** Sends the active store's waiting purchases again; answers the items that went through. */
  async settlePending(): Promise<string[]> {
    const active = this.active();
    if (!active || this.passive) return [];
    const store = active.handle;
    const through: string[] = [];
    for (const entry of this.pendingOf(store)) {
      // A purchase being bought right now is answered to its buyer.
      if (this.sending.has(entry.key)) continue;
      const outcome = await this.sendOnce(store, entry);
      if (outcome.ok || outcome.why !== 'unknown') this.forgetPending(store, entry.key);
      if (outcome.ok && this.handOver(entry.key)) through.push(entry.item);
    }
    return through;
  }

  /** Sends a purchase, or waits for the answer of the same key already on its way. */
  private sendOnce(store: string, entry: PendingSpend): Promise<SpendOutcome> {
    const already = this.sending.get(entry.key);
    if (already) return already;
    const sent = this.sendSpend(store, entry).finally(() => this.sending.delete(entry.key));
    this.sending.set(entry.key, sent);
    return sent;
  }

  /** Whether the caller is the first to learn that the key went through, and so applies it. */
  private handOver(key: string): boolean {
    if (this.handedOver.has(key)) return false;
    this.handedOver.add(key);
    return true;
  }

  /** One purchase request; an offline, unavailable or busy rejection is tried once more at once. */
  async sendSpend(store: string, entry: PendingSpend): Promise<SpendOutcome> {
    const number = this.nextRequest();
    const args = { store, item: entry.item, label: entry.label, amount: entry.amount, key: entry.key };
    let answered: { status: number; answer: unknown } | null = null;
    for (let attempt = 0; attempt < 2 && answered === null; attempt++) {
      try {
        const reply = await this.host('pellax_spend', args);
        answered = isObject(reply) ? { status: typeof reply.status === 'number' ? reply.status : 0, answer: reply.answer } : { status: 0, answer: null };
      } catch (reason) {
        const fault = toServiceFault(reason).fault;
        if (fault === 'disconnected' || fault === 'not-connected') {
          this.end();
          return { ok: false, why: 'unavailable', text: spendTexts.ended };
        }
        if (fault !== 'offline' && fault !== 'unavailable' && fault !== 'busy') return { ok: false, why: 'unavailable', text: spendTexts.notNow };
      }
    }
    if (answered === null) return { ok: false, why: 'unknown', text: spendTexts.noAnswer };
    this.takeRestUsage(store, answered.answer, number);
    const { outcome, storeGone } = spendOutcomeOf(answered.status, answered.answer);
    if (storeGone) this.drop(store);
    return outcome;
  }

  /** The store's waiting purchases, read afresh. */
  pendingOf(store: string): PendingSpend[] {
    return readPending(this.storage, store);
  }

  keepPending(store: string, list: readonly PendingSpend[]): void {
    writePending(this.storage, store, list);
  }

  /** Removes one waiting purchase by key, whoever sent it. */
  private forgetPending(store: string, key: string): void {
    const list = this.pendingOf(store);
    const left = list.filter((e) => e.key !== key);
    if (left.length !== list.length) this.keepPending(store, left);
  }

  /** The store's purchase records at Pellax, or null when they could not be read. */
  async spends(store: string): Promise<SpendRecord[] | null> {
    if (this.passive) return null;
    try {
      const reply = await this.host('pellax_spends', { store, since: null });
      if (!isObject(reply) || reply.status !== 200) return null;
      return spendRecordsOf(reply.answer);
    } catch (reason) {
      const fault = toServiceFault(reason).fault;
      if (fault === 'disconnected' || fault === 'not-connected') this.end();
      return null;
    }
  }

  /** A signed-in visitor's facts; counts among the store's calls. */
  async profile(store: string, visitor: string): Promise<ProfileFacts> {
    if (this.passive) return { ok: false, why: 'unavailable' };
    await this.turn(store);
    const number = this.nextRequest();
    let reply: unknown;
    try {
      reply = await this.host('pellax_profile', { store, visitor });
    } catch (reason) {
      const fault = toServiceFault(reason).fault;
      if (fault === 'disconnected' || fault === 'not-connected') this.end();
      return { ok: false, why: 'unavailable' };
    }
    const status = isObject(reply) && typeof reply.status === 'number' ? reply.status : 0;
    const answer = isObject(reply) ? reply.answer : null;
    this.takeRestUsage(store, answer, number);
    const { facts, storeGone } = profileFactsOf(status, answer);
    if (storeGone) this.drop(store);
    return facts;
  }

  /** Keeps the balance that a purchase or profile answer's `usage` gives. */
  private takeRestUsage(store: string, answer: unknown, number: number): void {
    if (!isObject(answer) || !isObject(answer.usage)) return;
    const balance = balanceFromUsage({ 'pellax/usage': answer.usage }, this.saved.balances[store] ?? null);
    if (!balance) return;
    this.keep(store, balance, number);
    this.save();
  }

  // ---- connecting: the state, and what the connect machine needs of the client

  /**
   * The connected store is shown as it is saved now: its details (name, kind of shop) may
   * arrive after it was found, and the screen must not offer a choice already made.
   */
  state(): ConnectState {
    const state = this.connector ? this.connector.state() : this.connecting;
    if (state.step !== 'connected') return state;
    const saved = this.store(state.store.handle);
    return saved ? { step: 'connected', store: { ...saved } } : state;
  }

  /** Every change of the connect state notifies the subscribers. */
  setConnecting(next: ConnectState): void {
    this.connecting = next;
    this.notify();
  }

  reset(): void {
    if (this.connector) this.connector.reset();
    else this.setConnecting({ step: 'idle' });
  }

  fail(error: string, address?: string | null): void {
    if (this.connector) {
      this.connector.fail(error, address);
      return;
    }
    const waiting = this.connecting.step === 'waiting' ? this.connecting.address : null;
    this.setConnecting({ step: 'failed', error, address: address ?? waiting });
  }

  /** Plugs in the machine that connects and adds stores. */
  useConnector(flow: ConnectFlow): void {
    this.connector = flow;
  }

  async connect(address?: string | null): Promise<void> {
    if (this.connector) await this.connector.connect(address);
    else this.fail('unavailable', address?.trim() || null);
  }

  async cancel(): Promise<void> {
    if (this.connector) await this.connector.cancel();
    else this.reset();
  }

  /** The handles of the saved stores. */
  handles(): string[] {
    return this.saved.stores.map((s) => s.handle);
  }

  /** A connection exists: the store it was made in is saved. */
  hasConnection(): boolean {
    const { first } = this.saved;
    return first !== null && this.saved.stores.some((s) => s.handle === first);
  }

  store(handle: string): StoreRecord | null {
    return this.saved.stores.find((s) => s.handle === handle) ?? null;
  }

  /** Marks a saved store active; the caller saves. */
  makeActive(handle: string): void {
    if (this.store(handle)) this.saved.active = handle;
  }

  /** Keeps the first store's credits from a result's usage, as the newest request's. */
  keepFirstBalance(meta: Record<string, unknown> | null): void {
    const first = this.saved.first;
    if (first === null) return;
    const balance = balanceFromUsage(meta, this.saved.balances[first] ?? null);
    if (balance) this.keep(first, balance, this.nextRequest());
  }

  /** The store a result's usage names, as a handle, or null. */
  usageStore(meta: Record<string, unknown> | null): string | null {
    return handleFromService(usageMetaOf(meta)?.store);
  }

  /** The failure word of a failed tool's text and metadata. */
  failureWord(text: string, meta: Record<string, unknown> | null): string {
    return toolFailure(text, meta).why;
  }

  parseAddress(text: string): string | null {
    return parseStoreAddress(text);
  }

  normalizeHandle(text: string): string {
    return normalizeHandle(text);
  }

  /** The tool "add_store", naming the store to add when there is one. */
  addStoreCall(named: string | null): Promise<CallOutcome> {
    return this.call(null, 'add_store', {}, { named });
  }

  /** Whether a connection is stored; rejects with a `ServiceFault`. */
  connectionStatus() {
    return this.host('pellax_status');
  }

  /** Starts the first connection in the browser; answers once it is made. */
  startConnection() {
    return this.host('pellax_connect');
  }

  /** Opens the waiting first connection's page in the browser again. */
  reopenConnection() {
    return this.host('pellax_connect_reopen');
  }

  cancelConnection() {
    return this.host('pellax_connect_cancel');
  }

  cancelAddStore() {
    return this.host('pellax_add_cancel');
  }

  /** Opens the service's add-store page in the browser. */
  openAddStoreLink(url: string) {
    return this.host('pellax_open_link', { url });
  }

  /** Any host command by name; rejects with a `ServiceFault`. */
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown> {
    return this.host(name as CommandName, args as never);
  }
}
