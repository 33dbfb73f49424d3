import { describe, expect, it } from 'vitest';
import type { ActivityKey } from '../../../web/service/activity-kinds';
import { visitorLookFor, type Visitor } from '../../../web/service/events';
import { eventOf, handleFromPath } from '../../../web/service/live-event';
import type { ServiceActivityEvent } from '../../../web/service/service-activity';

const visitor: Visitor = {
  id: 'v', name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false,
  lifetimeSpend: 0, orders: 0, look: visitorLookFor('v'),
};

describe('handleFromPath', () => {
  it.each([
    ['/products/blue-mug', 'blue-mug'],
    ['/en/collections/x/products/blue-mug/extra', 'blue-mug'],
    ['/products/blue-mug?variant=2', 'blue-mug'],
    ['/products/blue-mug#reviews', 'blue-mug'],
    ['/products/caf%C3%A9-mug', 'café-mug'],
    ['/products/bad%E0%A4', 'bad%E0%A4'],
    ['/products/', null],
    ['/collections/mugs', null],
    [42, null],
  ])('%j gives %j', (path, handle) => {
    expect(handleFromPath(path)).toBe(handle);
  });
});

describe('eventOf', () => {
  const t = 1_800_000_000_000;
  const cases: [string, ServiceActivityEvent, ActivityKey, object][] = [
    ['a product', { product: { handle: 'mug', title: 'Mug', image: 'https://x/m.png', price: 12.5 } }, 'add_to_cart',
      { product: 'Mug', handle: 'mug', image: 'https://x/m.png', price: 12.5, detail: 'Mug' }],
    ['a price that is text', { product: { title: 'Mug', price: '12' } }, 'add_to_cart', { product: 'Mug', detail: 'Mug' }],
    ['an order with products', { order: { id: 'gid://shopify/Order/1', amount: 40, products: [{ handle: 'cup', title: 'Cup' }] }, amount: 99 },
      'order', { product: 'Cup', handle: 'cup', amount: 40, detail: 'Cup' }],
    ['an order total outside the order', { order: { id: '1' }, amount: 99 }, 'order', { amount: 99 }],
    ['an amount on another kind', { amount: 99 }, 'checkout', {}],
    ['a handle from the path of a product view', { path: '/products/mug' }, 'product_view', { handle: 'mug', path: '/products/mug', detail: '/products/mug' }],
    ['no handle from the path of a cart add', { path: '/products/mug' }, 'add_to_cart', { path: '/products/mug', detail: '/products/mug' }],
    ['a collection without title', { collection: { handle: 'mugs' } }, 'collection', { collection: 'mugs', detail: 'mugs' }],
    ['a search', { query: 'blue', results: 3 }, 'search', { query: 'blue', results: 3, detail: 'blue' }],
    ['an empty search', { query: 'zzz', zero_results: true }, 'no_results', { query: 'zzz', results: 0, detail: 'zzz' }],
    ['a filter object', { filter: { key: 'colour', value: 'red' } }, 'filter', { filter: 'colour:red', detail: 'colour:red' }],
    ['a filter key alone', { filter: { key: 'colour' } }, 'filter', { filter: 'colour', detail: 'colour' }],
    ['a filter value alone', { filter: { value: 'red' } }, 'filter_remove', { filter: 'red', detail: 'red' }],
    ['a sort object', { sort: { to: 'price' } }, 'sort_change', { sort: 'price' }],
    ['a sort text', { sort: 'newest' }, 'sort_change', { sort: 'newest' }],
    ['a scroll', { percent: 80, page: 'two', path: '/' }, 'scroll', { percent: 80, path: '/', detail: '/' }],
    ['a page reached', { page: 3, option: 'Large' }, 'next_page', { page: 3, option: 'Large' }],
  ];
  it.each(cases)('%s', (_, e, kind, details) => {
    expect(eventOf(e, t, visitor, kind)).toStrictEqual({ t, visitor, activity: kind, ...details });
  });
});
