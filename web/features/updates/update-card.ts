// Draws the update card (`update-card`) and the settings button's dot from the records the
// update controller hands over. Each part is written only when it changed.
import { icon } from '../../ui/icons';
import type { UpdateCardView } from '../../settings/update-controller';
import type { CardLook } from '../../settings/update-card-look';

export function createUpdateCardView(doc: Document): UpdateCardView {
  const $ = (id: string) => doc.getElementById(id);
  const card = $('update-card');
  const settingsButton = $('open-settings');
  let shownIcon = '';

  const text = (id: string, value: string) => {
    const el = $(id);
    if (el && el.textContent !== value) el.textContent = value;
  };
  const setIcon = (name: string) => {
    const el = $('uc-ic');
    if (!el || shownIcon === name) return;
    shownIcon = name;
    el.innerHTML = icon(name, 18);
  };

  const drawBar = (look: CardLook) => {
    const bar = $('up-bar');
    if (!bar) return;
    bar.hidden = look.bar.hidden;
    bar.classList.toggle('unknown', look.bar.unknown);
    if (look.bar.fill) bar.style.setProperty('--p', look.bar.fill);
    else bar.style.removeProperty('--p');
    if (look.bar.value === null) bar.removeAttribute('aria-valuenow');
    else bar.setAttribute('aria-valuenow', String(look.bar.value));
  };

  return {
    drawCard(look) {
      if (!card) return;
      card.hidden = look === null;
      if (!look) return;
      card.dataset.state = look.state;
      text('uc-title', look.title);
      text('uc-sub', look.sub);
      text('uc-pct', look.percent);
      $('uc-pct')?.toggleAttribute('hidden', look.percent === '');
      text('uc-size', look.size);
      text('uc-left', look.left);
      setIcon(look.icon);
      const close = $('uc-close');
      if (close) close.hidden = look.closeHidden;
      const act = $('uc-act');
      if (act instanceof HTMLButtonElement) {
        text('uc-act', look.action ?? '');
        act.hidden = look.actionHidden;
        act.disabled = look.actionDisabled;
      }
      drawBar(look);
    },
    drawNote(title, line) {
      if (!card) return;
      card.hidden = false;
      card.dataset.state = 'note';
      text('uc-title', title);
      text('uc-sub', line);
      setIcon('cog');
    },
    setLeaving(on) {
      card?.classList.toggle('leaving', on);
    },
    setDot(dot, tip) {
      if (!settingsButton) return;
      settingsButton.classList.toggle('set-dot', dot);
      if (settingsButton.getAttribute('aria-label') !== tip) settingsButton.setAttribute('aria-label', tip);
      if (settingsButton.dataset.tip !== tip) settingsButton.dataset.tip = tip;
    },
  };
}
