// What the merchant reads when connecting or adding a store did not work, by error word.
import { adminHost, shopDomain } from './store-platform';

export interface ConnectErrorText {
  title: string;
  text: string;
  /** The failure offers to install Pellax. */
  install?: true;
}

export const connectErrors = {
  declined: {
    title: 'The connection was not approved',
    text: 'Nothing was connected. You can try again whenever you like.',
  },
  'not-open': {
    title: 'Not available for that store yet',
    text: 'Pellax Vudi cannot connect to that store yet: its Pellax plan does not include MCP, or Pellax has not opened MCP for it. Check the store’s Pellax settings, or try another store.',
  },
  timeout: {
    title: 'We did not hear back',
    text: 'The connection was not approved in time. It may have been declined in Shopify, Pellax may not be open for MCP on that store yet, or the store may not have Pellax installed. Try again, and keep the browser tab open until it says your store is connected.',
    install: true,
  },
  'not-installed': {
    title: 'This store does not have Pellax yet',
    text: 'Pellax Vudi shows what Pellax sees in your store. Install Pellax from the Shopify App Store, turn on its tracking, then connect again.',
    install: true,
  },
  'not-found': {
    title: 'We could not find that store',
    text: `Check the address and try again. Use the store’s address on ${shopDomain}, like your-store.${shopDomain}, or its Shopify admin address on ${adminHost}.`,
  },
  offline: {
    title: 'No connection',
    text: 'The app could not reach Pellax. Check your internet connection and try again.',
  },
  already: {
    title: 'That store is already connected',
    text: 'You can switch to it from the store list at the top left.',
  },
  unavailable: {
    title: 'Pellax did not answer',
    text: 'Pellax did not finish the connection. Try again in a minute. If it keeps happening, disconnect and start again.',
  },
  plan: {
    title: 'Your Pellax plan does not include this',
    text: 'The store’s Pellax plan does not include MCP, is not active, or has no requests left this month. Change it in your store’s Pellax settings, then try again, or disconnect and start again with another store.',
  },
} as const satisfies Record<string, ConnectErrorText>;

export type ConnectError = keyof typeof connectErrors;

export const addStoreErrors = {
  declined: {
    title: 'The store was not added',
    text: 'Nothing changed, and your other stores stay connected. You can try again whenever you like.',
  },
  unavailable: {
    title: 'Pellax did not answer',
    text: 'The store was not added, and your other stores stay connected. Try again in a minute.',
  },
  plan: {
    title: 'That store’s Pellax plan does not include this',
    text: 'Its Pellax plan does not include MCP, is not active, or has no requests left this month. Change it in that store’s Pellax settings, then try again. Your other stores stay connected.',
  },
} as const satisfies Record<string, ConnectErrorText>;

const has = (table: object, key: string): boolean => Object.prototype.hasOwnProperty.call(table, key);

/** The texts for an error word: the add-store ones when adding and they have the word; any unknown word reads as "unavailable". */
export function connectErrorText(mode: 'first' | 'add', error: string): ConnectErrorText {
  if (mode === 'add' && has(addStoreErrors, error)) return addStoreErrors[error as keyof typeof addStoreErrors];
  return has(connectErrors, error) ? connectErrors[error as ConnectError] : connectErrors.unavailable;
}
