import { describe, expect, it } from 'vitest';
import { BoughtItems } from '../../../web/economy/bought-items';
import { memoryStorage } from '../../../web/settings/storage';

const key = 'vantor.bought.v1.alpha';

describe('BoughtItems', () => {
  it('keeps a store’s pieces across reloads', () => {
    const storage = memoryStorage();
    const items = new BoughtItems('alpha', storage);
    items.add('cat');
    items.add('van');
    items.add('cat');
    items.remove('van');
    items.remove('never-had');
    expect(JSON.parse(storage.map.get(key) ?? '')).toEqual(['cat']);
    const again = new BoughtItems('alpha', storage);
    expect(again.has('cat')).toBe(true);
    expect(again.has('van')).toBe(false);
    expect(new BoughtItems('beta', storage).has('cat')).toBe(false);
  });

  it('lives in memory without a store', () => {
    const storage = memoryStorage();
    const items = new BoughtItems(null, storage);
    items.add('cat');
    expect(items.has('cat')).toBe(true);
    expect(storage.map.size).toBe(0);
  });

  it.each([
    ['text that is no JSON', '{oops', []],
    ['an object', '{"cat":true}', []],
    ['mixed values', '["cat",3,null,{"id":"van"},"rug-rings"]', ['cat', 'rug-rings']],
  ])('reads %s safely', (_what, text, ids) => {
    const storage = memoryStorage();
    storage.map.set(key, text);
    const items = new BoughtItems('alpha', storage);
    for (const id of ['cat', 'rug-rings', 'van', '3']) expect(items.has(id)).toBe(ids.includes(id));
  });

  it('adds what the other window stored and keeps what it removed', () => {
    const storage = memoryStorage();
    const here = new BoughtItems('alpha', storage);
    here.add('cat');
    storage.map.set(key, '["van"]');
    here.storageChanged('vantor.bought.v1.beta');
    expect(here.has('van')).toBe(false);
    here.storageChanged(key);
    expect(here.has('van')).toBe(true);
    expect(here.has('cat')).toBe(true);
  });

  it('keeps working when storage refuses', () => {
    const refusing = {
      getItem: (): string | null => {
        throw new Error('refused');
      },
      setItem: () => {
        throw new Error('full');
      },
    };
    const items = new BoughtItems('alpha', refusing);
    items.add('cat');
    items.storageChanged(key);
    expect(items.has('cat')).toBe(true);
  });
});
