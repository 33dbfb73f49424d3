// Drawing the small view's news into its list, and refreshing the ages shown.
import { feedGroup } from '../../service/activity-kinds';
import { activityIcon } from '../../ui/activity-icon';
import { isolatedHtml } from '../../ui/bidi';
import { agoShort, displayName, escapeHtml } from '../../ui/format';
import { icon } from '../../ui/icons';
import { eventPicture, faceHtml } from '../../ui/pictures';
import type { NewsRow } from './news-rows';

function emptyHtml(hasStore: boolean): string {
  const [glyph, title, text] = hasStore
    ? ['coffee', 'All quiet for now', 'Orders, carts and visitors will show up here.']
    : ['store', 'No store connected yet', 'Connect your store to watch its shoppers here.'];
  return `<li class="news-empty">${icon(glyph, 22)}<b>${title}</b><span>${text}</span></li>`;
}

function iconHtml(row: NewsRow): string {
  const { event } = row;
  if (event.activity === 'enter' || event.activity === 'leave') {
    return `<span class="news-ic news-face">${faceHtml(event.visitor)}<span class="pic-badge">${activityIcon(event.activity, 16)}</span></span>`;
  }
  if (row.plain) return eventPicture('news-ic', { activity: event.activity });
  return eventPicture('news-ic', { activity: event.activity, image: row.picture ?? undefined, handle: event.handle });
}

function rowHtml(row: NewsRow, hideDetails: boolean, now: number): string {
  const { event } = row;
  const classes = ['news', `k-${feedGroup(event.activity)}`, ...(row.fresh ? ['new'] : [])].join(' ');
  const name = `<b>${isolatedHtml(displayName(event.visitor, hideDetails))}</b>`;
  const sub = row.second ? `${name} \u00b7 ${escapeHtml(row.second)}` : name;
  const amount = row.amount ? `<span class="row-amt">${escapeHtml(row.amount)}</span>` : '';
  return `<li class="${classes}" data-t="${event.t}">${iconHtml(row)}` +
    `<span class="news-text"><span class="news-title">${escapeHtml(row.title)}</span><span class="news-sub">${sub}</span></span>` +
    `<span class="row-end">${amount}<span class="news-age">${agoShort(event.t, now)}</span></span></li>`;
}

/** Writes the rows (or the empty note); rows stop being fresh once drawn. */
export function renderNews(list: HTMLElement, rows: readonly NewsRow[], hasStore: boolean, hideDetails: boolean, now: number): void {
  list.innerHTML = rows.length ? rows.map((row) => rowHtml(row, hideDetails, now)).join('') : emptyHtml(hasStore);
  for (const row of rows) row.fresh = false;
}

/** The ages of the rows drawn, as of now. */
export function refreshNewsTimes(list: HTMLElement, now: number): void {
  for (const item of Array.from(list.querySelectorAll<HTMLElement>('.news[data-t]'))) {
    const age = item.querySelector('.news-age');
    if (age) age.textContent = agoShort(Number(item.dataset.t), now);
  }
}
