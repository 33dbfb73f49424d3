// Draws the watch loop's state: the speed card (status, slider, cost, hint, pause button)
// and the credits box of the main view.
import { icon } from '../../ui/icons';
import { creditsBoxTexts, speedCardTexts, type WatchSnapshot } from './watch-texts';

export interface WatchView {
  showStatus(s: WatchSnapshot): void;
  showCredits(s: WatchSnapshot): void;
}

function setText(el: Element | null, text: string): void {
  if (el && el.textContent !== text) el.textContent = text;
}

export function createWatchView(doc: Document): WatchView {
  const byId = (id: string) => doc.getElementById(id);
  /** The pause button is redrawn only when what it offers changes. */
  let shownButton: string | null = null;

  return {
    showStatus(s) {
      const t = speedCardTexts(s);
      const rate = byId('rate') as HTMLInputElement | null;
      if (rate) {
        rate.max = '9';
        if (rate.value !== String(t.rateValue)) rate.value = String(t.rateValue);
        rate.style.setProperty('--f', String(t.rateFraction));
        rate.setAttribute('aria-valuetext', t.rateValueText);
      }
      const cost = byId('rate-cost');
      setText(cost, t.cost);
      cost?.setAttribute('data-tip', t.costTip);
      setText(byId('rate-hint'), t.hint);
      byId('status')?.setAttribute('data-state', t.status);
      setText(byId('status-text'), t.statusText);
      const pause = byId('pause') as HTMLButtonElement | null;
      if (!pause) return;
      if (t.button !== shownButton) {
        shownButton = t.button;
        const live = t.button === 'pause';
        pause.innerHTML = live ? icon('pause', 14) : icon('play', 14);
        pause.setAttribute('aria-pressed', live ? 'false' : 'true');
        pause.setAttribute('aria-label', live ? 'Pause' : 'Resume');
        pause.setAttribute('data-tip', live ? 'Pause watching. Nothing is spent while paused.' : 'Resume watching the store');
      }
      pause.disabled = t.buttonDisabled;
    },
    showCredits(s) {
      const t = creditsBoxTexts(s);
      setText(byId('c-left'), t.number);
      setText(byId('m-credits'), t.number);
      const button = byId('credits');
      if (button) {
        button.classList.toggle('low', t.low);
        button.classList.toggle('out', t.out);
        button.setAttribute('data-tip', t.tip);
      }
      setText(byId('c-word'), t.word);
      byId('c-meter')?.style.setProperty('--p', `${t.meter}%`);
      setText(byId('c-reset'), t.reset);
    },
  };
}
