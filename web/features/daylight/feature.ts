// Daylight follows the store's clock: the shop is lit for the store's hour now, again every
// five minutes and whenever the day-and-night setting changes; with the setting off it stays day.
// The shop's things (clocks, the open sign) read the store's hour whatever the setting.
import type { Feature } from '../../app/page-context';
import { storeHourNow } from '../../service/store-clock';
import { setThingsView } from '../../stage/things/thingViews';

export const daylightEveryMs = 300_000;

/** The hour the shop is lit for: the store's hour now, or none (daylight) with day and night off. */
export function daylightHour(dayNight: boolean, hourNow: () => number = storeHourNow): number | null {
  return dayNight ? hourNow() : null;
}

export const daylight: Feature = {
  name: 'daylight',
  start({ services, settings, life, on }) {
    const refresh = () => {
      const hour = storeHourNow();
      services.need('shop')?.stage?.setDaylight?.(daylightHour(settings.get().dayNight, () => hour));
      setThingsView({ hour });
    };
    refresh();
    life.every(daylightEveryMs, refresh);
    on('settings-changed', ({ changed }) => {
      if (changed.has('dayNight')) refresh();
    });
  },
};
