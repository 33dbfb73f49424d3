import { describe, expect, it, vi } from 'vitest';
import { defaultSettings, settingsKey, type Settings, type SettingsKey } from '../../../web/settings/settings';
import { SettingsStore, type StorageEventSource } from '../../../web/settings/settings-store';
import { memoryStorage, type KeyValueStorage } from '../../../web/settings/storage';

/** Two windows sharing one storage; a write in one is announced to the other only. */
function twoWindows() {
  const shared = memoryStorage();
  const handlers: Array<Array<(e: { key: string | null }) => void>> = [[], []];
  const source = (i: number): StorageEventSource => ({
    addEventListener: (_t, l) => void handlers[i]!.push(l),
    removeEventListener: (_t, l) => void handlers[i]!.splice(handlers[i]!.indexOf(l), 1),
  });
  const storageOf = (i: number): KeyValueStorage => ({
    getItem: (k) => shared.getItem(k),
    setItem: (k, v) => {
      shared.setItem(k, v);
      for (const h of handlers[1 - i]!) h({ key: k });
    },
  });
  const main = new SettingsStore(storageOf(0), source(0));
  const mini = new SettingsStore(storageOf(1), source(1));
  const clearAll = (from: number) => {
    shared.map.clear();
    for (const h of handlers[1 - from]!) h({ key: null });
  };
  const fireOther = (to: number, key: string) => { for (const h of handlers[to]!) h({ key }); };
  return { shared, main, mini, clearAll, fireOther };
}

type Heard = [Settings, Set<SettingsKey>, boolean];

function listen(store: SettingsStore) {
  const heard: Heard[] = [];
  store.subscribe((s, keys, other) => heard.push([s, keys, other]));
  return heard;
}

describe('SettingsStore', () => {
  it('reads the defaults from an empty storage; the first set writes the full record', () => {
    const storage = memoryStorage();
    const store = new SettingsStore(storage);
    expect(store.get()).toEqual(defaultSettings);
    store.set({ sound: false });
    expect(JSON.parse(storage.map.get(settingsKey)!)).toEqual({ ...defaultSettings, sound: false });
    expect(Object.keys(JSON.parse(storage.map.get(settingsKey)!))).toEqual(Object.keys(defaultSettings));
  });

  it.each([
    ['an empty partial', {}],
    ['current values', { look: 'soft-clay', maxShoppers: 30 }],
    ['a value that normalises to the current one', { maxShoppers: '40' }],
    ['an unknown key', { colour: 'red' }],
  ])('writes nothing and calls nobody for %s', (_name, partial) => {
    const storage = memoryStorage();
    const setItem = vi.spyOn(storage, 'setItem');
    const store = new SettingsStore(storage);
    const listener = vi.fn();
    store.subscribe(listener);
    store.set(partial as Partial<Settings>);
    expect(setItem).not.toHaveBeenCalled();
    expect(listener).not.toHaveBeenCalled();
  });

  it.each([
    [{ maxShoppers: 61 }, 'maxShoppers', 60],
    [{ jobAfter: 2.5 }, 'jobAfter', 3],
    [{ lowCredits: -4 }, 'lowCredits', 0],
    [{ volume: 1.2 }, 'volume', 1],
    [{ volume: 0.333 }, 'volume', 0.333],
  ] as const)('set %j stores %s %j', (partial, key, want) => {
    const storage = memoryStorage();
    const store = new SettingsStore(storage);
    store.set(partial);
    expect(store.get()[key]).toBe(want);
    expect(JSON.parse(storage.map.get(settingsKey)!)[key]).toBe(want);
  });

  it('replaces a nested record whole', () => {
    const store = new SettingsStore(memoryStorage());
    store.set({ notifyOn: { ...defaultSettings.notifyOn, enter: false, leave: false } });
    const heard = listen(store);
    store.set({ notifyOn: { order: false } } as unknown as Partial<Settings>);
    expect(store.get().notifyOn).toEqual({ order: false, enter: true, leave: true, add_to_cart: true, not_found: true, no_results: true });
    expect([...heard[0]![1]]).toEqual(['notifyOn']);
  });

  it('never changes a handed-out record in place', () => {
    const store = new SettingsStore(memoryStorage());
    const before = store.get();
    store.set({ sound: false });
    expect(before.sound).toBe(true);
    expect(store.get()).not.toBe(before);
    expect(Object.isFrozen(store.get())).toBe(true);
  });

  it('reset keeps the store type and announces only keys that were changed', () => {
    const store = new SettingsStore(memoryStorage());
    store.set({ storeType: 'beauty', sound: false, maxShoppers: 12 });
    const heard = listen(store);
    store.reset();
    expect(store.get()).toEqual({ ...defaultSettings, storeType: 'beauty' });
    expect([...heard[0]![1]].sort()).toEqual(['maxShoppers', 'sound']);
    expect(heard[0]![2]).toBe(false);
  });

  it('calls listeners in order and stops calling a removed one', () => {
    const store = new SettingsStore(memoryStorage());
    const order: string[] = [];
    store.subscribe(() => order.push('a'));
    const stop = store.subscribe(() => order.push('b'));
    store.set({ sound: false });
    stop();
    store.set({ sound: true });
    expect(order).toEqual(['a', 'b', 'a']);
  });

  it('keeps a change when the write fails', () => {
    const store = new SettingsStore({ getItem: () => null, setItem: () => { throw new Error('full'); } });
    const listener = vi.fn();
    store.subscribe(listener);
    store.set({ look: 'village' });
    expect(store.get().look).toBe('village');
    expect(listener).toHaveBeenCalledOnce();
  });

  it.each([
    ['unreadable storage', { getItem: () => { throw new Error('denied'); }, setItem: () => {} }],
    ['text that is not JSON', { getItem: () => '{oops', setItem: () => {} }],
    ['JSON that is not a record', { getItem: () => '"village"', setItem: () => {} }],
  ])('reads defaults from %s', (_name, storage) => {
    expect(new SettingsStore(storage).get()).toEqual(defaultSettings);
  });

  it('converts an older record on read and writes it back in the current form on the next change', () => {
    const storage = memoryStorage();
    storage.setItem(settingsKey, JSON.stringify({ rateOpen: 2, rateHidden: 0, look: 'village' }));
    const store = new SettingsStore(storage);
    expect([store.get().rateOpen, store.get().rateHidden]).toEqual([5, 3]);
    store.set({ sound: false });
    const stored = JSON.parse(storage.map.get(settingsKey)!);
    expect([stored.rateScale, stored.rateOpen, stored.rateHidden, stored.look]).toEqual([2, 5, 3, 'village']);
  });
});

describe('two windows', () => {
  it('a change of notify in the small view reaches the main view as from the other window', () => {
    const { main, mini } = twoWindows();
    const heardMain = listen(main);
    const heardMini = listen(mini);
    mini.set({ notify: false });
    expect(main.get().notify).toBe(false);
    expect(heardMain).toHaveLength(1);
    expect([...heardMain[0]![1]]).toEqual(['notify']);
    expect(heardMain[0]![2]).toBe(true);
    expect(heardMini[0]![2]).toBe(false);
  });

  it('a change of look in the main view reaches the small view', () => {
    const { main, mini } = twoWindows();
    const heardMini = listen(mini);
    main.set({ look: 'village' });
    expect(mini.get().look).toBe('village');
    expect(heardMini.map((h) => [[...h[1]], h[2]])).toEqual([[['look'], true]]);
  });

  it('clearing the whole storage makes the other window reload the defaults', () => {
    const { main, mini, clearAll } = twoWindows();
    main.set({ look: 'village', sound: false });
    const heardMini = listen(mini);
    clearAll(0);
    expect(mini.get()).toEqual(defaultSettings);
    expect([...heardMini[0]![1]].sort()).toEqual(['look', 'sound']);
  });

  it('stops following the other window once closed, and stays usable', () => {
    const { main, mini } = twoWindows();
    const heard = listen(mini);
    mini.close();
    main.set({ sound: !main.get().sound });
    expect([heard.length, mini.closed]).toEqual([0, true]);
    mini.set({ volume: 0.25 });
    expect(main.get().volume).toBe(0.25);
  });

  it('ignores storage events of other keys and events that change nothing', () => {
    const { main, fireOther } = twoWindows();
    const heard = listen(main);
    fireOther(0, 'vantor.usage.v1');
    fireOther(0, settingsKey);
    expect(heard).toHaveLength(0);
  });
});
