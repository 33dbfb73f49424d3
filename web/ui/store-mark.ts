// A store's mark as markup: its logo, else the first letter of its name on a tile.
import type { StoreRecord } from '../service/account';
import { escapeHtml } from './format';

export function storeMark(store: Pick<StoreRecord, 'name' | 'logo'>): string {
  if (store.logo) return `<img class="store-mark" src="${escapeHtml(store.logo)}" alt="" draggable="false">`;
  // Direction marks and other invisible format characters are no letter to show.
  const letter = Array.from(store.name.replace(/\p{Cf}/gu, '').trim())[0]?.toUpperCase() || 'S';
  return `<span class="store-mark letter" aria-hidden="true">${escapeHtml(letter)}</span>`;
}
