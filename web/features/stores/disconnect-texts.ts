// What the merchant is asked before a store is disconnected, and told when it could not be.
import type { StoreRecord } from '../../service/account';
import { isolate } from '../../ui/bidi';

export interface DisconnectAsk { title: string; text: string; action: string; whole: boolean }

/** The question; disconnecting the connection's first store while others remain ends them all. */
export function disconnectAsk(stores: readonly StoreRecord[], handle: string, first: string | null): DisconnectAsk | null {
  const store = stores.find((s) => s.handle === handle);
  if (!store) return null;
  const others = stores.filter((s) => s.handle !== handle);
  const whole = handle === first && others.length > 0;
  const title = `Disconnect ${isolate(store.name)}?`;
  if (whole) {
    const names = others.map((s) => isolate(s.name)).join(', ');
    return {
      title,
      text: `Pellax Vudi connected to Pellax through ${isolate(store.name)}, so disconnecting it ends the app’s connection to Pellax, and ${names} ${others.length === 1 ? 'is' : 'are'} disconnected too. Nothing changes in the stores themselves, and you can connect them again at any time.`,
      action: 'Disconnect all',
      whole,
    };
  }
  return {
    title,
    text: 'The app stops watching this store, and Pellax takes it off the app’s connection. Nothing changes in the store itself, and you can connect it again at any time.',
    action: 'Disconnect',
    whole,
  };
}

/** The notice when the disconnect did not happen: the store stays connected. */
export function disconnectFailed(name: string, fault: string | null): { title: string; text: string } {
  const why = fault === 'offline'
    ? 'Pellax could not be reached.'
    : fault === 'busy' || fault === 'unavailable'
      ? 'Pellax could not answer just now.'
      : 'Pellax did not confirm it.';
  return {
    title: `${isolate(name)} is still connected`,
    text: `The store could not be disconnected: ${why} Nothing was changed; you can try again in a moment.`,
  };
}
