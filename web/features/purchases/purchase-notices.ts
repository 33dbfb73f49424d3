// The notices of buying with credits: a purchase that did not go through, one Pellax
// confirmed later (and building work confirmed that could not be built), and purchases given
// back at Pellax.
import type { Notice } from '../../ui/notice';

const ok = (): Notice['actions'] => [{ label: 'OK', main: true, run: () => {} }];

/** A credit purchase that did not go through (never for a shortfall, which the Shop drawer explains). */
export function notBoughtNotice(why: string, reasonText: string, name: string): Notice {
  const title = why === 'unknown' ? 'Waiting for Pellax' : why === 'offline' ? 'Pellax could not be reached' : 'Nothing was bought';
  const text = why === 'unknown'
    ? `${reasonText} The app asks Pellax again by itself, and it is never paid for twice: if it went through, ${name} appears in your shop.`
    : `${reasonText} No credits were taken.`;
  return { kind: 'info', icon: 'dollar', title, text, actions: ok() };
}

export function wentThroughNotice(what: string): Notice {
  return {
    kind: 'info', icon: 'check', title: 'Your purchase went through', text: `Pellax has answered: ${what} is yours.`, actions: ok(),
  };
}

/** Why building work Pellax confirmed was not built: kept paid for later, no room for it ever, or no shop drawn yet. */
export type NotBuilt = 'ahead' | 'full' | 'later';

/** Building work that was paid for and not built: said plainly, never "is yours". */
export function paidNotBuiltNotice(name: string, why: NotBuilt): Notice {
  const text = why === 'ahead'
    ? `Pellax has answered: ${name} is paid for, but the shop could not take it just now, so nothing was built yet. It stays paid for: building it later is free.`
    : why === 'later'
      ? `Pellax has answered: ${name} is paid for. Nothing is built yet: it is built for you as soon as the shop is drawn.`
      : `Pellax has answered: ${name} was paid for, but the shop cannot take any more of it, so nothing was built. Undo it in Pellax > Settings > MCP and the credits go back to your store.`;
  return { kind: 'info', icon: 'dollar', title: 'Paid for, not built', text, actions: ok() };
}

export function givenBackNotice(names: readonly string[]): Notice {
  const one = names.length === 1;
  const text = `${names.join(', ')} ${one ? 'was' : 'were'} undone in Pellax > Settings > MCP, so the credits went back to your store and ` +
    `${one ? 'it has' : 'they have'} left the shop. You can buy ${one ? 'it' : 'them'} again at any time.`;
  return { kind: 'info', icon: 'dollar', title: 'Purchases given back in Pellax', text, actions: ok() };
}
