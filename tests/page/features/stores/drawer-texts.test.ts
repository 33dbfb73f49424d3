// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import type { StoreRecord } from '../../../../web/service/account';
import { cardLabel, countTexts, drawerMarkup } from '../../../../web/features/stores/drawer-markup';
import { disconnectAsk, disconnectFailed } from '../../../../web/features/stores/disconnect-texts';

const store = (handle: string, name = handle): StoreRecord => ({ handle, name, domain: `${handle}.example`, logo: null, type: 'home', typeChosen: true });
const dom = (html: string) => {
  const el = document.createElement('div');
  el.innerHTML = html;
  return el;
};
const unseen = { visitors: null, live: false, age: null };

describe('the drawer', () => {
  it.each([
    { seen: unseen, text: 'Not checked yet', words: 'not checked yet' },
    { seen: { visitors: 1, live: true, age: null }, text: '1 visitor now', words: '1 visitors now, live' },
    { seen: { visitors: 4.6, live: true, age: null }, text: '5 visitors now', words: '5 visitors now, live' },
    { seen: { visitors: 0, live: false, age: 'just now' }, text: '0 visitors just now', words: '0 visitors, just now' },
    { seen: { visitors: -3, live: false, age: '2 min ago' }, text: '0 visitors 2 min ago', words: '0 visitors, 2 min ago' },
    { seen: { visitors: 7, live: false, age: '3 h ago' }, text: '7 visitors 3 h ago', words: '7 visitors, 3 h ago' },
  ])('counts: $text', ({ seen, text, words }) => {
    expect(dom(countTexts(seen).html).textContent).toBe(text);
    expect(countTexts(seen).words).toBe(words);
  });

  it('a zero count is greyed, a live one pulses', () => {
    expect(dom(countTexts({ visitors: 0, live: false, age: 'just now' }).html).querySelector('.dim')).not.toBeNull();
    expect(dom(countTexts({ visitors: 2, live: true, age: null }).html).querySelector('.st-dot')).not.toBeNull();
  });

  it.each([
    { active: true, onStreet: true, action: 'Your open shop. Step back inside' },
    { active: true, onStreet: false, action: 'Your open shop' },
    { active: false, onStreet: true, action: 'Open this shop' },
  ])('card label: $action', ({ active, onStreet, action }) => {
    expect(cardLabel(store('fern', 'Fern'), { visitors: 2, live: false, age: '5 min ago' }, active, onStreet))
      .toBe(`\u2068Fern\u2069, \u2068fern.example\u2069. Home and decor, 2 visitors, 5 min ago. ${action}`);
  });

  it('store names and domains are escaped', () => {
    const evil = { ...store('evil', '<img src=x onerror=alert(1)>'), domain: '"><script>x</script>' };
    const el = dom(drawerMarkup({ stores: [evil], active: null, seen: () => unseen, village: false, onStreet: false }));
    expect(el.querySelector('img[onerror], script')).toBeNull();
    expect(el.querySelector('.st-name b')!.textContent).toBe('<img src=x onerror=alert(1)>');
    expect(el.querySelector('.st-remove')!.getAttribute('aria-label')).toBe('Disconnect \u2068<img src=x onerror=alert(1)>\u2069');
  });

  it.each([
    { n: 1, onStreet: false, village: false, text: 'See your streetYour shop from outside, with room for more', more: null, picture: '/looks/street-soft-clay.jpg' },
    { n: 2, onStreet: false, village: true, text: 'See your streetAll your shops side by side', more: null, picture: '/looks/street-village.jpg' },
    { n: 5, onStreet: true, village: false, text: 'Back into s0You are out on your street', more: null, picture: '/looks/street-soft-clay.jpg' },
    { n: 6, onStreet: false, village: false, text: 'See your streetAll your shops side by side', more: '+1 more', picture: '/looks/street-soft-clay.jpg' },
  ])('the street button with $n stores', ({ n, onStreet, village, text, more, picture }) => {
    const stores = Array.from({ length: n }, (_, i) => store(`s${i}`));
    const el = dom(drawerMarkup({ stores, active: 's0', seen: () => unseen, village, onStreet }));
    expect(el.querySelector('.st-street .st-street-text')!.textContent).toBe(text);
    expect(el.querySelector('.st-more')?.textContent ?? null).toBe(more);
    expect(el.querySelector('.st-pic img')!.getAttribute('src')).toBe(picture);
    expect(el.querySelectorAll('.st-card')).toHaveLength(n);
    expect(el.querySelector('.st-connected')!.textContent).toBe(`Connected ${n}`);
  });

  it('the active store is marked current, with its Open badge; without one it says "your shop"', () => {
    const el = dom(drawerMarkup({ stores: [store('a'), store('b')], active: 'b', seen: () => unseen, village: false, onStreet: true }));
    expect([...el.querySelectorAll('.st-card.here .st-pick')].map((b) => b.getAttribute('data-pick'))).toEqual(['b']);
    expect(el.querySelector('.st-card.here .st-open')!.textContent).toBe('Open');
    expect(el.querySelector('[aria-current]')!.getAttribute('data-pick')).toBe('b');
    const none = dom(drawerMarkup({ stores: [store('a')], active: null, seen: () => unseen, village: false, onStreet: true }));
    expect(none.querySelector('.st-street b')!.textContent).toBe('Back into your shop');
  });
});

describe('disconnect texts', () => {
  const stores = [store('first', 'First'), store('second', 'Second'), store('third', 'Third')];

  it('the first store of several ends the whole connection', () => {
    expect(disconnectAsk(stores, 'first', 'first')).toEqual({
      title: 'Disconnect \u2068First\u2069?',
      text: 'Pellax Vudi connected to Pellax through \u2068First\u2069, so disconnecting it ends the app’s connection to Pellax, and \u2068Second\u2069, \u2068Third\u2069 are disconnected too. Nothing changes in the stores themselves, and you can connect them again at any time.',
      action: 'Disconnect all',
      whole: true,
    });
    expect(disconnectAsk(stores.slice(0, 2), 'first', 'first')!.text).toContain('and \u2068Second\u2069 is disconnected too.');
  });

  it.each([
    ['another store', stores, 'second', 'first'],
    ['the only store, though it is the first', [store('first', 'First')], 'first', 'first'],
    ['a store of a demo account that knows no first store', stores, 'first', null],
  ] as const)('%s: the plain text', (_what, list, handle, first) => {
    const ask = disconnectAsk(list, handle, first)!;
    expect(ask.action).toBe('Disconnect');
    expect(ask.whole).toBe(false);
    expect(ask.text).toBe('The app stops watching this store, and Pellax takes it off the app’s connection. Nothing changes in the store itself, and you can connect it again at any time.');
  });

  it('an unknown handle asks nothing', () => {
    expect(disconnectAsk(stores, 'nope', 'first')).toBeNull();
  });

  it.each([
    ['offline', 'Pellax could not be reached.'],
    ['busy', 'Pellax could not answer just now.'],
    ['unavailable', 'Pellax could not answer just now.'],
    ['failed', 'Pellax did not confirm it.'],
    [null, 'Pellax did not confirm it.'],
  ] as const)('a failed disconnect (%s) says the store is still connected', (fault, why) => {
    expect(disconnectFailed('Second', fault)).toEqual({
      title: '\u2068Second\u2069 is still connected',
      text: `The store could not be disconnected: ${why} Nothing was changed; you can try again in a moment.`,
    });
  });
});
