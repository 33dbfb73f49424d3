// Passes the host's own events on to the page bus, so features hear the update status and an
// added store without holding the bridge themselves. In a plain browser there is no host and
// nothing is heard.
import type { Feature } from '../../app/page-context';
import type { PageEventName, PageEvents } from '../../app/page-bus';
import type { HostEventName, HostEvents } from '../../host/events';

/** Each host event heard, and the bus event it goes out as. */
const forwarded = [
  ['vantor-update-status', 'update-status'],
  ['pellax-store-added', 'store-added'],
] as const satisfies ReadonlyArray<readonly [HostEventName, PageEventName]>;

export const hostEvents: Feature = {
  name: 'host-events',
  start({ host, bus, life }) {
    if (!host) return;
    for (const [hostEvent, busEvent] of forwarded) {
      const heard = (payload: HostEvents[typeof hostEvent]) => {
        if (!life.stopped) bus.emit(busEvent, payload as PageEvents[typeof busEvent]);
      };
      // Listening is answered later; a page stopped meanwhile lets go as soon as it is.
      void host.listen(hostEvent, heard).then(
        (unlisten) => (life.stopped ? unlisten() : life.onStop(unlisten)),
        () => {},
      );
    }
  },
};
