// The notice popup: one modal question or message at a time. A new notice replaces an open
// one at once; Escape runs the dismiss, else the only action, else pulses the card.
import { escapeHtml, reducedMotion } from '../../ui/format';
import { icon } from '../../ui/icons';
import type { Notice, NoticeAction } from '../../ui/notice';

export interface NoticeDialog {
  readonly isOpen: boolean;
  show(notice: Notice): void;
}

export const noticeClosingMs = 170;
const pulseMs = 240;

function cardHtml(notice: Notice, ordered: NoticeAction[]): string {
  const art = notice.icon === 'dollar';
  const iconHtml = art ? '<img class="coin" src="/icons/coin.svg" width="44" height="44" alt="" draggable="false">' : icon(notice.icon, 28);
  const kind = ['stop', 'warn', 'info'].includes(notice.kind) ? notice.kind : 'info';
  const buttons = ordered
    .map((a, i) => `<button type="button" class="btn lg${a.main ? ' primary' : ''}" data-action="${i}">${escapeHtml(a.label)}</button>`)
    .join('');
  return `<div class="notice-card ${kind}">` +
    `<div class="notice-icon${art ? ' art' : ''}">${iconHtml}</div>` +
    `<h2 id="notice-title" class="notice-title">${escapeHtml(notice.title)}</h2>` +
    `<p id="notice-text" class="notice-text">${escapeHtml(notice.text)}</p>` +
    `<div class="notice-actions">${buttons}</div>` +
    (notice.hint ? `<p class="notice-hint">${escapeHtml(notice.hint)}</p>` : '') +
    '</div>';
}

/** `signal` removes the dialog's listeners and its closing timer when it aborts. */
export function createNoticeDialog(dialog: HTMLDialogElement, signal?: AbortSignal): NoticeDialog {
  let current: Notice | null = null;
  let closing: ReturnType<typeof setTimeout> | null = null;
  let returnFocus: Element | null = null;

  const finishClose = () => {
    if (closing !== null) clearTimeout(closing);
    closing = null;
    dialog.classList.remove('closing');
    if (dialog.open) dialog.close();
    if (returnFocus instanceof HTMLElement && returnFocus.isConnected) returnFocus.focus();
    returnFocus = null;
  };

  const close = (run?: () => void) => {
    if (!dialog.open || closing !== null) return;
    current = null;
    dialog.classList.add('closing');
    if (reducedMotion()) finishClose();
    else closing = setTimeout(finishClose, noticeClosingMs);
    run?.();
  };

  const pulse = () => {
    const card = dialog.querySelector<HTMLElement>('.notice-card');
    if (!card || reducedMotion() || typeof card.animate !== 'function') return;
    card.animate([{ transform: 'scale(1)' }, { transform: 'scale(1.025)' }, { transform: 'scale(1)' }], { duration: pulseMs });
  };

  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    if (!current) return;
    if (current.dismiss) close(current.dismiss);
    else if (current.actions.length === 1) close(current.actions[0]?.run);
    else pulse();
  }, { signal });
  // A click on the dialog element itself (not its card) is a click on the dimmed backdrop.
  dialog.addEventListener('click', (event) => {
    if (event.target === dialog && current) pulse();
  }, { signal });
  signal?.addEventListener('abort', () => {
    if (closing !== null) clearTimeout(closing);
    closing = null;
  });

  return {
    get isOpen() {
      return current !== null;
    },
    show(notice) {
      if (closing !== null) {
        // A closing notice finishes at once; the focus stays for the new one.
        const keep = returnFocus;
        returnFocus = null;
        finishClose();
        returnFocus = keep;
      }
      current = notice;
      const ordered = [...notice.actions.filter((a) => a.main), ...notice.actions.filter((a) => !a.main)];
      dialog.innerHTML = cardHtml(notice, ordered);
      dialog.querySelectorAll<HTMLButtonElement>('[data-action]').forEach((b) => {
        const action = ordered[Number(b.dataset.action)];
        b.addEventListener('click', () => close(action?.run), { signal });
      });
      if (!dialog.open) {
        returnFocus ??= document.activeElement;
        dialog.showModal();
      }
      const primary = dialog.querySelector<HTMLButtonElement>('.btn.primary') ?? dialog.querySelector<HTMLButtonElement>('button');
      primary?.focus();
    },
  };
}
