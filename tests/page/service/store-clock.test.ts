import { afterEach, describe, expect, it } from 'vitest';
import {
  addDays, setStoreTimeZone, storeClock, storeDay, storeHour, storeTimeText, storeTimeZone, weekdayOf, storeDateText,
} from '../../../web/service/store-clock';

afterEach(() => setStoreTimeZone(null));

// 2026-03-14 23:30 UTC: already Sunday the 15th in Tokyo (UTC+9), still the 14th in London.
const lateSaturdayUtc = Date.UTC(2026, 2, 14, 23, 30);

describe('store clock', () => {
  it.each([undefined, null, '', 'Not/AZone', 'Mars/Olympus_Mons'])('%j reads in the computer zone', (zone) => {
    setStoreTimeZone(zone as string | null | undefined);
    expect(storeTimeZone()).toBeNull();
    const local = new Date(lateSaturdayUtc);
    const want = `${local.getFullYear()}-${String(local.getMonth() + 1).padStart(2, '0')}-${String(local.getDate()).padStart(2, '0')}`;
    expect(storeDay(lateSaturdayUtc)).toBe(want);
    expect(storeHour(lateSaturdayUtc)).toBe(local.getHours());
  });

  it('switching to Tokyo changes the day of the same instant', () => {
    setStoreTimeZone('Europe/London');
    expect(storeDay(lateSaturdayUtc)).toBe('2026-03-14');
    setStoreTimeZone('Asia/Tokyo');
    expect(storeTimeZone()).toBe('Asia/Tokyo');
    expect(storeDay(lateSaturdayUtc)).toBe('2026-03-15');
    expect(storeClock(lateSaturdayUtc)).toEqual({ y: 2026, m: 3, d: 15, h: 8, min: 30, wd: 0 });
  });

  it('reads half past midnight as hour 0 and "00:30"', () => {
    setStoreTimeZone('America/New_York');
    const halfPastMidnight = Date.UTC(2026, 0, 10, 5, 30); // EST is UTC-5
    expect(storeHour(halfPastMidnight)).toBe(0);
    expect(storeTimeText(halfPastMidnight)).toBe('00:30');
    expect(storeDay(halfPastMidnight)).toBe('2026-01-10');
  });

  it('reads a value that is not a number as the instant 0', () => {
    setStoreTimeZone('UTC');
    expect(storeDay('yesterday')).toBe('1970-01-01');
    expect(storeDay(NaN)).toBe('1970-01-01');
    expect(storeTimeText(Infinity)).toBe('00:00');
  });

  it('formats dates in the store zone', () => {
    setStoreTimeZone('Asia/Tokyo');
    expect(storeDateText(lateSaturdayUtc, { month: 'short', day: 'numeric' })).toBe('Mar 15');
  });

  it.each([
    ['2026-03-01', -1, '2026-02-28'],
    ['2024-12-31', 1, '2025-01-01'],
    ['2024-02-28', 1, '2024-02-29'],
    ['2026-01-31', 30, '2026-03-02'],
    ['2026-05-10', 0, '2026-05-10'],
    ['2026-03-29', -365, '2025-03-29'],
  ])('addDays(%s, %i) is %s', (key, n, want) => {
    expect(addDays(key, n)).toBe(want);
  });

  it.each([
    ['2026-11-27', 5],
    ['2026-03-15', 0],
    ['2000-01-01', 6],
    ['not a day', -1],
  ])('weekdayOf(%s) is %i', (key, want) => {
    expect(weekdayOf(key)).toBe(want);
  });
});
