import { describe, expect, it } from 'vitest';
import {
  activityKeys, activityKinds, feedGroup, isActivityKey, kindOf, softClayStations, villageStationOf, villageStations,
} from '../../../web/service/activity-kinds';
import { soundNames } from '../../../web/settings/settings';

// The figure's pose table and the floor layout's stations, as those modules name them.
const knownPoses = new Set([
  'walk', 'reach', 'hold', 'tap', 'pay', 'phone', 'look', 'confused', 'shrug', 'wave', 'celebrate', 'sit', 'clasp',
  'drum', 'sway', 'stretch', 'whistle', 'tidy', 'wipe', 'idle',
]);
const knownStations = new Set([
  'here', 'outside', 'doormat', 'rack', 'rack2', 'shelves', 'mirror', 'table', 'kiosk', 'filters', 'video', 'wishlist',
  'recommend', 'bundle', 'counter', 'cart', 'podium', 'cone', 'banner',
]);
const knownVillageStations = new Set([...knownStations, 'feature', 'sample', 'soldout']);

describe('activityKinds', () => {
  it('holds 38 unique keys of lower-case words joined by "_"', () => {
    expect(activityKeys).toHaveLength(38);
    expect(new Set(activityKeys).size).toBe(38);
    for (const key of activityKeys) expect(key).toMatch(/^[a-z]+(_[a-z]+)*$/);
  });

  it('names only known poses, stations and sounds', () => {
    for (const key of activityKeys) {
      const k = activityKinds[key];
      expect(knownPoses.has(k.pose), `${key} pose ${k.pose}`).toBe(true);
      expect(knownStations.has(k.station), `${key} station ${k.station}`).toBe(true);
      if (k.sound !== undefined) expect(soundNames).toContain(k.sound);
      expect(k.secs).toBeGreaterThan(0);
      expect(k.label.length).toBeGreaterThan(0);
    }
  });

  it.each([
    ['enter', 'Entered', 'doormat', 'idle', 1, 'bell', 'visit'],
    ['homepage', 'Opened homepage', 'doormat', 'look', 2, undefined, 'browse'],
    ['option', 'Picked an option', 'mirror', 'hold', 2.5, undefined, 'browse'],
    ['sold_out', 'Found it sold out', 'shelves', 'shrug', 2.5, undefined, 'problem'],
    ['no_results', 'Search found nothing', 'kiosk', 'confused', 3, 'empty', 'problem'],
    ['remove_from_cart', 'Removed from cart', 'here', 'shrug', 2, undefined, 'cart'],
    ['wishlist', 'Added to wishlist', 'wishlist', 'reach', 2.5, 'pop', 'cart'],
    ['checkout', 'Went to checkout', 'counter', 'pay', 3.5, 'tick', 'cart'],
    ['order', 'Placed an order', 'counter', 'celebrate', 3, 'coin', 'order'],
    ['leave', 'Left the store', 'outside', 'wave', 0.5, 'bye', 'visit'],
    ['reload', 'Reloaded the page', 'here', 'look', 1.5, undefined, 'browse'],
  ])('%s reads %s at %s', (key, label, station, pose, secs, sound, group) => {
    const k = kindOf(key);
    expect(k).toEqual(sound ? { label, station, pose, secs, sound } : { label, station, pose, secs });
    expect(feedGroup(key)).toBe(group);
  });

  it('keeps its fixed order', () => {
    expect(activityKeys.slice(0, 4)).toEqual(['enter', 'homepage', 'collection', 'next_page']);
    expect(activityKeys.slice(-3)).toEqual(['checkout', 'order', 'leave']);
    expect(activityKeys.indexOf('search_results')).toBe(20);
  });

  it('has sounds on exactly the eight sounding kinds; a kind without one makes none', () => {
    const sounding = activityKeys.filter((k) => 'sound' in activityKinds[k]);
    expect(sounding).toEqual(['enter', 'no_results', 'rage_click', 'not_found', 'wishlist', 'add_to_cart', 'checkout', 'order', 'leave']);
    expect('sound' in activityKinds.scroll).toBe(false);
  });

  it('recognises only its own keys, never inherited names', () => {
    expect(isActivityKey('toString')).toBe(false);
    expect(isActivityKey('__proto__')).toBe(false);
    expect(isActivityKey('ORDER')).toBe(false);
    expect(kindOf(42)).toBeUndefined();
    expect(feedGroup('anything')).toBe('browse');
  });
});

describe('village stations', () => {
  it('moves six kinds, to stations the village layout knows', () => {
    expect(Object.keys(villageStations).sort()).toEqual(
      ['back_in_stock', 'homepage', 'option', 'product_click', 'sold_out', 'variant_preview'],
    );
    for (const key of activityKeys) expect(knownVillageStations.has(villageStationOf(key, 'home'))).toBe(true);
  });

  it.each([
    ['option', 'fashion', 'mirror'],
    ['option', 'beauty', 'sample'],
    ['option', 'general', 'sample'],
    ['homepage', 'fashion', 'feature'],
    ['sold_out', 'toys', 'soldout'],
    ['checkout', 'toys', 'counter'],
  ] as const)('%s in a %s store goes to %s', (key, type, station) => {
    expect(villageStationOf(key, type)).toBe(station);
  });

  it('keeps the soft-clay stations to put back', () => {
    expect(softClayStations.option).toBe('mirror');
    expect(softClayStations.homepage).toBe('doormat');
  });
});
