// What the shop's area shows when this computer cannot draw the shop.

export const cannotDrawTitle = 'This computer cannot draw the shop.';
export const cannotDrawText = 'Your store’s activity still comes in: the feed, the counts and the revenue keep up.';

/** Replaces whatever the shop's area held with a plain card that says so. */
export function showCannotDraw(host: HTMLElement): void {
  const doc = host.ownerDocument;
  const veil = doc.createElement('div');
  veil.className = 'loading-veil on cannot-draw';
  veil.setAttribute('role', 'status');
  const card = doc.createElement('div');
  card.className = 'loading-card';
  const title = doc.createElement('strong');
  title.className = 'loading-name';
  title.textContent = cannotDrawTitle;
  const text = doc.createElement('span');
  text.textContent = cannotDrawText;
  card.append(title, text);
  veil.append(card);
  host.replaceChildren(veil);
  host.dataset.cannotDraw = 'true';
}
