// @vitest-environment happy-dom
// The shop's things get the store hour at start and every five minutes, and follow the setting
// that hides customer details.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { thingViews, thingsHourEveryMs } from '../../../../web/features/thing-views/feature';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { setThingsSource, setThingsView, thingsView } from '../../../../web/stage/things/thingViews';
import type { TodayData } from '../../../../web/service/today-memory';
import { fakeContext } from '../../app/fake-context';

let ctx: ReturnType<typeof fakeContext>;
const today = { version: 0, data: () => ({}) as TodayData, touch() { this.version++; } };

beforeEach(() => {
  vi.useFakeTimers();
  // 18:30 in Tokyo (UTC+9, no daylight saving).
  vi.setSystemTime(Date.UTC(2026, 11, 17, 9, 30));
  setStoreTimeZone('Asia/Tokyo');
  setThingsSource({ today });
  setThingsView({ hour: null, hidden: false });
  ctx = fakeContext();
});

afterEach(() => {
  ctx.life.stop();
  setStoreTimeZone(null);
  vi.useRealTimers();
});

describe('thing views', () => {
  it('gives the store hour at start and again every five minutes, until the page stops', () => {
    thingViews.start(ctx);
    expect(thingsView.hour).toBe(18.5);
    vi.advanceTimersByTime(thingsHourEveryMs - 1);
    expect(thingsView.hour).toBe(18.5);
    vi.advanceTimersByTime(1);
    expect(thingsView.hour).toBeCloseTo(18.5 + 5 / 60, 9);
    ctx.life.stop();
    vi.advanceTimersByTime(thingsHourEveryMs);
    expect(thingsView.hour).toBeCloseTo(18.5 + 5 / 60, 9);
  });

  it('follows the hidden-details setting and redraws the things when it changes', () => {
    ctx.settings.set({ hideDetails: true });
    thingViews.start(ctx);
    expect(thingsView.hidden).toBe(true);
    const before = today.version;
    ctx.settings.set({ hideDetails: false });
    expect(thingsView.hidden).toBe(false);
    expect(today.version).toBeGreaterThan(before);
  });
});
