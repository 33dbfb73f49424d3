import { describe, expect, it } from 'vitest';
import {
  checkRates, creditsPerHour, defaultSettings, everyText, normaliseSettings, rateTexts, settingsKeys,
} from '../../../web/settings/settings';

describe('normaliseSettings', () => {
  it.each([null, undefined, 42, 'text', [], [1, 2], true])('reads %j as the defaults', (value) => {
    expect(normaliseSettings(value)).toEqual(defaultSettings);
  });

  it.each([
    ['maxShoppers', 61, 60],
    ['maxShoppers', '40', 30],
    ['maxShoppers', 4, 5],
    ['maxShoppers', Infinity, 30],
    ['maxShoppers', NaN, 30],
    ['jobAfter', 2.5, 3],
    ['jobAfter', 2.49, 2],
    ['jobAfter', null, 5],
    ['lowCredits', -4, 0],
    ['lowCredits', 501, 500],
    ['lowCredits', true, 50],
    ['volume', 1.2, 1],
    ['volume', 0.333, 0.333],
    ['volume', -0.5, 0],
    ['volume', '0.5', 0.7],
    ['hideDetails', 'yes', false],
    ['hideDetails', true, true],
    ['hoverTags', 0, true],
    ['look', 'village', 'village'],
    ['look', 'Village', 'soft-clay'],
    ['storeType', 'pets', 'pets'],
    ['storeType', 'toString', 'fashion'],
    ['feedFilter', 'problem', 'problem'],
    ['feedFilter', 'visit', 'all'],
    ['prioritise', 'vip', 'vip'],
    ['prioritise', ['vip'], 'everyone'],
  ] as const)('%s %j reads as %j', (key, value, want) => {
    expect(normaliseSettings({ rateScale: 2, [key]: value })[key]).toBe(want);
  });

  it('leaves the other keys intact when one is bad', () => {
    const got = normaliseSettings({ rateScale: 2, maxShoppers: 'lots', look: 'village', volume: 0.2 });
    expect(got.maxShoppers).toBe(30);
    expect(got.look).toBe('village');
    expect(got.volume).toBe(0.2);
  });

  it('rebuilds nested flags over their fixed keys', () => {
    const got = normaliseSettings({ notifyOn: { order: false, extra: false, enter: 'no' }, sounds: 'all off' });
    expect(got.notifyOn).toEqual({ order: false, enter: true, leave: true, add_to_cart: true, not_found: true, no_results: true });
    expect(Object.keys(got.notifyOn)).toEqual(['order', 'enter', 'leave', 'add_to_cart', 'not_found', 'no_results']);
    expect(got.sounds).toEqual(defaultSettings.sounds);
  });

  it('drops unknown keys, writes rateScale 2 and keeps the table order', () => {
    const got = normaliseSettings({ extra: 1, rateScale: 7, feedOpen: false });
    expect(Object.keys(got)).toEqual(settingsKeys);
    expect(got.rateScale).toBe(2);
    expect('extra' in got).toBe(false);
  });

  it.each([
    [{ rateOpen: 2, rateHidden: 0 }, 5, 3],
    [{ rateOpen: 7 }, 5, 3],
    [{ rateOpen: 6, rateHidden: 1 }, 9, 4],
    [{ rateOpen: 3, rateHidden: 4 }, 6, 7],
    [{ rateOpen: 5, rateHidden: 2.5 }, 8, 3],
    [{ rateOpen: '2', rateHidden: -1 }, 5, 3],
    [{ rateScale: '2', rateOpen: 0 }, 3, 3],
    [{ rateScale: 2, rateOpen: 12, rateHidden: -3 }, 9, 0],
    [{ rateScale: 2, rateOpen: 7.5, rateHidden: 0 }, 8, 0],
    [{ rateScale: 2, rateOpen: 'fast' }, 5, 3],
  ])('rates of %j read as open %i and hidden %i', (stored, open, hidden) => {
    const got = normaliseSettings(stored);
    expect([got.rateOpen, got.rateHidden]).toEqual([open, hidden]);
  });

  it('maps every older rate to the same seconds', () => {
    const legacy = [600, 300, 60, 30, 10, 5, 1];
    legacy.forEach((seconds, index) => {
      expect(checkRates[normaliseSettings({ rateOpen: index }).rateOpen]).toBe(seconds);
    });
  });
});

describe('check rates', () => {
  it('has ten rates, each with its sentence', () => {
    expect(checkRates).toEqual([3600, 1800, 1200, 600, 300, 60, 30, 10, 5, 1]);
    expect(rateTexts).toHaveLength(10);
    expect(rateTexts[9]).toBe('Live: you see each click as it happens.');
  });

  it.each([
    [3600, 1], [600, 6], [60, 60], [1, 3300], [5, 720],
  ])('checking every %i s costs %i credits an hour', (seconds, credits) => {
    expect(creditsPerHour(seconds)).toBe(credits);
  });
});

describe('everyText', () => {
  it.each([
    [3600, 'every hour'],
    [1800, 'every half hour'],
    [1200, 'every 20 minutes'],
    [600, 'every 10 minutes'],
    [300, 'every 5 minutes'],
    [60, 'every minute'],
    [30, 'every 30 seconds'],
    [10, 'every 10 seconds'],
    [5, 'every 5 seconds'],
    [1, 'every second'],
    [7200, 'every 2 hours'],
    [5400, 'every 1.5 hours'],
  ])('%i s reads %j', (seconds, text) => {
    expect(everyText(seconds)).toBe(text);
  });
});
