import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../../web/settings/storage';
import {
  ageText, dueForRecount, noteStreetCount, readStreetCounts, seenOf, streetCountsKey,
} from '../../../../web/features/stores/street-counts';
import { streetHouses } from '../../../../web/features/stores/feature';

const min = 60_000;

describe('ageText', () => {
  it.each([
    [0, 'just now'],
    [29_000, 'just now'],
    [90_000, '2 min ago'],
    [59.4 * min, '59 min ago'],
    [59.6 * min, '1 h ago'],
    [23.6 * 60 * min, '24 h ago'],
    [24 * 60 * min, '1 d ago'],
    [3.4 * 1440 * min, '3 d ago'],
  ])('%s ms ago reads "%s"', (ago, text) => {
    expect(ageText(1_000_000_000 - ago, 1_000_000_000)).toBe(text);
  });
});

describe('saved counts', () => {
  it('read back what was noted; unreadable records count as empty', () => {
    const storage = memoryStorage();
    noteStreetCount(storage, 'fern', 4, 100);
    noteStreetCount(storage, 'oak', 0, 200);
    expect(readStreetCounts(storage)).toEqual({ fern: { visitors: 4, at: 100 }, oak: { visitors: 0, at: 200 } });
    for (const text of ['not json', '[1,2]', 'null', '{"fern":{"visitors":"4","at":1},"oak":{"visitors":1}}']) {
      storage.setItem(streetCountsKey, text);
      expect(Object.keys(readStreetCounts(storage))).toEqual([]);
    }
  });

  it('a handle such as "constructor" is only a key', () => {
    const storage = memoryStorage();
    expect(readStreetCounts(storage)['constructor']).toBeUndefined();
    noteStreetCount(storage, 'constructor', 2, 5);
    expect(readStreetCounts(storage)['constructor']).toEqual({ visitors: 2, at: 5 });
  });

  it('what the page has seen of each store', () => {
    const counts = { oak: { visitors: 6, at: 0 } };
    expect(seenOf('fern', 'fern', 3, counts, 5 * min)).toEqual({ visitors: 3, live: true, age: null });
    expect(seenOf('oak', 'fern', 3, counts, 5 * min)).toEqual({ visitors: 6, live: false, age: '5 min ago' });
    expect(seenOf('moss', 'fern', 3, counts, 5 * min)).toEqual({ visitors: null, live: false, age: null });
  });

  it('counts older than ten minutes, or missing, are due; never the active store', () => {
    const now = 100 * min;
    const counts = { oak: { visitors: 1, at: now - 10 * min }, moss: { visitors: 1, at: now - 10 * min - 1 }, fern: { visitors: 1, at: 0 } };
    expect(dueForRecount(['fern', 'oak', 'moss', 'quill'], 'fern', counts, now)).toEqual(['moss', 'quill']);
  });

  it('street houses carry the live count, the age or "not checked yet"', () => {
    const stores = ['fern', 'oak', 'moss'].map((handle) => ({ handle, name: handle.toUpperCase(), domain: `${handle}.example`, logo: null, color: handle === 'oak' ? '#123456' : null, type: 'fashion', typeChosen: true }));
    const houses = streetHouses(stores, 'fern', 2, { oak: { visitors: 5, at: 0 } }, 3 * min);
    expect(houses).toEqual([
      { id: 'fern', name: 'FERN', logo: null, color: null, visitors: 2, note: 'live', active: true },
      { id: 'oak', name: 'OAK', logo: null, color: '#123456', visitors: 5, note: '3 min ago', active: false },
      { id: 'moss', name: 'MOSS', logo: null, color: null, visitors: null, note: 'not checked yet', active: false },
    ]);
  });
});
