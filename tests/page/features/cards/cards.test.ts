// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { pageSettings } from '../../../../web/settings/page-settings';
import { createFollowPill, createHoverTag, createStationCard, createThingTip } from '../../../../web/features/cards/cards';
import { visitor } from '../../ui/fixtures';

beforeEach(() => {
  pageSettings().set({ hoverTags: true, hideDetails: false });
  document.body.innerHTML = '<div id="el" hidden></div><div id="bar"></div>';
});

const el = () => document.getElementById('el') as HTMLElement;

describe('hover tag', () => {
  it.each([
    [{ bubble: { label: 'Searched' } }, 'Searched'],
    [{ leaving: true }, 'Leaving'],
    [{}, 'Looking around'],
  ])('reads the second line of %j as %s', (extra, line) => {
    createHoverTag(el(), () => []).show({ visitor: visitor('a', { name: 'Ann' }), ...extra }, { x: 100, y: 100 });
    expect(el().hidden).toBe(false);
    expect(el().querySelector('.ht-name')?.textContent).toBe('Ann');
    expect(el().querySelector('.ht-line')?.textContent).toBe(line);
  });

  it('shows up to the last four cart pictures and the count', () => {
    const cart = ['1', '2', '3', '4', '5'].map((n) => ({ title: n, picture: `https://cdn.example.com/${n}.jpg` }));
    createHoverTag(el(), () => cart).show({ visitor: visitor('a') }, { x: 100, y: 100 });
    const srcs = [...el().querySelectorAll('img')].map((i) => i.getAttribute('src'));
    expect(srcs).toEqual(['2', '3', '4', '5'].map((n) => `https://cdn.example.com/${n}.jpg`));
    expect(el().querySelector('.ht-cart span')?.textContent).toBe('5 in cart');
  });

  it('rebuilds only when something shown changed', () => {
    const tag = createHoverTag(el(), () => []);
    const person = { visitor: visitor('a'), bubble: { label: 'x' } };
    tag.show(person, { x: 1, y: 1 });
    const first = el().firstElementChild;
    tag.show(person, { x: 50, y: 50 });
    expect(el().firstElementChild).toBe(first);
    tag.show({ ...person, bubble: { label: 'y' } }, { x: 50, y: 50 });
    expect(el().firstElementChild).not.toBe(first);
  });

  it('hides without a person or with hover tags switched off', () => {
    const tag = createHoverTag(el(), () => []);
    tag.show({ visitor: visitor('a') }, { x: 1, y: 1 });
    tag.show(null, { x: 1, y: 1 });
    expect(el().hidden).toBe(true);
    pageSettings().set({ hoverTags: false });
    tag.show({ visitor: visitor('a') }, { x: 1, y: 1 });
    expect(el().hidden).toBe(true);
  });
});

describe('station card', () => {
  it('lists the station’s kinds by count, greying those at 0', () => {
    const card = createStationCard(el(), () => ({ instant_search: 3, search: 1, no_results: 3 }));
    card.showStation({ id: 'kiosk', name: 'Search kiosk' }, { x: 100, y: 300 });
    expect(el().querySelector('.sc-head')?.textContent).toBe('Search kiosk7 since you opened the app');
    const rows = [...el().querySelectorAll('.sc-rows li')];
    expect(rows.map((r) => r.textContent)).toEqual(['Instant search3', 'Search found nothing3', 'Searched1', 'Opened search results0']);
    expect(rows.map((r) => r.classList.contains('zero'))).toEqual([false, false, false, true]);
  });

  it('reads "Nothing here yet" at 0 and hides on a pointer press or Escape', () => {
    const card = createStationCard(el(), () => ({}));
    card.showStation({ id: 'cone', name: 'Cone' }, { x: 100, y: 300 });
    expect(el().querySelector('.sc-head span')?.textContent).toBe('Nothing here yet');
    document.body.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    expect(el().hidden).toBe(true);
    card.showThing({ title: 'Board', sub: 'Today', rows: [['Orders', '4']] }, { x: 1, y: 1 });
    expect(el().hidden).toBe(false);
    expect(el().querySelector('dl')?.textContent).toBe('Orders4');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(el().hidden).toBe(true);
  });
});

describe('thing tip and follow pill', () => {
  it('reads the note, or the accessory line without one', () => {
    const tip = createThingTip(document.getElementById('bar'));
    tip.show({ name: 'Fern' }, { x: 10, y: 10 });
    expect(tip.element.textContent).toBe('FernAccessory \u00b7 can be removed');
    expect(tip.element.classList.contains('fixed')).toBe(false);
    tip.show({ name: 'Till', note: 'Part of the shop' }, { x: 10, y: 10 });
    expect(tip.element.classList.contains('fixed')).toBe(true);
    tip.hide();
    expect(tip.element.hidden).toBe(true);
  });

  it('reads "Following {name}", and hides without a person', () => {
    const pill = createFollowPill(el());
    pill.show({ visitor: visitor('a', { name: 'Ann' }) });
    expect(el().textContent).toBe('Following Ann \u00b7 click the floor or drag to stop');
    expect(el().querySelector('b')?.textContent).toBe('Ann');
    pill.show(null);
    expect(el().hidden).toBe(true);
  });
});
