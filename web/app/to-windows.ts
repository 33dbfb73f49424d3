// Sending an event to every window of the application through the host.
import type { PageEventName, PageEvents } from '../host/events';
import type { TypedHost } from '../host/typed-host';

/** An event to every window; nothing without the bridge, and a failing bridge is ignored. */
export function sendToWindows<E extends PageEventName>(host: TypedHost | null, event: E, payload: PageEvents[E]): void {
  if (!host) return;
  try {
    host.emit(event, payload).catch(() => {});
  } catch {
    // A failing bridge must not stop the sender.
  }
}
