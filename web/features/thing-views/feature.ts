// What the main view tells the shop's things: the store hour, again every five minutes, and
// whether customer details are hidden, whenever that setting changes.
import type { Feature } from '../../app/page-context';
import { storeHourNow } from '../../service/store-clock';
import { setThingsView } from '../../stage/things/thingViews';

export const thingsHourEveryMs = 300_000;

export const thingViews: Feature = {
  name: 'thing-views',
  start({ settings, life, on }) {
    setThingsView({ hour: storeHourNow(), hidden: settings.get().hideDetails });
    life.every(thingsHourEveryMs, () => setThingsView({ hour: storeHourNow() }));
    on('settings-changed', ({ changed, settings: now }) => {
      if (changed.has('hideDetails')) setThingsView({ hidden: now.hideDetails });
    });
  },
};
