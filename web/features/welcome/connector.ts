// Plugs the connect machine into the service client of the main view: the host's events
// that it hears, the window's focus and the page's timers, all let go when the page stops.
import type { FeatureContext } from '../../app/page-context';
import { ConnectMachine, type ConnectSurroundings } from '../../service/connect-machine';
import { ServiceClient } from '../../service/service-client';

export function connectSurroundings({ host, win, life }: Pick<FeatureContext, 'host' | 'win' | 'life'>): ConnectSurroundings {
  return {
    listen(event, fn) {
      if (!host) return () => {};
      let stopped = false;
      let unlisten: (() => void) | null = null;
      // Listening is answered later; one stopped meanwhile lets go as soon as it is.
      void host.listen(event, (payload) => {
        if (!stopped) fn(payload);
      }).then((u) => (stopped ? u() : (unlisten = u)), () => {});
      return () => {
        stopped = true;
        unlisten?.();
      };
    },
    onFocus(fn) {
      const heard = () => fn();
      win.addEventListener('focus', heard, { signal: life.signal });
      return () => win.removeEventListener('focus', heard);
    },
    now: () => Date.now(),
    setTimeout: (fn, ms) => life.after(ms, fn),
    clearTimeout: (t) => life.cancel(t as number),
    setInterval: (fn, ms) => life.every(ms, fn),
    clearInterval: (t) => life.cancel(t as number),
  };
}

/** The machine now connecting the account's stores, or null where the account connects by itself. */
export function plugConnector(ctx: Pick<FeatureContext, 'account' | 'host' | 'win' | 'life'>): ConnectMachine | null {
  const { account } = ctx;
  if (!(account instanceof ServiceClient) || account.passive) return null;
  const machine = new ConnectMachine(account, connectSurroundings(ctx));
  account.useConnector(machine);
  ctx.life.onStop(() => machine.stopLooking());
  return machine;
}
