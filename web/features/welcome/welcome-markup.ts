// The welcome screen's markup from its view model. Every store text is escaped here.
import { escapeHtml } from '../../ui/format';
import { icon } from '../../ui/icons';
import { installUrl } from '../../ui/outside-links';
import { storeMark } from '../../ui/store-mark';
import type { WelcomeBody, WelcomeButton, WelcomeCard } from './welcome-model';

function button(b: WelcomeButton, extra = ''): string {
  const install = b.install ? ` data-install="${b.install}"` : '';
  return `<button type="button" class="btn lg${b.primary ? ' primary' : ''}${extra}" data-act="${b.act}"${install}${b.disabled ? ' disabled' : ''}>${escapeHtml(b.label)}</button>`;
}

/** An install link: a real address, which the screen opens in the browser itself. */
function link(b: WelcomeButton): string {
  const href = b.install ? installUrl(b.install) : '#';
  const install = b.install ? ` data-install="${b.install}"` : '';
  return `<a class="wl-link" href="${escapeHtml(href)}" data-act="${b.act}"${install}>${escapeHtml(b.label)}</a>`;
}

const buttons = (list: readonly WelcomeButton[]): string => `<div class="wl-buttons">${list.map((b) => button(b)).join('')}</div>`;

export function cardMarkup(card: WelcomeCard, reduced: boolean): string {
  const video = card.video
    ? `<video class="wl-video" src="${card.video.src}" poster="${card.video.poster}" loop muted playsinline${reduced ? '' : ' autoplay'} aria-label="${escapeHtml(card.video.label)}"></video>`
    : '';
  const footer = card.footer
    ? `<p class="wl-foot">${escapeHtml(card.footer.before)} ${link(card.footer.link)}${escapeHtml(card.footer.after)}</p>`
    : '';
  return `<div class="wl-card" role="dialog" aria-modal="true" aria-labelledby="wl-title" data-mode="${card.mode}">` +
    (card.close ? `<button type="button" class="icon-btn wl-close" data-act="close" aria-label="${escapeHtml(card.close)}">${icon('close', 18)}</button>` : '') +
    `<header class="wl-brand"><img src="/icons/app.png" width="36" height="36" alt="" draggable="false"><b>${escapeHtml(card.brand)}</b></header>` +
    video +
    `<h1 id="wl-title" class="wl-title">${escapeHtml(card.heading)}</h1>` +
    `<p class="wl-lead">${escapeHtml(card.lead)}</p>` +
    '<div class="wl-actions" aria-live="polite"></div>' +
    footer +
    '</div>';
}

export function actionsMarkup(body: WelcomeBody): string {
  switch (body.kind) {
    case 'idle': {
      const form = body.form
        ? '<form class="wl-form" novalidate>' +
          `<label class="wl-label" for="wl-address">${escapeHtml(body.form.label)}</label>` +
          '<div class="wl-row">' +
          `<input id="wl-address" class="wl-input" type="url" name="address" autocomplete="off" autocapitalize="off" spellcheck="false" placeholder="${escapeHtml(body.form.example)}">` +
          `<button type="submit" class="btn lg primary">${escapeHtml(body.form.button)}</button>` +
          '</div>' +
          `<p class="wl-note">${escapeHtml(body.form.note)}</p>` +
          '</form>'
        : '';
      const typeLink = body.typeLink ? `<button type="button" class="wl-link" data-act="type">${escapeHtml(body.typeLink)}</button>` : '';
      const ended = body.ended
        ? `<div class="wl-ended" role="status"><b>${escapeHtml(body.ended.title)}</b><p>${escapeHtml(body.ended.text)}</p></div>`
        : '';
      return ended + buttons(body.buttons) + `<p class="wl-note">${escapeHtml(body.note)}</p>` + typeLink + form;
    }
    case 'waiting':
      return `<h2 class="wl-step">${escapeHtml(body.heading)}</h2><p class="wl-text">${escapeHtml(body.text)}</p>` +
        buttons(body.buttons) +
        `<p class="wl-note">${escapeHtml(body.install.before)} ${link(body.install.link)}${escapeHtml(body.install.after)}</p>`;
    case 'returned':
      return `<h2 class="wl-step">${escapeHtml(body.heading)}</h2><p class="wl-text">${escapeHtml(body.text)}</p>` +
        '<span class="wl-spinner" role="progressbar" aria-label="Connecting"></span>';
    case 'connected': {
      const done = '<div class="wl-done">' + storeMark(body.store) +
        `<div class="wl-done-text"><b>${escapeHtml(body.heading)}</b><small>${escapeHtml(body.domain)}</small></div>` +
        `<span class="wl-tick">${icon('check', 18)}</span></div>`;
      if (body.choose) {
        const tiles = body.choose.tiles.map((t) =>
          `<button type="button" class="wl-type" role="radio" aria-checked="${t.checked}" data-type="${escapeHtml(t.type)}">` +
          `<img src="${escapeHtml(t.picture)}" alt="" draggable="false"><span>${escapeHtml(t.title)}</span></button>`).join('');
        return done +
          `<h2 class="wl-step">${escapeHtml(body.choose.title)}</h2><p class="wl-text">${escapeHtml(body.choose.text)}</p>` +
          `<div class="wl-types" role="radiogroup" aria-label="${escapeHtml(body.choose.group)}">${tiles}</div>` +
          buttons(body.buttons);
      }
      const setUp = body.setUpAs ? `<p class="wl-text">${escapeHtml(body.setUpAs.lead)} <b>${escapeHtml(body.setUpAs.title)}</b></p>` : '';
      return done + setUp + buttons(body.buttons);
    }
    case 'failed':
      return `<h2 class="wl-step">${escapeHtml(body.heading)}</h2><p class="wl-text">${escapeHtml(body.text)}</p>` + buttons(body.buttons);
  }
}
