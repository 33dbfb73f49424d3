import { describe, expect, it } from 'vitest';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { feedSentence, referrerSite } from '../../../web/ui/feed-sentence';
import { newTally, tallyEvent, type VisitorTally } from '../../../web/ui/visitor-tally';

const visitor = { id: 'v1', name: null, referrer: null } as unknown as Visitor;
const seen: VisitorTally = { items: 0, bought: false, steps: 3 };
/** Outside text as sentences carry it: between isolate marks. */
const o = (text: string) => `\u2068${text}\u2069`;
const ev = (activity: string, extra: Partial<ShopperEvent> = {}) =>
  ({ t: 0, visitor, activity, ...extra }) as ShopperEvent;

describe('feedSentence', () => {
  it.each([
    [ev('enter', { detail: 'x' }), 'Entered the store', ''],
    [ev('product_view', { product: ' Blue Shirt ', price: 25 }), `Opened ${o('Blue Shirt')}`, '$25.00'],
    [ev('product_view', { product: 'Blue Shirt', detail: 'd' }), `Opened ${o('Blue Shirt')}`, ''],
    [ev('product_view', { detail: 'd' }), 'Opened a product', `${o('d')}`],
    [ev('product_click', { product: 'Hat', detail: 'd' }), `Clicked ${o('Hat')}`, ''],
    [ev('product_click', { detail: 'd' }), 'Clicked a product', `${o('d')}`],
    [ev('collection', { collection: 'Summer' }), `Opened collection ${o('Summer')}`, ''],
    [ev('collection', { collection: '  ', detail: 'd' }), 'Opened collection', `${o('d')}`],
    [ev('option', { option: 'Red / M' }), 'Picked an option', `${o('Red / M')}`],
    [ev('variant_preview', { detail: 'd' }), 'Previewed a colour', `${o('d')}`],
    [ev('filter', { filter: 'colour:red' }), 'Applied a filter', `${o('colour:red')}`],
    [ev('filter_remove', {}), 'Removed a filter', ''],
    [ev('sort_change', { sort: 'price' }), 'Changed the sort', `${o('price')}`],
    [ev('next_page', { page: 3 }), 'Went to another page', 'Page 3'],
    [ev('next_page', { page: 'x' as unknown as number }), 'Went to another page', 'Page 2'],
    [ev('next_page', { detail: 'd' }), 'Went to another page', `${o('d')}`],
    [ev('scroll', { percent: 75 }), 'Scrolled the page', '75%'],
    [ev('search', { query: 'red shoes', results: 1234 }), `Searched \u201c${o('red shoes')}\u201d`, '1,234 results'],
    [ev('instant_search', { query: 'hat', results: 1 }), `Searched \u201c${o('hat')}\u201d`, '1 result'],
    [ev('search', { query: 'hat', detail: 'd' }), `Searched \u201c${o('hat')}\u201d`, ''],
    [ev('search', { detail: 'd' }), 'Searched', `${o('d')}`],
    [ev('no_results', { query: 'zzz' }), `Found nothing for \u201c${o('zzz')}\u201d`, '0 results'],
    [ev('no_results', {}), 'Search found nothing', '0 results'],
    [ev('search_results', { query: 'hat' }), 'Opened search results', `\u201c${o('hat')}\u201d`],
    [ev('not_found', { path: '/old-page' }), 'Landed on a broken link', `${o('/old-page')}`],
    [ev('order', { amount: 99.5, detail: 'd' }), 'Placed an order', '$99.50'],
    [ev('order', { detail: 'd' }), 'Placed an order', ''],
    [ev('add_to_cart', { product: 'Hat', detail: 'd' }), 'Added to cart', `${o('Hat')}`],
    [ev('wishlist', { detail: 'd' }), 'Added to wishlist', `${o('d')}`],
    [ev('made_up_kind', { detail: 'd' }), 'Did something', `${o('d')}`],
  ])('words %j', (event, title, detail) => {
    expect(feedSentence(event, seen)).toEqual({ title, detail });
  });

  it.each([
    [{ items: 0, bought: true, steps: 4 }, 'After buying'],
    [{ items: 2, bought: false, steps: 4 }, 'Left with a cart'],
    [{ items: 0, bought: false, steps: 4 }, 'No cart, no purchase'],
  ])('a leave with tally %j reads %s', (tally, detail) => {
    expect(feedSentence(ev('leave'), tally).detail).toBe(detail);
  });

  it('adds where the visitor came from on the first row only', () => {
    const from = { ...visitor, referrer: 'https://www.google.com/search?q=x' } as Visitor;
    const tally = newTally();
    const first = feedSentence({ t: 0, visitor: from, activity: 'enter' }, tally);
    expect(first.detail).toBe(`Came from ${o('google.com')}`);
    tallyEvent(tally, { activity: 'enter' });
    const second = feedSentence({ t: 0, visitor: from, activity: 'product_view', product: 'Hat', price: 5 }, tally);
    expect(second.detail).toBe('$5.00');
    const joined = feedSentence({ t: 0, visitor: from, activity: 'search', query: 'q', results: 2 }, newTally());
    expect(joined.detail).toBe(`2 results \u00b7 Came from ${o('google.com')}`);
  });

  it.each([
    ['https://www.google.com/search', 'google.com'],
    ['instagram.com', 'instagram.com'],
    ['http://m.facebook.com/', 'm.facebook.com'],
    ['www.wwwexample.com/x', 'wwwexample.com'],
    ['', ''],
    [null, ''],
  ])('the referrer %j reads %j', (referrer, site) => {
    expect(referrerSite(referrer)).toBe(site);
  });
});

describe('tallyEvent', () => {
  it('counts steps, cart items (not below 0) and an order', () => {
    const t = newTally();
    for (const activity of ['enter', 'remove_from_cart', 'add_to_cart', 'add_to_cart', 'remove_from_cart'] as const) {
      tallyEvent(t, { activity });
    }
    expect(t).toEqual({ items: 1, bought: false, steps: 5 });
    tallyEvent(t, { activity: 'order' });
    expect(t).toEqual({ items: 0, bought: true, steps: 6 });
  });
});
