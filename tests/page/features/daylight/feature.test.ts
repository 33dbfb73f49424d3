// @vitest-environment happy-dom
// The shop is lit for the store's hour: at start, every five minutes, and when the day-and-night
// setting changes; with the setting off it is kept in daylight.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { daylight, daylightEveryMs, daylightHour } from '../../../../web/features/daylight/feature';
import type { Stage } from '../../../../web/stage/core/stage';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { fakeContext } from '../../app/fake-context';

let lit: Array<number | null>;
let ctx: ReturnType<typeof fakeContext>;

beforeEach(() => {
  vi.useFakeTimers();
  // 18:30 in Tokyo (UTC+9, no daylight saving).
  vi.setSystemTime(Date.UTC(2026, 11, 17, 9, 30));
  setStoreTimeZone('Asia/Tokyo');
  lit = [];
  ctx = fakeContext();
  const stage = { setDaylight: (hour: number | null) => lit.push(hour) } as unknown as Stage;
  ctx.services.provide('shop', { personOf: () => null, ingest: () => {}, count: () => {}, reframe: () => {}, stage, shoppers: 0 });
});

afterEach(() => {
  ctx.life.stop();
  setStoreTimeZone(null);
  vi.useRealTimers();
});

describe('daylight', () => {
  it.each([
    { dayNight: true, hour: 7.25, want: 7.25 },
    { dayNight: false, hour: 22, want: null },
  ])('day and night $dayNight at $hour lights for $want', ({ dayNight, hour, want }) => {
    expect(daylightHour(dayNight, () => hour)).toBe(want);
  });

  it('lights for the store’s hour at start and again every five minutes', () => {
    daylight.start(ctx);
    expect(lit).toEqual([18.5]);
    vi.advanceTimersByTime(daylightEveryMs - 1);
    expect(lit).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(lit).toEqual([18.5, 18.5 + 5 / 60]);
  });

  it('follows the day-and-night setting and no other', () => {
    daylight.start(ctx);
    ctx.settings.set({ volume: 0.3 });
    expect(lit).toEqual([18.5]);
    ctx.settings.set({ dayNight: false });
    expect(lit).toEqual([18.5, null]);
    vi.advanceTimersByTime(daylightEveryMs);
    expect(lit).toEqual([18.5, null, null]);
    ctx.settings.set({ dayNight: true });
    expect(lit.at(-1)).toBeCloseTo(18.5 + 5 / 60);
  });

  it('stops with the page', () => {
    daylight.start(ctx);
    ctx.life.stop();
    vi.advanceTimersByTime(daylightEveryMs * 2);
    expect(lit).toEqual([18.5]);
  });
});
