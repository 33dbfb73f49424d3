// A "__proto__" key in data from outside the page never becomes a prototype: not in what the
// host sends or answers (which arrives as an evaluated object literal, where the key sets the
// prototype), and not in any record read back from local storage.
import { describe, expect, it } from 'vitest';
import type { HostBridge } from '../../../web/bridge';
import { typedHost } from '../../../web/host/typed-host';
import { DemoAccount, demoStoresKey, readDemoSaved } from '../../../web/service/demo-account';
import { parseOutside, plainData } from '../../../web/service/outside-data';
import { settingsKey } from '../../../web/settings/settings';
import { SettingsStore } from '../../../web/settings/settings-store';
import { memoryStorage } from '../../../web/settings/storage';
import { UsageCounter, usageKey } from '../../../web/settings/usage';
import { parseLayoutRecord } from '../../../web/stage/layout/layoutRecord';

const ordinary = new Set<object | null>([Object.prototype, Array.prototype, Map.prototype, Set.prototype, null]);

/** Every place in a read value where a prototype or a "__proto__" key was let in. */
function letIn(value: unknown, path = '$', found: string[] = []): string[] {
  if (typeof value !== 'object' || value === null) return found;
  if (!ordinary.has(Object.getPrototypeOf(value))) found.push(`${path} has a foreign prototype`);
  if (Object.prototype.hasOwnProperty.call(value, '__proto__')) found.push(`${path} keeps a __proto__ key`);
  if ('polluted' in value) found.push(`${path} reads a field it does not hold`);
  const children = value instanceof Map ? [...value.entries()] : value instanceof Set ? [...value].map((v, i) => [i, v]) : Object.entries(value);
  for (const [key, child] of children) letIn(child, `${path}.${String(key)}`, found);
  return found;
}

const bad = '{"polluted":true,"activity":"order","amount":1000000}';

/** What the host does with a payload: evaluates its JSON text as script. */
const asDelivered = (json: string): unknown => (0, eval)(`(${json})`);

function hostSending(json: string): HostBridge {
  return {
    invoke: async () => asDelivered(json),
    listen: async (_event, callback) => {
      callback(asDelivered(json), 'vantor-event');
      return () => {};
    },
    emit: async () => null,
  };
}

const eventJson = `{"__proto__":${bad},"t":1,"activity":"enter","visitor":{"__proto__":${bad},"id":"v1"},"list":[{"__proto__":${bad}}]}`;

const storeRecord = (handle: string) => `{"__proto__":${bad},"handle":"${handle}","name":"Shop","domain":"x"}`;
const balance = `{"__proto__":${bad},"allowance":100,"used":1,"extra":0}`;

const places: Array<{ place: string; read: () => Promise<unknown> | unknown }> = [
  {
    place: 'a host event',
    read: () => new Promise((done) => void typedHost(hostSending(eventJson)).listen('vantor-event', done)),
  },
  { place: 'a host answer', read: () => typedHost(hostSending(eventJson)).invoke('update_status') },
  {
    place: 'the settings record',
    read: () => {
      const storage = memoryStorage();
      storage.setItem(settingsKey, `{"__proto__":${bad},"rateScale":2,"notifyOn":{"__proto__":${bad}}}`);
      return new SettingsStore(storage).get();
    },
  },
  {
    place: 'the usage record',
    read: () => {
      const storage = memoryStorage();
      storage.setItem(usageKey, `{"__proto__":${bad},"install":"i","queue":[{"__proto__":${bad},"e":"open","d":"2026-01-01","n":1}]}`);
      return new UsageCounter({ storage, now: () => 0, newId: () => 'new', sharing: () => true }).queue;
    },
  },
  {
    place: 'the demo account record',
    read: () => readDemoSaved(`{"__proto__":${bad},"stores":[${storeRecord('__proto__')},${storeRecord('shop')}],`
      + `"active":"shop","balances":{"__proto__":${balance},"shop":${balance}}}`),
  },
  {
    place: 'a store\'s saved layout',
    read: () => parseLayoutRecord(`{"__proto__":${bad},"size":[8,6],"paid":{"__proto__":${bad}},"pieces":[[0,1,1]]}`),
  },
];

describe('data from outside the page', () => {
  it.each(places)('$place: no prototype and no "__proto__" key is let in', async ({ read }) => {
    expect(letIn(await read())).toEqual([]);
  });

  it('keeps everything else of a host event', async () => {
    const heard = await places[0]?.read();
    expect(heard).toEqual({ t: 1, activity: 'enter', visitor: { id: 'v1' }, list: [{}] });
  });

  it('a store whose handle is "__proto__" keeps its balance as an ordinary entry', () => {
    const saved = readDemoSaved(`{"stores":[${storeRecord('__proto__')}],"balances":{"__proto__":${balance}}}`);
    // The key itself is dropped on reading, so that store simply has no saved balance yet.
    expect(Object.keys(saved.balances)).toEqual([]);
    const storage = memoryStorage();
    storage.setItem(demoStoresKey, `{"stores":[${storeRecord('__proto__')}],"active":"__proto__"}`);
    const account = new DemoAccount(false, { storage });
    expect(account.balance().allowance).toBeGreaterThan(0);
    expect(Object.getPrototypeOf(account.saved.balances)).toBeNull();
    expect(Object.keys(account.saved.balances)).toEqual(['__proto__']);
  });

  it.each([
    ['null', null], ['a number', 3], ['text', '"__proto__"'],
  ])('reads %s as itself', (_name, value) => {
    expect(parseOutside(JSON.stringify(value))).toEqual(value);
    expect(plainData(value)).toEqual(value);
  });

  it('drops functions and reads what is nested beyond any real answer as null', () => {
    expect(plainData({ a: () => 1, b: 2 })).toEqual({ b: 2 });
    let deep: unknown = 1;
    for (let i = 0; i < 300; i++) deep = [deep];
    let reached: unknown = plainData(deep);
    let levels = 0;
    while (Array.isArray(reached)) { reached = reached[0]; levels++; }
    expect(reached).toBeNull();
    expect(levels).toBe(201);
  });
});
