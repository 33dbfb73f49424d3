// The speech bubbles over the shoppers: a kind's icon, or a product picture with the icon as a
// badge. Everything is built with DOM calls: labels and addresses come from outside.
import * as THREE from 'three';
import { isActivityKey } from '../../service/activity-kinds';
import { pictureUrl, sizedPictureUrl } from '../../service/picture-url';
import { iconPictureUrl } from '../../ui/activity-icon';
import type { Bubble, Person } from '../people/person';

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

export interface SpeechBubblesNeeds {
  /** The shop's element: the layer of bubbles goes in it, sized to it. */
  host: HTMLElement;
  /** Product pictures by handle, as the store reported them. */
  productPics: ReadonlyMap<string, string | null>;
  /** Picture addresses that failed to load; they are never asked for again. */
  brokenPics: Set<string>;
  reducedMotion(): boolean;
}

/** What decides whether a bubble shows this frame. */
export interface BubbleShot {
  /** The floor shown. */
  level: number;
  street: boolean;
  selected: Person | null;
}

/** The bubbles of the people, kept over their heads in a layer above the drawing. */
export class SpeechBubbles {
  private talks: HTMLDivElement | null = null;
  private readonly views = new Map<Person, BubbleView>();
  private readonly point = new THREE.Vector3();

  constructor(private readonly needs: SpeechBubblesNeeds) {}

  /** Makes the layer the bubbles sit in; the caller puts it in place. */
  makeLayer(doc: Document): HTMLDivElement {
    this.talks = doc.createElement('div');
    this.talks.className = 'talks';
    return this.talks;
  }

  /** Shows, moves or drops each person's bubble for a frame seen through the camera. */
  place(camera: THREE.Camera, shot: BubbleShot, ...groups: Iterable<Person>[]): void {
    const talks = this.talks;
    if (!talks) return;
    const host = this.needs.host;
    const doc = host.ownerDocument;
    const width = host.clientWidth;
    const height = host.clientHeight;
    const zoom = (camera as THREE.OrthographicCamera).zoom;
    const v = this.point;
    const still = this.needs.reducedMotion();
    for (const people of groups) for (const person of people) {
      const bubble = person.bubble;
      const belowShown = shot.level === 1 && person.floor === 0 && !person.onStairs;
      if (!bubble || !person.root.visible || belowShown || shot.street) {
        this.drop(person);
        continue;
      }
      const picture = bubblePicture(bubble, this.needs.productPics, this.needs.brokenPics);
      const view = renderBubble(doc, this.views.get(person) ?? null, bubble, picture, still, this.needs.brokenPics);
      if (!view.el.parentNode) talks.append(view.el);
      this.views.set(person, view);
      v.set(person.root.position.x, person.root.position.y + (person.visitor.vip ? 1.6 : 1.46), person.root.position.z).project(camera);
      placeBubble(view, bubbleTransform(v.x, v.y, width, height, zoom), person === shot.selected);
    }
  }

  drop(person: Person): void {
    const view = this.views.get(person);
    if (!view) return;
    view.el.remove();
    this.views.delete(person);
  }

  /** Takes the layer out of the page. */
  remove(): void {
    this.talks?.remove();
    this.talks = null;
  }
}
