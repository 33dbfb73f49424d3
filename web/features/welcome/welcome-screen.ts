// The welcome screen on the element `welcome`: connecting the first store, or adding another.
// It draws the account's connect state on every change; the card is built when opened or
// when the mode changes, and the actions area is replaced only when its markup differs, so a
// redraw never takes the focus from what the merchant is using.
import type { Account, StoreRecord } from '../../service/account';
import { reducedMotion } from '../../ui/format';
import { installUrl, openLink } from '../../ui/outside-links';
import { actionsMarkup, cardMarkup } from './welcome-markup';
import { footerShown, welcomeBody, welcomeCard, type WelcomeMode } from './welcome-model';

export interface WelcomeHandlers {
  /** A store is connected and the merchant goes on to its shop. */
  done(store: StoreRecord): void;
}

export interface WelcomeScreen {
  open(mode: WelcomeMode): void;
  close(): void;
  readonly isOpen: boolean;
}

export interface WelcomeOptions {
  /** Removes the screen's listeners and subscription when it aborts. */
  signal?: AbortSignal;
  openLink?: (url: string) => void;
  /** Pellax ended the connection this page had. */
  ended?: () => boolean;
}

/** Runs an account step whose outcome the screen learns from the account's own state. */
function quietly(step: void | Promise<void> | undefined): void {
  Promise.resolve(step).catch((error: unknown) => console.error(error));
}

export function createWelcomeScreen(host: HTMLElement, account: Account, handlers: WelcomeHandlers, options: WelcomeOptions = {}): WelcomeScreen {
  const doc = host.ownerDocument;
  const open = options.openLink ?? openLink;
  let isOpen = false;
  let mode: WelcomeMode = 'first';
  let builtFor: WelcomeMode | null = null;
  let shownActions: string | null = null;
  let formShown = false;
  let typed = '';
  let picked: string | null = null;

  const actionsArea = () => host.querySelector<HTMLElement>('.wl-actions');
  const addressField = () => host.querySelector<HTMLInputElement>('#wl-address');

  function draw(): void {
    if (!isOpen) return;
    const state = account.state();
    if (state.step !== 'connected') picked = null;
    if (builtFor !== mode) {
      host.innerHTML = cardMarkup(welcomeCard(mode), reducedMotion());
      builtFor = mode;
      shownActions = null;
    }
    const foot = host.querySelector<HTMLElement>('.wl-foot');
    if (foot) foot.hidden = !footerShown(mode, state);
    const ended = options.ended?.() ?? false;
    const markup = actionsMarkup(welcomeBody({ mode, state, canStartOver: typeof account.startOver === 'function', formShown, picked, ended }));
    const area = actionsArea();
    if (area && markup !== shownActions) {
      area.innerHTML = markup;
      shownActions = markup;
      const field = addressField();
      if (field) field.value = typed;
    }
    if (state.step === 'idle') addressField()?.focus();
  }

  const connectedStore = (): StoreRecord | null => {
    const state = account.state();
    return state.step === 'connected' ? state.store : null;
  };

  const finish = (store: StoreRecord): void => {
    account.reset();
    handlers.done(store);
  };

  function act(word: string, target: HTMLElement): void {
    const state = account.state();
    switch (word) {
      case 'connect':
        quietly(account.connect());
        break;
      case 'again':
        quietly(account.connect(state.step === 'waiting' ? state.address : null));
        break;
      case 'cancel':
        quietly(account.cancel());
        break;
      case 'start-over':
        // A connection the host could not end stays as it was, and so does the screen.
        quietly(account.startOver?.());
        break;
      case 'retry':
        if (state.step === 'failed' && state.address) {
          formShown = true;
          typed = state.address;
        }
        account.reset();
        draw();
        break;
      case 'type':
        formShown = true;
        draw();
        break;
      case 'install':
        open(installUrl(target.dataset.install === 'not-installed' ? 'not-installed' : 'welcome'));
        break;
      case 'choose': {
        const store = connectedStore();
        if (store && picked) account.chooseType(store.handle, picked);
        draw();
        break;
      }
      case 'open': {
        const store = connectedStore();
        if (store) finish(store);
        break;
      }
      case 'close': {
        const store = connectedStore();
        if (store) finish(store);
        else screen.close();
        break;
      }
    }
  }

  host.addEventListener('click', (event) => {
    const target = event.target instanceof Element ? event.target : null;
    const tile = target?.closest<HTMLElement>('[data-type]');
    if (tile && host.contains(tile)) {
      picked = tile.dataset.type ?? null;
      draw();
      host.querySelector<HTMLElement>(`[data-type="${CSS.escape(picked ?? '')}"]`)?.focus();
      return;
    }
    const control = target?.closest<HTMLElement>('[data-act]');
    if (!control || !host.contains(control)) return;
    // Links are real addresses for the reader; the browser opens them, never this page.
    event.preventDefault();
    act(control.dataset.act ?? '', control);
  }, { signal: options.signal });

  host.addEventListener('input', (event) => {
    if (event.target instanceof HTMLInputElement && event.target.id === 'wl-address') typed = event.target.value;
  }, { signal: options.signal });

  host.addEventListener('submit', (event) => {
    event.preventDefault();
    const address = (addressField()?.value ?? typed).trim();
    if (address) quietly(account.connect(address));
  }, { signal: options.signal });

  doc.addEventListener('keydown', (event) => {
    if (!isOpen || mode !== 'add' || event.key !== 'Escape') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    screen.close();
  }, { capture: true, signal: options.signal });

  const unsubscribe = account.subscribe(draw);
  options.signal?.addEventListener('abort', unsubscribe);

  const screen: WelcomeScreen = {
    get isOpen() {
      return isOpen;
    },
    open(next) {
      mode = next;
      isOpen = true;
      formShown = false;
      typed = '';
      picked = null;
      host.hidden = false;
      doc.body.classList.add('welcoming');
      draw();
      host.querySelector<HTMLElement>('[data-act="connect"]')?.focus();
    },
    close() {
      if (!isOpen) return;
      isOpen = false;
      builtFor = null;
      shownActions = null;
      account.reset();
      host.hidden = true;
      host.innerHTML = '';
      doc.body.classList.remove('welcoming');
    },
  };
  return screen;
}
