import { beforeEach, describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../../web/settings/storage';
import type { TodayData } from '../../../../web/service/today-memory';
import {
  accessoryKey, accessoryState, isDarkAtStore, isHolidaySeason, seasonView, setAccessoryState, setAccessoryStore, setSeasonView,
  setThingsSource, setThingsView, thingsHour, thingsView,
} from '../../../../web/stage/things/thingViews';

const today = { version: 0, data: () => ({}) as TodayData, touch() { this.version++; } };
let store = memoryStorage();

beforeEach(() => {
  store = memoryStorage();
  today.version = 0;
  setThingsSource({ today, storage: () => store });
  setAccessoryStore({ name: 'My store' });
});

describe('the things view', () => {
  it.each([[17.5, true], [17.49, false], [7, false], [6.99, true], [0, true], [12, false]])('is dark at store hour %s: %s', (hour, dark) => {
    expect(isDarkAtStore(hour)).toBe(dark);
  });

  it('merges a patch, bumps the version and gives its hour', () => {
    setThingsView({ hour: 18.25 });
    setThingsView({ hidden: true });
    expect(thingsView).toMatchObject({ hour: 18.25, hidden: true, arranging: false });
    expect(thingsHour()).toBe(18.25);
    expect(isDarkAtStore()).toBe(true);
    expect(today.version).toBe(2);
    setThingsView({ hour: null, hidden: false });
  });

  it('tells the holiday season and keeps Black Friday until told', () => {
    expect(seasonView.blackFriday).toBe('11-27');
    setSeasonView({ season: 'holidays', orders: 4, day: '2026-12-17' });
    expect(isHolidaySeason()).toBe(true);
    setSeasonView({ season: 'summer' });
    expect(isHolidaySeason()).toBe(false);
    expect(seasonView.orders).toBe(4);
    expect(today.version).toBe(2);
    setSeasonView({ season: null });
  });
});

describe('accessory choices', () => {
  it.each([
    [{ name: 'Shop', domain: 'shop.example', handle: 'shop-1' }, 'shop-1'],
    [{ name: 'Shop', domain: 'shop.example', handle: '' }, 'shop.example'],
    [{ name: 'Shop', domain: null, handle: null }, 'Shop'],
  ])('keys %o as %s', (s, key) => {
    expect(accessoryKey(s)).toBe(key);
  });

  it('merges, stores under the store and bumps the version', () => {
    setAccessoryStore({ name: 'Shop', handle: 'shop-1' });
    setAccessoryState({ word: 2 });
    setAccessoryState({ goal: 100 });
    expect(JSON.parse(store.map.get('vantor.acc.v1.shop-1')!)).toEqual({ word: 2, goal: 100 });
    expect(accessoryState()).toEqual({ word: 2, goal: 100 });
    expect(accessoryState({ name: 'Other' })).toEqual({});
    expect(today.version).toBe(2);
  });

  it.each([['not json', '{'], ['a list', '[1]'], ['a number', '7']])('reads %s as nothing', (_name, text) => {
    store.map.set('vantor.acc.v1.My store', text);
    expect(accessoryState()).toEqual({});
  });

  it('ignores a refused write', () => {
    setThingsSource({ storage: () => ({ getItem: () => null, setItem: () => { throw new Error('full'); } }) });
    expect(() => setAccessoryState({ word: 1 })).not.toThrow();
    expect(accessoryState()).toEqual({});
  });
});
