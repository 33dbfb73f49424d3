// The speech bubbles over the shoppers: a kind's icon, or a product picture with the icon as a
// badge. Everything is built with DOM calls: labels and addresses come from outside.
import { isActivityKey } from '../../service/activity-kinds';
import { pictureUrl, sizedPictureUrl } from '../../service/picture-url';
import { iconPictureUrl } from '../../ui/activity-icon';
import type { Bubble } from '../people/person';

export interface BubbleView {
  el: HTMLDivElement;
  key: string;
  /** What the element was filled for: a change of icon or product gives the new one its entrance. */
  icon: string;
  handle: string | null;
  label: string;
  /** The transform last written to the element. */
  transform?: string;
  /** Whether the element was last marked as the selected shopper's. */
  on?: boolean;
}

/**
 * The transform that puts a bubble over a point projected to (ndcX, ndcY) in a host of
 * `width` x `height` pixels, grown with the camera's zoom within bounds. Tenths of a pixel are
 * enough: a shopper standing still keeps the same text, so nothing is written for it.
 */
export function bubbleTransform(ndcX: number, ndcY: number, width: number, height: number, zoom: number): string {
  const scale = Math.min(1.9, Math.max(0.8, Math.sqrt((zoom * height) / 820)));
  return `translate(${(((ndcX + 1) / 2) * width).toFixed(1)}px, ${(((1 - ndcY) / 2) * height).toFixed(1)}px) scale(${scale.toFixed(3)})`;
}

/** Moves and marks a bubble, touching the element only where something changed. */
export function placeBubble(view: BubbleView, transform: string, on: boolean): void {
  if (view.transform !== transform) {
    view.el.style.transform = transform;
    view.transform = transform;
  }
  if (view.on !== on) {
    view.el.classList.toggle('on', on);
    view.on = on;
  }
}

/** A product whose picture is still being looked up: the bubble waits for it. */
export const pictureUnknown = '?';

/**
 * The picture a bubble shows: its own, else its product's (`pictureUnknown` while that is not
 * known yet); only accepted addresses, and none that failed to load before.
 */
export function bubblePicture(bubble: Bubble, productPics: ReadonlyMap<string, string | null>, brokenPics: ReadonlySet<string>): string | null {
  const usable = (address: string | null | undefined) => {
    const url = pictureUrl(address ?? null);
    return url && !brokenPics.has(url) ? url : null;
  };
  const own = pictureUrl(bubble.image ?? null);
  if (own) return usable(own);
  if (typeof bubble.handle !== 'string') return null;
  return productPics.has(bubble.handle) ? usable(productPics.get(bubble.handle)) : pictureUnknown;
}

function iconImage(doc: Document, kind: string, cls: string | null): HTMLImageElement {
  const img = doc.createElement('img');
  if (cls) img.className = cls;
  img.alt = '';
  img.draggable = false;
  img.decoding = 'async';
  img.src = iconPictureUrl(isActivityKey(kind) ? kind : 'leave');
  return img;
}

/**
 * Makes or refreshes the bubble element of one person. It is filled again only when the icon or
 * the picture changed, and plays its entrance only for a new icon or product (`calm`: never). A
 * picture waits behind a pulsing placeholder until it has loaded; one that fails joins
 * `brokenPics` and is never asked for again.
 */
export function renderBubble(
  doc: Document, view: BubbleView | null, bubble: Bubble, picture: string | null, calm: boolean, brokenPics: Set<string>,
): BubbleView {
  const key = `${bubble.icon}\u0000${picture ?? ''}`;
  const handle = typeof bubble.handle === 'string' ? bubble.handle : null;
  if (view && view.key === key) {
    if (view.label !== bubble.label) {
      const inner = view.el.firstElementChild as HTMLElement | null;
      inner?.setAttribute('aria-label', bubble.label);
      if (inner) inner.title = bubble.label;
      view.label = bubble.label;
    }
    return view;
  }
  const still = calm || (view !== null && view.icon === bubble.icon && view.handle === handle);
  const el = view?.el ?? doc.createElement('div');
  el.className = 'talk';
  el.replaceChildren();
  const inner = doc.createElement('div');
  inner.className = still ? 'talk-in still' : 'talk-in';
  inner.setAttribute('role', 'img');
  inner.setAttribute('aria-label', bubble.label);
  inner.title = bubble.label;
  if (picture) {
    inner.classList.add('pic', 'wait');
    if (picture !== pictureUnknown) {
      const pic = doc.createElement('img');
      pic.className = 'talk-pic';
      pic.alt = '';
      pic.referrerPolicy = 'no-referrer';
      pic.addEventListener('load', () => inner.classList.remove('wait'), { once: true });
      pic.addEventListener('error', () => {
        brokenPics.add(picture);
        pic.remove();
      }, { once: true });
      pic.src = sizedPictureUrl(picture, 96);
      inner.append(pic);
    }
    const load = doc.createElement('i');
    load.className = 'talk-load';
    inner.append(iconImage(doc, bubble.icon, 'talk-badge'), load);
  } else {
    inner.append(iconImage(doc, bubble.icon, null));
  }
  el.append(inner);
  return { el, key, icon: bubble.icon, handle, label: bubble.label };
}
