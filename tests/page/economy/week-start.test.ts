import { afterEach, describe, expect, it } from 'vitest';
import { weekStartDay, weekStartOfDay } from '../../../web/economy/week-start';
import { setStoreTimeZone } from '../../../web/service/store-clock';

describe('weekStartOfDay', () => {
  it.each([
    ['2026-12-14', '2026-12-14'], // Monday is its own week's start
    ['2026-12-16', '2026-12-14'],
    ['2026-12-20', '2026-12-14'], // Sunday ends the week
    ['2026-12-21', '2026-12-21'],
    ['2027-01-03', '2026-12-28'], // across the year
    ['2028-03-01', '2028-02-28'], // across a leap day
    ['2026-03-01', '2026-02-23'],
  ])('%s is in the week of %s', (day, monday) => {
    expect(weekStartOfDay(day)).toBe(monday);
  });

  it.each(['', 'yesterday', '2026-12-1', '20261214'])('%j has no week', (text) => {
    expect(weekStartOfDay(text)).toBeNull();
  });
});

describe('weekStartDay', () => {
  afterEach(() => setStoreTimeZone(null));

  // 2026-12-20T23:30Z is Sunday evening in UTC and New York, but Monday in Kiritimati (UTC+14).
  it.each([
    ['UTC', '2026-12-14'],
    ['America/New_York', '2026-12-14'],
    ['Pacific/Kiritimati', '2026-12-21'],
  ])('in %s the week starts %s', (zone, monday) => {
    setStoreTimeZone(zone);
    expect(weekStartDay(Date.parse('2026-12-20T23:30:00Z'))).toBe(monday);
  });
});
