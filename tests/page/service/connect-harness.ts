// A connect machine on a client whose service is a small in-memory stand-in: the stores it
// lists on a refresh, its answers to the host commands, and the host's events and focus,
// which a test sends itself. Timers are Vitest's fake ones.
import { vi } from 'vitest';
import type { StoreRecord } from '../../../web/service/account';
import { ConnectMachine, type ConnectClient, type ToolOutcome } from '../../../web/service/connect-machine';

export interface Fault {
  fault: string;
  message: string;
}

/** A rejection as the service bridge gives it: the fault word and the whole text. */
export const fault = (text: string): Fault => ({ fault: text.slice(0, text.indexOf(':')), message: text });

export function storeOf(handle: string, over: Partial<StoreRecord> = {}): StoreRecord {
  return { handle, name: handle, domain: `${handle}.myshopify.com`, logo: null, type: 'general', typeChosen: false, ...over };
}

export interface HarnessOptions {
  saved?: string[];
  /** What the service lists on a refresh; null fails the refresh. */
  listed?: string[] | null;
}

export function connectHarness(options: HarnessOptions = {}) {
  const saved: StoreRecord[] = (options.saved ?? []).map((h) => storeOf(h));
  let active: string | null = saved[0]?.handle ?? null;
  const service = { listed: options.listed === undefined ? [...(options.saved ?? [])] : options.listed };
  const invoked: Array<{ name: string; args?: Record<string, unknown> }> = [];
  const answers = new Map<string, () => Promise<unknown>>();
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const focus = new Set<() => void>();
  let addStore: (named: string | null) => Promise<ToolOutcome> = async () => ({ ok: true, data: { add_store_url: 'https://pellax.test/link?x=1', connected_now: [] }, meta: null });
  const counts = { refresh: 0, save: 0, notify: 0, clearEnded: 0, keepFirstBalance: 0, addStore: 0 };
  const addStoreNamed: Array<string | null> = [];

  const apply = (answer: Record<string, unknown>): boolean => {
    if (typeof answer.store !== 'string') return false;
    const list = Array.isArray(answer.stores) && answer.stores.length ? (answer.stores as string[]) : [answer.store];
    for (const handle of list) if (!saved.some((s) => s.handle === handle)) saved.push(storeOf(handle));
    if (!saved.some((s) => s.handle === active)) active = list[0] ?? null;
    return true;
  };

  const client: ConnectClient = {
    handles: () => saved.map((s) => s.handle),
    hasConnection: () => saved.length > 0,
    store: (h) => saved.find((s) => s.handle === h) ?? null,
    active: () => saved.find((s) => s.handle === active) ?? saved[0] ?? null,
    makeActive: (h) => { active = h; },
    save: () => { counts.save++; counts.notify++; },
    notify: () => { counts.notify++; },
    refresh: async () => {
      counts.refresh++;
      if (!service.listed || service.listed.length === 0) return false;
      apply({ store: service.listed[0], stores: service.listed });
      return true;
    },
    apply,
    clearEnded: () => { counts.clearEnded++; },
    keepFirstBalance: () => { counts.keepFirstBalance++; },
    usageStore: (meta) => {
      const usage = meta?.['pellax/usage'] as { store?: unknown } | undefined;
      return typeof usage?.store === 'string' ? usage.store : null;
    },
    failureWord: (text) => (text.startsWith('This store\'s Pellax plan does not include MCP access') ? 'no-mcp' : 'failed'),
    parseAddress: (text) => {
      const t = text.trim().toLowerCase().replace(/^https?:\/\//, '').replace(/\.myshopify\.com\/?$/, '');
      return /^[a-z0-9][a-z0-9-]*$/.test(t) ? t : null;
    },
    normalizeHandle: (text) => text.trim().toLowerCase().replace(/\.myshopify\.com$/, ''),
    addStoreCall: (named) => {
      counts.addStore++;
      addStoreNamed.push(named);
      return addStore(named);
    },
    invoke: async (name, args) => {
      invoked.push(args === undefined ? { name } : { name, args });
      const answer = answers.get(name);
      return answer ? answer() : null;
    },
  };

  const machine = new ConnectMachine(client, {
    listen: (event, fn) => {
      const set = listeners.get(event) ?? new Set();
      set.add(fn);
      listeners.set(event, set);
      return () => set.delete(fn);
    },
    onFocus: (fn) => {
      focus.add(fn);
      return () => focus.delete(fn);
    },
    now: () => Date.now(),
    setTimeout: (fn, ms) => setTimeout(fn, ms),
    clearTimeout: (t) => clearTimeout(t as ReturnType<typeof setTimeout>),
    setInterval: (fn, ms) => setInterval(fn, ms),
    clearInterval: (t) => clearInterval(t as ReturnType<typeof setInterval>),
  });

  return {
    machine,
    client,
    service,
    saved,
    invoked,
    counts,
    addStoreNamed,
    activeHandle: () => active,
    names: () => invoked.map((i) => i.name),
    /** Sets how a host command answers: a value, or a rejection. */
    answer(name: string, fn: () => Promise<unknown>) {
      answers.set(name, fn);
    },
    answerAddStore(fn: (named: string | null) => Promise<ToolOutcome>) {
      addStore = fn;
    },
    emit(event: string, payload: unknown) {
      for (const fn of [...(listeners.get(event) ?? [])]) fn(payload);
    },
    listening: (event: string) => listeners.get(event)?.size ?? 0,
    focus() {
      for (const fn of [...focus]) fn();
    },
    focusListeners: () => focus.size,
    /** Lets every answer already given run to its end. */
    settle: () => vi.advanceTimersByTimeAsync(0),
  };
}

/** A promise the test resolves or rejects itself. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, no) => { resolve = ok; reject = no; });
  return { promise, resolve, reject };
}
