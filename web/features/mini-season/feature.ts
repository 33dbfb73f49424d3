// The small view's shop shows the season in force, as the main view's does: it keeps no
// seasons record of its own, so the season is the one of the store's date while the setting
// `seasons` is on. It is handed again when that setting changes and with the daylight, so a
// small view left open shows the next season once its day comes.
import type { Feature } from '../../app/page-context';
import { blackFridayDate, seasonOn } from '../../service/retail-seasons';
import { storeDay } from '../../service/store-clock';
import { setSeasonView, type SeasonView } from '../../stage/things/thingViews';

/** As often as the daylight is looked at again. */
export const seasonEveryMs = 300_000;

/** The seasonal view of the shop on a store day, without a seasons record: no orders counted. */
export function seasonViewOn(day: string, seasonsOn: boolean): SeasonView {
  return { season: seasonsOn ? seasonOn(day)?.id ?? null : null, orders: 0, day, blackFriday: blackFridayDate(Number(day.slice(0, 4))) };
}

export const miniSeason: Feature = {
  name: 'mini-season',
  start({ settings, clock, life, on }) {
    const refresh = () => setSeasonView(seasonViewOn(storeDay(clock.now()), settings.get().seasons));
    refresh();
    life.every(seasonEveryMs, refresh);
    on('settings-changed', ({ changed }) => {
      if (changed.has('seasons')) refresh();
    });
  },
};
