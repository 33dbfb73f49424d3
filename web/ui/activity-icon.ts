// Pictures of event kinds and the village swap that keeps every /icons/ picture in the
// current look's set.
import { feedGroup, isActivityKey, type FeedGroup } from '../service/activity-kinds';
import { pageSettings } from '../settings/page-settings';
import { icon, type IconName } from './icons';

/** Picture names that exist in both looks; every other /icons/ picture has one version. */
export const swappableIconNames: ReadonlySet<string> = new Set([
  'add_to_cart', 'back_in_stock', 'best_sellers', 'bundle', 'cart_drawer', 'cart_offer', 'cart_page', 'checkout',
  'collection', 'enter', 'filter', 'filter_remove', 'homepage', 'instant_search', 'leave', 'next_page', 'no_results',
  'not_found', 'option', 'order', 'product_click', 'product_view', 'promotion', 'rage_click', 'recommendation', 'reload',
  'remove_from_cart', 'scroll', 'search', 'search_results', 'size_guide', 'sold_out', 'sort_change', 'upsell',
  'variant_preview', 'video', 'wishlist', 'wishlist_remove', 'stat-carts', 'stat-orders', 'stat-revenue', 'stat-visitors',
  'turtle', 'rabbit',
]);

const groupIcons: Record<FeedGroup, IconName> = {
  order: 'bag', cart: 'cart', problem: 'alert', visit: 'user', browse: 'activity',
};

export function groupIcon(group: FeedGroup): IconName {
  return groupIcons[group];
}

const failedKinds = new Set<string>();

function currentLook(): string {
  return pageSettings().get().look;
}

/** The address of a packaged icon picture in a look (only the swappable ones have two). */
export function iconPictureUrl(name: string, look = currentLook()): string {
  const village = look === 'village' && swappableIconNames.has(name);
  return village ? `/icons/village/${name}.png` : `/icons/${name}.png`;
}

/** A face picture's address for a look; the character name is kept to letters, digits and "-". */
export function faceIconUrl(character: string, look = currentLook()): string {
  const name = character.replace(/[^a-z0-9-]/gi, '');
  return look === 'village' ? `/icons/village/face-${name}.png` : `/icons/face-${name}.png`;
}

function cleanKind(kind: unknown): string {
  return String(kind ?? '').replace(/[^a-z0-9_]/g, '');
}

function standIn(kind: string, size: number): string {
  const inner = Math.round(size * 0.72);
  return `<span class="act-alt" style="width:${size}px;height:${size}px" data-act-alt="${kind}">${icon(groupIcon(feedGroup(kind)), inner)}</span>`;
}

/**
 * The picture of an event kind. Only known kinds become a picture address; anything else,
 * and a kind whose picture failed once, gives the drawn stand-by.
 */
export function activityIcon(kind: unknown, size = 24): string {
  const k = cleanKind(kind);
  const px = Number.isFinite(size) && size > 0 ? Math.round(size) : 24;
  if (!isActivityKey(k) || failedKinds.has(k)) return standIn(k, px);
  return `<img class="act" src="${iconPictureUrl(k)}" width="${px}" height="${px}" alt="" decoding="async" draggable="false" data-act="${k}">`;
}

/** Catches failed kind pictures anywhere in the document and swaps in the stand-by. */
export function installActivityIconFallback(doc: Document = document, signal?: AbortSignal): void {
  doc.addEventListener('error', (event) => {
    const img = event.target;
    if (!(img instanceof HTMLImageElement)) return;
    const kind = img.dataset.act;
    if (kind === undefined) return;
    const k = cleanKind(kind);
    failedKinds.add(k);
    const size = Number(img.getAttribute('width')) || 24;
    img.insertAdjacentHTML('afterend', standIn(k, size));
    img.remove();
  }, { capture: true, signal });
}

/** Points one picture at the current look's set when it is one of the two-look pictures. */
function swapOne(img: HTMLImageElement, look: string): void {
  const src = img.getAttribute('src') ?? '';
  if (!src.startsWith('/icons/')) return;
  let want: string | null = null;
  if (img.dataset.face !== undefined && img.dataset.faceName) {
    want = faceIconUrl(img.dataset.faceName, look);
  } else {
    const name = /^\/icons\/(?:village\/)?([a-z0-9_-]+)\.png$/.exec(src)?.[1];
    if (name && swappableIconNames.has(name)) want = iconPictureUrl(name, look);
  }
  if (want && want !== src) img.setAttribute('src', want);
}

export function swapIconsIn(root: ParentNode, look = currentLook()): void {
  if (root instanceof HTMLImageElement) swapOne(root, look);
  for (const img of Array.from(root.querySelectorAll<HTMLImageElement>('img[src^="/icons/"]'))) swapOne(img, look);
}

/** Keeps every /icons/ picture in the current look: now, for anything added later, and on a look change. */
export function swapVillageIcons(doc: Document = document): () => void {
  swapIconsIn(doc);
  const observer = new MutationObserver((records) => {
    const look = currentLook();
    for (const record of records) {
      for (const node of Array.from(record.addedNodes)) {
        if (node instanceof Element) swapIconsIn(node, look);
      }
    }
  });
  observer.observe(doc.body, { childList: true, subtree: true });
  const stop = pageSettings().subscribe((_s, changed) => {
    if (changed.has('look')) swapIconsIn(doc);
  });
  return () => {
    observer.disconnect();
    stop();
  };
}
