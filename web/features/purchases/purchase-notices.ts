// The notices of buying with credits: a purchase that did not go through, one Pellax
// confirmed later, and purchases given back at Pellax.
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

export function givenBackNotice(names: readonly string[]): Notice {
  const one = names.length === 1;
  const text = `${names.join(', ')} ${one ? 'was' : 'were'} undone in Pellax > Settings > MCP, so the credits went back to your store and ` +
    `${one ? 'it has' : 'they have'} left the shop. You can buy ${one ? 'it' : 'them'} again at any time.`;
  return { kind: 'info', icon: 'dollar', title: 'Purchases given back in Pellax', text, actions: ok() };
}
