// The account of a plain browser and of the self-test run: the built-in demo store, local
// credits and a pretend connection that approves itself. It never reaches Pellax.
import { creditsLeft, type Account, type Balance, type ConnectState, type SpendOutcome, type StoreRecord } from './account';
import type { Random } from './chance';
import { demoStoreDomain } from './demo-store';
import { demoStoreFor } from './demo-store-for';
import { isPlainObject, readStoredBalance, readStoredStore } from './stored-records';
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';

export const demoStoresKey = 'vantor.stores.v1';

/** The one built-in demo store. */
export const demoStores: readonly StoreRecord[] = [{
  handle: 'bramble-and-button',
  name: 'Bramble & Button',
  domain: demoStoreDomain,
  logo: '/stores/bramble-and-button/logo.png',
  color: '#7F2F53',
  tagline: 'Cosy everyday clothes',
  type: 'fashion',
  typeChosen: true,
}];

/** A new demo store's credits, with its dates counted from `now` in the computer's zone. */
export function demoBalance(now: Date = new Date()): Balance {
  return {
    allowance: 1000,
    used: 300,
    extra: 0,
    resetsOn: new Date(now.getFullYear(), now.getMonth() + 1, 1).getTime(),
    freeResets: 2,
    freeResetsExpire: new Date(now.getFullYear() + 1, 11, 31).getTime(),
  };
}

/** Words a pretend connection fails with when the address is "fail-<word>". */
export const demoFailures = ['declined', 'timeout', 'not-installed', 'not-found', 'offline', 'unavailable'] as const;

export interface DemoSaved {
  stores: StoreRecord[];
  active: string | null;
  balances: Record<string, Balance>;
}

export interface DemoAccountDeps {
  storage?: KeyValueStorage | null;
  setTimer?: (fn: () => void, ms: number) => unknown;
  clearTimer?: (timer: unknown) => void;
  random?: Random;
  now?: () => number;
}

/** Balances by store handle; no prototype, so a handle such as "__proto__" is only a key. */
const balanceTable = (): Record<string, Balance> => Object.create(null) as Record<string, Balance>;
const isObject = isPlainObject;
const readStore = (v: unknown): StoreRecord | null => readStoredStore(v, (handle) => handle !== '');
const readBalance = readStoredBalance;

/** The saved form; anything unreadable reads as no stores. */
export function readDemoSaved(text: string | null): DemoSaved {
  const raw = parseJson(text);
  const stores: StoreRecord[] = [];
  const balances = balanceTable();
  if (isObject(raw) && Array.isArray(raw.stores)) {
    for (const entry of raw.stores) {
      const store = readStore(entry);
      if (store && !stores.some((s) => s.handle === store.handle)) stores.push(store);
    }
  }
  if (isObject(raw) && isObject(raw.balances)) {
    for (const store of stores) {
      const balance = readBalance(raw.balances[store.handle]);
      if (balance) balances[store.handle] = balance;
    }
  }
  const savedActive = isObject(raw) ? raw.active : undefined;
  const active = typeof savedActive === 'string' ? savedActive : savedActive === null ? null : stores[0]?.handle ?? null;
  return { stores, active, balances };
}

export class DemoAccount implements Account {
  saved: DemoSaved;
  connecting: ConnectState = { step: 'idle' };
  readonly approveAfter = 3200;
  private readonly listeners = new Set<() => void>();
  private timer: unknown = null;
  private readonly storage: KeyValueStorage | null;
  private readonly setTimer: (fn: () => void, ms: number) => unknown;
  private readonly clearTimer: (timer: unknown) => void;
  private readonly random: Random;
  private readonly now: () => number;

  /** `memory`: start on the demo store and write nothing (the self-test run). */
  constructor(readonly memory: boolean, deps: DemoAccountDeps = {}) {
    this.storage = deps.storage ?? null;
    this.setTimer = deps.setTimer ?? ((fn, ms) => setTimeout(fn, ms));
    this.clearTimer = deps.clearTimer ?? ((t) => clearTimeout(t as ReturnType<typeof setTimeout>));
    this.random = deps.random ?? Math.random;
    this.now = deps.now ?? Date.now;
    if (memory) {
      const store = demoStores[0] as StoreRecord;
      this.saved = { stores: [{ ...store }], active: store.handle, balances: Object.assign(balanceTable(), { [store.handle]: this.newBalance() }) };
    } else {
      this.saved = readDemoSaved(readStored(this.storage, demoStoresKey));
    }
  }

  private newBalance(): Balance {
    return demoBalance(new Date(this.now()));
  }

  private notify(): void {
    for (const fn of [...this.listeners]) {
      try {
        fn();
      } catch (error) {
        console.error(error);
      }
    }
  }

  save(): void {
    if (!this.memory) writeStored(this.storage, demoStoresKey, JSON.stringify(this.saved));
    this.notify();
  }

  stores(): StoreRecord[] {
    return this.saved.stores;
  }

  active(): StoreRecord | null {
    const { stores, active } = this.saved;
    return stores.find((s) => s.handle === active) ?? stores[0] ?? null;
  }

  switchTo(handle: string): void {
    if (!this.saved.stores.some((s) => s.handle === handle)) return;
    this.saved.active = handle;
    this.save();
  }

  subscribe(fn: () => void): () => void {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  }

  chooseType(handle: string, type: string): void {
    const store = this.saved.stores.find((s) => s.handle === handle);
    if (!store || store.typeChosen) return;
    store.type = type;
    store.typeChosen = true;
    if (this.connecting.step === 'connected' && this.connecting.store.handle === handle) {
      this.connecting = { step: 'connected', store: { ...store } };
    }
    this.save();
  }

  disconnect(handle: string): void {
    const wasActive = this.active()?.handle === handle;
    this.saved.stores = this.saved.stores.filter((s) => s.handle !== handle);
    delete this.saved.balances[handle];
    if (wasActive) this.saved.active = this.saved.stores[0]?.handle ?? null;
    this.save();
  }

  state(): ConnectState {
    return this.connecting;
  }

  connect(address?: string | null): void {
    const typed = address?.trim() || null;
    this.connecting = { step: 'waiting', address: typed, returned: false };
    this.notify();
    this.stopTimer();
    this.timer = this.setTimer(() => {
      this.timer = null;
      const failure = demoFailures.find((word) => typed === `fail-${word}`);
      if (failure) this.fail(failure);
      else this.finish();
    }, this.approveAfter);
  }

  private finish(): void {
    const address = this.connecting.step === 'waiting' ? this.connecting.address : null;
    const saved = new Set(this.saved.stores.map((s) => s.handle));
    const store = address
      ? demoStoreFor(address)
      : { ...(demoStores.find((s) => !saved.has(s.handle)) ?? demoStoreFor(`store-${saved.size + 1}`)) };
    if (saved.has(store.handle)) {
      this.fail('already');
      return;
    }
    this.saved.stores.push(store);
    this.saved.balances[store.handle] = this.newBalance();
    this.saved.active = store.handle;
    this.connecting = { step: 'connected', store };
    this.save();
  }

  private stopTimer(): void {
    if (this.timer !== null) this.clearTimer(this.timer);
    this.timer = null;
  }

  cancel(): void {
    this.reset();
  }

  reset(): void {
    this.stopTimer();
    this.connecting = { step: 'idle' };
    this.notify();
  }

  fail(error: string, address?: string | null): void {
    this.stopTimer();
    const waiting = this.connecting.step === 'waiting' ? this.connecting.address : null;
    this.connecting = { step: 'failed', error, address: address ?? waiting };
    this.notify();
  }

  async peek(handle: string): Promise<number | null> {
    const balance = this.saved.balances[handle];
    if (balance && creditsLeft(balance) > 0) {
      if (balance.used < balance.allowance) balance.used += 1;
      else balance.extra = Math.max(0, balance.extra - 1);
      this.save();
    }
    if (this.random() < 0.2) return 0;
    let s = 0;
    for (let i = 0; i < handle.length; i++) s += handle.charCodeAt(i);
    return Math.round((s % 9) + this.random() * 14);
  }

  balance(): Balance {
    const active = this.active();
    if (!active) return { ...this.newBalance(), used: 1000 };
    let balance = this.saved.balances[active.handle];
    if (!balance) {
      balance = this.newBalance();
      this.saved.balances[active.handle] = balance;
    }
    return balance;
  }

  spend(n: number): void {
    if (!Number.isFinite(n) || n <= 0) return;
    const balance = this.balance();
    const fromAllowance = Math.min(n, Math.max(0, balance.allowance - balance.used));
    balance.used += fromAllowance;
    balance.extra = Math.max(0, balance.extra - (n - fromAllowance));
    this.save();
  }

  async buy(_item: string, amount: number, _label: string): Promise<SpendOutcome> {
    const balance = this.balance();
    if (!Number.isFinite(amount) || amount <= 0 || creditsLeft(balance) < amount) {
      return { ok: false, why: 'short', text: 'Not enough credits' };
    }
    this.spend(amount);
    return { ok: true };
  }
}
