// The store drawer's markup: the street button, one card per store with its latest count,
// and the button that connects another store. Store names and domains are escaped.
import type { StoreRecord } from '../../service/account';
import { storeTypeTitle } from '../../service/store-type-titles';
import { isolate, isolatedHtml } from '../../ui/bidi';
import { escapeHtml } from '../../ui/format';
import { icon } from '../../ui/icons';
import { storeMark } from '../../ui/store-mark';
import type { Seen } from './street-counts';

export interface DrawerView {
  stores: StoreRecord[];
  active: string | null;
  seen: (store: StoreRecord) => Seen;
  village: boolean;
  onStreet: boolean;
}

const visitorsWord = (n: number) => (n === 1 ? 'visitor' : 'visitors');

/** The count on a card, as markup, and as words for its accessible label. */
export function countTexts(seen: Seen): { html: string; words: string } {
  if (seen.visitors === null) return { html: '<span class="st-count dim">Not checked yet</span>', words: 'not checked yet' };
  const n = Math.max(0, Math.round(seen.visitors));
  if (seen.live) {
    return { html: `<span class="st-count live"><span class="st-dot" aria-hidden="true"></span>${n} ${visitorsWord(n)} now</span>`, words: `${n} visitors now, live` };
  }
  return { html: `<span class="st-count${n === 0 ? ' dim' : ''}">${n} ${visitorsWord(n)} <span class="st-age">${escapeHtml(seen.age ?? '')}</span></span>`, words: `${n} visitors, ${seen.age ?? ''}` };
}

export function cardLabel(store: StoreRecord, seen: Seen, active: boolean, onStreet: boolean): string {
  const action = active ? (onStreet ? 'Your open shop. Step back inside' : 'Your open shop') : 'Open this shop';
  return `${isolate(store.name)}, ${isolate(store.domain)}. ${storeTypeTitle(store.type)}, ${countTexts(seen).words}. ${action}`;
}

export function drawerMarkup(view: DrawerView): string {
  const { stores, active, village, onStreet } = view;
  const activeStore = stores.find((s) => s.handle === active) ?? null;
  const picture = village ? '/looks/street-village.jpg' : '/looks/street-soft-clay.jpg';
  const more = stores.length > 5 ? `<span class="st-more">+${stores.length - 5} more</span>` : '';
  const street = onStreet
    ? `${icon('door', 18)}<span class="st-street-text"><b>Back into ${activeStore ? isolatedHtml(activeStore.name) : 'your shop'}</b><span>You are out on your street</span></span>`
    : `${icon('street', 18)}<span class="st-street-text"><b>See your street</b><span>${stores.length > 1 ? 'All your shops side by side' : 'Your shop from outside, with room for more'}</span></span>`;
  const cards = stores.map((store) => {
    const here = store.handle === active;
    const seen = view.seen(store);
    const handle = escapeHtml(store.handle);
    const name = isolatedHtml(store.name);
    return `<li class="st-card${here ? ' here' : ''}">`
      + `<button class="st-pick" type="button" data-key="s:${handle}" data-pick="${handle}"${here ? ' aria-current="true"' : ''} aria-label="${escapeHtml(cardLabel(store, seen, here, onStreet))}">`
      + `${storeMark(store)}<span class="st-text"><span class="st-name"><b>${name}</b>${here ? '<span class="st-open">Open</span>' : ''}</span>`
      + `<span class="st-domain">${isolatedHtml(store.domain)}</span>`
      + `<span class="st-type">${icon('store', 13)}${escapeHtml(storeTypeTitle(store.type))}</span>`
      + `${countTexts(seen).html}</span></button>`
      + `<button class="st-remove" type="button" data-key="x:${handle}" data-remove="${handle}" aria-label="${escapeHtml(`Disconnect ${isolate(store.name)}`)}" title="Disconnect this store">${icon('trash', 16)}</button></li>`;
  }).join('');
  return `<header class="st-head"><h2 id="stores-title">Your stores</h2>`
    + `<button class="st-close icon-btn" type="button" data-key="close" aria-label="Close the store list" title="Close (Esc)">${icon('close', 16)}</button></header>`
    + `<p class="st-lead">Each store has its own shop. The one you have open is watched live; the others keep the count from the last look at your street.</p>`
    + `<button class="st-street" type="button" data-key="street"><span class="st-pic"><img src="${picture}" alt="" draggable="false">${more}</span>${street}${icon('arrowRight', 16)}</button>`
    + `<h3 class="st-connected">Connected <span>${stores.length}</span></h3>`
    + `<ul class="st-list">${cards}</ul>`
    + `<button class="st-add" type="button" data-key="add">${icon('plus', 16)}<span class="st-street-text"><b>Connect a store</b><span>Each store gets its own shop on your street</span></span></button>`;
}
