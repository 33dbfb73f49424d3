// The main view's small floating things: the name tag over a shopper, the card of a station
// or shop thing, the tip over a piece while arranging, and the follow pill.
import { activityKeys, activityKinds } from '../../service/activity-kinds';
import type { Visitor } from '../../service/events';
import { pageSettings } from '../../settings/page-settings';
import { activityIcon } from '../../ui/activity-icon';
import { isolatedHtml } from '../../ui/bidi';
import { displayName, escapeHtml, formatCount } from '../../ui/format';
import { thumbHtml } from '../../ui/pictures';
import { placeHoverTag, placeStationCard, placeThingTip, type Box, type Point } from './placement';
import { rewrite } from '../../ui/rewrite';

/** What the tag reads of a walking figure. */
export interface TaggedPerson {
  visitor: Visitor;
  bubble?: { label?: string } | null;
  leaving?: boolean;
}

export interface CartPicture {
  title: string;
  picture: string | null;
}

const viewport = () => ({ width: document.documentElement.clientWidth, height: document.documentElement.clientHeight });

function sizeOf(el: HTMLElement) {
  const r = el.getBoundingClientRect();
  return { width: r.width, height: r.height };
}

/** The name tag over a pointed shopper, while the setting `hoverTags` is on. */
export function createHoverTag(el: HTMLElement, cartFor: (visitorId: string) => readonly CartPicture[]) {
  let shownKey = '';
  return {
    show(person: TaggedPerson | null, point: Point): void {
      const settings = pageSettings().get();
      if (!person || !settings.hoverTags) {
        el.hidden = true;
        shownKey = '';
        return;
      }
      const line = person.bubble?.label || (person.leaving ? 'Leaving' : 'Looking around');
      const cart = cartFor(person.visitor.id);
      const key = JSON.stringify([person.visitor.id, person.visitor.name, line, cart.length, settings.hideDetails]);
      if (key !== shownKey) {
        shownKey = key;
        const thumbs = cart.slice(-4).map((c) => thumbHtml(c.picture, 64)).join('');
        el.innerHTML = `<b class="ht-name">${isolatedHtml(displayName(person.visitor, settings.hideDetails))}</b>` +
          `<span class="ht-line">${escapeHtml(line)}</span>` +
          (cart.length ? `<div class="ht-cart">${thumbs}<span>${escapeHtml(formatCount(cart.length))} in cart</span></div>` : '');
      }
      el.hidden = false;
      const at = placeHoverTag(point, sizeOf(el), viewport());
      el.style.left = `${at.left}px`;
      el.style.top = `${at.top}px`;
    },
  };
}

export interface ThingCard {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

/** The card of a station (its kinds and counts) or of a shop thing; `signal` removes its listeners. */
export function createStationCard(el: HTMLElement, kindCounts: () => Readonly<Record<string, number>>, signal?: AbortSignal) {
  const hide = () => {
    el.hidden = true;
  };
  document.addEventListener('pointerdown', hide, { capture: true, signal });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') hide();
  }, { signal });

  const place = (point: Point & { box?: Box | null }) => {
    el.hidden = false;
    const at = placeStationCard(point, point.box ?? null, sizeOf(el), viewport());
    el.style.left = `${at.left}px`;
    el.style.top = `${at.top}px`;
  };

  return {
    hide,
    showStation(station: { id: string; name: string }, point: Point & { box?: Box | null }): void {
      const counts = kindCounts();
      const kinds = activityKeys
        .filter((k) => activityKinds[k].station === station.id)
        .map((k) => ({ key: k, count: counts[k] ?? 0 }))
        .sort((a, b) => b.count - a.count);
      const total = kinds.reduce((sum, k) => sum + k.count, 0);
      const sub = total > 0 ? `${formatCount(total)} since you opened the app` : 'Nothing here yet';
      rewrite(el, `<div class="sc-head"><b>${escapeHtml(station.name)}</b><span>${sub}</span></div><ul class="sc-rows">` +
        kinds.map((k) => `<li${k.count ? '' : ' class="zero"'}>${activityIcon(k.key, 22)}<span class="sc-label">${escapeHtml(activityKinds[k.key].label)}</span><b>${formatCount(k.count)}</b></li>`).join('') +
        '</ul>');
      place(point);
    },
    showThing(card: ThingCard, point: Point & { box?: Box | null }): void {
      rewrite(el, `<div class="sc-head"><b>${escapeHtml(card.title)}</b><span>${escapeHtml(card.sub)}</span></div>` +
        `<dl class="sc-rows facts">${card.rows.map(([k, v]) => `<dt>${escapeHtml(k)}</dt><dd>${escapeHtml(v)}</dd>`).join('')}</dl>`);
      place(point);
    },
  };
}

/** The tip over a piece of furniture while arranging; keeps clear of the arrange bar. */
export function createThingTip(avoid: HTMLElement | null) {
  const el = document.createElement('div');
  el.className = 'thing-tip main-only';
  el.hidden = true;
  document.body.append(el);
  return {
    element: el,
    show(thing: { name: string; note?: string | null }, point: Point): void {
      const note = typeof thing.note === 'string' && thing.note.trim() ? thing.note : '';
      el.innerHTML = `<b>${escapeHtml(thing.name)}</b><span>${escapeHtml(note || 'Accessory \u00b7 can be removed')}</span>`;
      el.classList.toggle('fixed', Boolean(note));
      el.hidden = false;
      const box = avoid && !avoid.hidden ? avoid.getBoundingClientRect() : null;
      const at = placeThingTip(point, sizeOf(el), viewport(), box);
      el.style.left = `${at.left}px`;
      el.style.top = `${at.top}px`;
    },
    hide(): void {
      el.hidden = true;
    },
  };
}

/**
 * "Following {name} · click the floor or drag to stop" while the camera follows a shopper; the
 * profile's buttons hear the same follow on the page bus.
 */
export function createFollowPill(el: HTMLElement) {
  return {
    show(person: { visitor: Visitor } | null): void {
      if (!person) {
        el.hidden = true;
      } else {
        el.innerHTML = `Following <b>${isolatedHtml(displayName(person.visitor))}</b> \u00b7 click the floor or drag to stop`;
        el.hidden = false;
      }
    },
  };
}
