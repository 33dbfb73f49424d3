// The speech bubbles over the shoppers: a kind's icon, or a product picture with the icon as a
// badge. Everything is built with DOM calls: labels and addresses come from outside.
import { isActivityKey } from '../../service/activity-kinds';
import { pictureUrl, sizedPictureUrl } from '../../service/picture-url';
import { iconPictureUrl } from '../../ui/activity-icon';
import type { Bubble } from '../people/person';

export interface BubbleView {
  el: HTMLDivElement;
  key: string;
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

/** The picture a bubble may show: its own, else the product's remembered one; only accepted addresses. */
export function bubblePicture(bubble: Bubble, productPics: ReadonlyMap<string, string | null>): string | null {
  const own = pictureUrl(bubble.image);
  if (own) return own;
  if (typeof bubble.handle === 'string') return pictureUrl(productPics.get(bubble.handle) ?? null);
  return null;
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

/** Makes or refreshes the bubble element of one person. */
export function renderBubble(doc: Document, view: BubbleView | null, bubble: Bubble, picture: string | null, still: boolean): BubbleView {
  const key = `${bubble.icon}\u0000${bubble.label}\u0000${picture ?? ''}`;
  if (view && view.key === key) return view;
  const el = view?.el ?? doc.createElement('div');
  el.className = 'talk';
  el.replaceChildren();
  const inner = doc.createElement('div');
  inner.className = still ? 'talk-in still' : 'talk-in';
  inner.setAttribute('role', 'img');
  inner.setAttribute('aria-label', bubble.label);
  inner.title = bubble.label;
  if (picture) {
    inner.classList.add('pic');
    const pic = doc.createElement('img');
    pic.className = 'talk-pic';
    pic.alt = '';
    pic.referrerPolicy = 'no-referrer';
    pic.src = sizedPictureUrl(picture, 96);
    pic.addEventListener('error', () => pic.remove(), { once: true });
    inner.append(pic, iconImage(doc, bubble.icon, 'talk-badge'));
  } else {
    inner.append(iconImage(doc, bubble.icon, null));
  }
  el.append(inner);
  return { el, key };
}
