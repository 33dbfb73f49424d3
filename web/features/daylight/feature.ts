// Daylight follows the store's clock: the shop is lit for the store's hour now, again every
// five minutes and whenever the day-and-night setting changes; with the setting off it stays day.
import type { Feature } from '../../app/page-context';
import { storeHourNow } from '../../service/store-clock';

export const daylightEveryMs = 300_000;

/** The hour the shop is lit for: the store's hour now, or none (daylight) with day and night off. */
export function daylightHour(dayNight: boolean, hourNow: () => number = storeHourNow): number | null {
  return dayNight ? hourNow() : null;
}

export const daylight: Feature = {
  name: 'daylight',
  start({ services, settings, life, on }) {
    const refresh = () => services.need('shop')?.stage?.setDaylight?.(daylightHour(settings.get().dayNight));
    refresh();
    on('shop-ready', refresh);
    life.every(daylightEveryMs, refresh);
    on('settings-changed', ({ changed }) => {
      if (changed.has('dayNight')) refresh();
    });
  },
};
