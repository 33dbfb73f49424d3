// What the welcome screen shows for each mode and connect state, as plain data: the card
// around it and the actions area inside. Texts of stores are kept raw here; the markup
// escapes them.
import type { ConnectState, StoreRecord } from '../../service/account';
import { connectErrorText } from '../../service/connect-errors';
import { storeTypeTitle } from '../../service/store-type-titles';
import { isolate } from '../../ui/bidi';
import { storeTypes } from '../../settings/settings';
import { shopDomain } from '../../service/store-platform';

export type WelcomeMode = 'first' | 'add';

/** The `data-act` words of the screen's controls. */
export type WelcomeAct =
  | 'connect' | 'again' | 'cancel' | 'retry' | 'install' | 'start-over' | 'type' | 'choose' | 'open' | 'close';

export type InstallFrom = 'welcome' | 'not-installed';

export interface WelcomeButton {
  act: WelcomeAct;
  label: string;
  primary?: true;
  disabled?: true;
  install?: InstallFrom;
}

export interface WelcomeInput {
  mode: WelcomeMode;
  state: ConnectState;
  /** The account can disconnect and start again. */
  canStartOver: boolean;
  /** The merchant chose to type the store's address. */
  formShown: boolean;
  /** The kind of shop picked on the connected screen, not yet used. */
  picked: string | null;
  /** Pellax ended the connection the page had; the first screen says so. */
  ended?: boolean;
}

export interface TypeTile {
  type: string;
  title: string;
  picture: string;
  checked: boolean;
}

export interface AddressForm {
  label: string;
  example: string;
  button: string;
  note: string;
}

export type WelcomeBody =
  | { kind: 'idle'; ended: EndedNote | null; buttons: WelcomeButton[]; note: string; typeLink: string | null; form: AddressForm | null }
  | { kind: 'waiting'; heading: string; text: string; buttons: WelcomeButton[]; install: { before: string; link: WelcomeButton; after: string } }
  | { kind: 'returned'; heading: string; text: string }
  | {
      kind: 'connected';
      store: StoreRecord;
      heading: string;
      domain: string;
      /** Asks for the kind of shop when it could not be told. */
      choose: { title: string; text: string; group: string; tiles: TypeTile[] } | null;
      /** Says which kind of shop it is set up as. */
      setUpAs: { lead: string; title: string } | null;
      buttons: WelcomeButton[];
    }
  | { kind: 'failed'; error: string; heading: string; text: string; buttons: WelcomeButton[] };

export interface WelcomeCard {
  mode: WelcomeMode;
  close: string | null;
  brand: string;
  video: { src: string; poster: string; label: string } | null;
  heading: string;
  lead: string;
  footer: { before: string; link: WelcomeButton; after: string } | null;
}

export interface EndedNote {
  title: string;
  text: string;
}

/** Why the merchant is back at the start after Pellax ended the connection. */
export const endedNote: EndedNote = {
  title: 'Pellax ended this connection',
  text: 'The connection to Pellax has ended, so the app stopped watching your stores. Nothing changes in the stores themselves, and you can connect them again at any time.',
};

export const connectNote = 'Opens Shopify in your browser. You pick your store and approve the connection in Pellax, then come back here.';

export const addressForm: AddressForm = {
  label: 'Store address',
  example: `your-store.${shopDomain}`,
  button: 'Connect',
  note: `Use the store’s address on ${shopDomain}, or its Shopify admin address.`,
};

export function welcomeCard(mode: WelcomeMode): WelcomeCard {
  const first = mode === 'first';
  return {
    mode,
    close: first ? null : 'Close',
    brand: 'Pellax Vudi',
    video: first
      ? { src: '/onboarding/preview.mp4', poster: '/onboarding/poster.jpg', label: 'Pellax Vudi showing a store\'s visitors as shoppers in a small shop' }
      : null,
    heading: first ? 'Watch your store come alive' : 'Connect another store',
    lead: first
      ? 'Every visitor to your online store becomes a shopper in your own little shop. See them browse, search, add to cart and check out, as it happens.'
      : 'Each store gets its own shop. You can switch between them from the store list.',
    footer: first
      ? {
          before: 'New to Pellax?',
          link: { act: 'install', label: 'Install it from the Shopify App Store', install: 'welcome' },
          after: ', then come back to connect.',
        }
      : null,
  };
}

/** The footer shows only in the first mode while nothing is under way. */
export function footerShown(mode: WelcomeMode, state: ConnectState): boolean {
  return mode === 'first' && state.step === 'idle';
}

function connectedBody(store: StoreRecord, picked: string | null): WelcomeBody {
  const heading = `${isolate(store.name)} is connected`;
  if (store.type === 'general' && !store.typeChosen) {
    const tiles = storeTypes
      .filter((type) => type !== 'general')
      .map((type) => ({ type, title: storeTypeTitle(type), picture: `/stores/${type}.jpg`, checked: type === picked }));
    const chosen = tiles.some((t) => t.checked);
    return {
      kind: 'connected',
      store,
      heading,
      domain: store.domain,
      choose: {
        title: 'Choose your kind of shop',
        text: `We could not tell what ${isolate(store.name)} sells, so the choice is yours. It is free, and it is made once.`,
        group: 'Kind of shop',
        tiles,
      },
      setUpAs: null,
      buttons: [
        { act: 'choose', label: 'Use this shop', primary: true, ...(chosen ? {} : { disabled: true as const }) },
        { act: 'open', label: 'Keep the general store' },
      ],
    };
  }
  return {
    kind: 'connected',
    store,
    heading,
    domain: store.domain,
    choose: null,
    setUpAs: { lead: 'Your shop is set up as', title: storeTypeTitle(store.type) },
    buttons: [{ act: 'open', label: 'Open my shop', primary: true }],
  };
}

function failedBody(input: WelcomeInput, error: string): WelcomeBody {
  const texts = connectErrorText(input.mode, error);
  const buttons: WelcomeButton[] = [{ act: 'retry', label: 'Try again', primary: true }];
  if (texts.install) buttons.push({ act: 'install', label: 'Install Pellax', install: 'not-installed' });
  if (input.mode === 'first' && (error === 'unavailable' || error === 'plan') && input.canStartOver) {
    buttons.push({ act: 'start-over', label: 'Disconnect and start again' });
  }
  return { kind: 'failed', error, heading: texts.title, text: texts.text, buttons };
}

export function welcomeBody(input: WelcomeInput): WelcomeBody {
  const { state } = input;
  switch (state.step) {
    case 'waiting':
      if (state.returned) {
        return {
          kind: 'returned',
          heading: 'Connecting your store',
          text: 'Pellax approved Pellax Vudi. Getting your store ready, this takes a few seconds.',
        };
      }
      return {
        kind: 'waiting',
        heading: 'Finish in your browser',
        text: 'Choose your store in Shopify and approve Pellax Vudi in Pellax. This screen updates by itself once your store is connected.',
        buttons: [{ act: 'again', label: 'Open the page again', primary: true }, { act: 'cancel', label: 'Cancel' }],
        install: {
          before: 'Store does not have Pellax yet?',
          link: { act: 'install', label: 'Install Pellax', install: 'not-installed' },
          after: ', then connect again.',
        },
      };
    case 'connected':
      return connectedBody(state.store, input.picked);
    case 'failed':
      return failedBody(input, state.error);
    default:
      return {
        kind: 'idle',
        ended: input.mode === 'first' && input.ended ? endedNote : null,
        buttons: [{ act: 'connect', label: 'Connect a store', primary: true }],
        note: connectNote,
        typeLink: input.mode === 'add' && !input.formShown ? 'Enter your store address instead' : null,
        form: input.mode === 'add' && input.formShown ? addressForm : null,
      };
  }
}
