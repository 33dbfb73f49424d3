import { describe, expect, it } from 'vitest';
import { OwnedTypes } from '../../../web/economy/owned-types';
import { memoryStorage } from '../../../web/settings/storage';

const key = 'vantor.types.v1.alpha';

function countingStorage() {
  const inner = memoryStorage();
  const writes: string[] = [];
  return { map: inner.map, writes, getItem: inner.getItem, setItem: (k: string, v: string) => (writes.push(v), inner.setItem(k, v)) };
}

describe('OwnedTypes', () => {
  it('adds each type once, keeps only store types and persists', () => {
    const storage = memoryStorage();
    const types = new OwnedTypes('alpha', storage);
    types.add('beauty');
    types.add('beauty');
    types.add('spaceships');
    types.add('pets');
    types.remove('pets');
    types.remove('toys');
    types.setUsing('beauty');
    expect(JSON.parse(storage.map.get(key) ?? '')).toEqual({ owned: ['beauty'], using: 'beauty' });
    const again = new OwnedTypes('alpha', storage);
    expect(again.owned()).toEqual(['beauty']);
    expect(again.using()).toBe('beauty');
  });

  it('writes the type in use only when it changes', () => {
    const storage = countingStorage();
    const types = new OwnedTypes('alpha', storage);
    types.setUsing('music');
    types.setUsing('music');
    types.setUsing('spaceships'); // not a store type: nothing in use
    types.setUsing(null);
    expect(storage.writes.map((w) => JSON.parse(w).using)).toEqual(['music', null]);
  });

  it.each([
    ['text that is no JSON', '{oops', [], null],
    ['a list', '["beauty"]', [], null],
    ['other values dropped', '{"owned":["beauty","spaceships",4,"beauty","toString","pets"],"using":"spaceships"}', ['beauty', 'pets'], null],
    ['owned not a list', '{"owned":"beauty","using":"general"}', [], 'general'],
  ])('reads %s safely', (_what, text, owned, using) => {
    const storage = memoryStorage();
    storage.map.set(key, text);
    const types = new OwnedTypes('alpha', storage);
    expect(types.owned()).toEqual(owned);
    expect(types.using()).toBe(using);
  });

  it('replaces both fields with what the other window stored', () => {
    const storage = memoryStorage();
    const here = new OwnedTypes('alpha', storage);
    here.add('beauty');
    here.setUsing('beauty');
    storage.map.set(key, '{"owned":["toys"]}');
    here.storageChanged('vantor.types.v1.beta');
    expect(here.owned()).toEqual(['beauty']);
    here.storageChanged(key);
    expect(here.owned()).toEqual(['toys']);
    expect(here.using()).toBeNull();
  });

  it('counts only the types it was given', () => {
    const types = new OwnedTypes('alpha', memoryStorage(), ['fashion', 'general']);
    types.add('beauty');
    types.add('fashion');
    expect(types.owned()).toEqual(['fashion']);
  });
});
