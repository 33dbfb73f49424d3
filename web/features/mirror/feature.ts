// The small view's mirror of the main window: every shopper event the main view replays is
// replayed in this view's own shop, and the watch status, the credits and the pictures found
// go on the page bus for the small view's panels. It listens only; it never sends.
import type { Feature } from '../../app/page-context';
import type { EventName } from '../../host/events';
import { isCountOnly, mirroredCredits, mirroredEvent, mirroredPicture, mirroredStatus } from './mirror-payloads';

/** The numbers follow a replayed event once the shop has taken it in. */
const statsAfterEventMs = 50;

export const mirror: Feature = {
  name: 'mirror',
  start({ host, doc, bus, services, life }) {
    if (!host) return;
    const listen = (event: EventName, heard: (payload: unknown) => void) => {
      void host.listen(event, (payload) => {
        if (!life.stopped) heard(payload);
      }).then(
        // Listening is answered later; a page stopped meanwhile lets go as soon as it is.
        (unlisten) => (life.stopped ? unlisten() : life.onStop(unlisten)),
        () => {},
      );
    };
    let statsArmed = false;
    listen('vantor-event', (payload) => {
      const event = mirroredEvent(payload);
      if (!event) return;
      const shop = services.need('shop');
      // One of a flood the main window only counted: counted here too, and not shown.
      if (isCountOnly(payload)) {
        if (shop) shop.count(event);
        else bus.emit('counted', event);
      } else shop?.ingest(event);
      // Hidden, the numbers are drawn afresh when the view shows again; a burst redraws once.
      if (doc.visibilityState !== 'visible' || statsArmed) return;
      statsArmed = true;
      life.after(statsAfterEventMs, () => {
        statsArmed = false;
        services.need('stats')?.show();
      });
    });
    listen('vantor-credits', (payload) => bus.emit('credits', mirroredCredits(payload)));
    listen('vantor-status', (payload) => bus.emit('status', mirroredStatus(payload)));
    listen('vantor-picture', (payload) => {
      const picture = mirroredPicture(payload);
      if (!picture) return;
      services.need('shop')?.stage?.productImage(picture.handle, picture.url);
      bus.emit('picture', picture);
    });
  },
};
