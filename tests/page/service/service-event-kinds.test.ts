import { describe, expect, it } from 'vitest';
import { isActivityKey } from '../../../web/service/activity-kinds';
import { eventTypeKinds, kindOfServiceEvent, pageSurfaceKinds } from '../../../web/service/service-event-kinds';
import type { ServiceActivityEvent } from '../../../web/service/service-activity';

describe('kindOfServiceEvent', () => {
  const cases: [string, ServiceActivityEvent, string | null][] = [
    ['homepage view', { type: 'page_view', surface: 'homepage' }, 'homepage'],
    ['listing page', { type: 'page_view', surface: 'plp' }, 'collection'],
    ['product page', { type: 'page_view', surface: 'pdp' }, 'product_view'],
    ['cart page', { type: 'page_view', surface: 'cart_page' }, 'cart_page'],
    ['broken link', { type: 'page_view', surface: 'not_found' }, 'not_found'],
    ['bundle listing', { type: 'page_view', surface: 'bundle_listing_page' }, 'bundle'],
    ['page of another surface', { type: 'page_view', surface: 'blog' }, null],
    ['page without surface', { type: 'page_view' }, null],
    ['page whose surface is an inherited name', { type: 'page_view', surface: 'constructor' }, null],
    ['search with results', { type: 'search', query: 'mug', results: 4 }, 'search'],
    ['search with 0 results', { type: 'search', results: 0, surface: 'instant_search' }, 'no_results'],
    ['search marked empty', { type: 'search', zero_results: true, results: 7 }, 'no_results'],
    ['search marked not empty', { type: 'search', zero_results: false }, 'search'],
    ['instant search', { type: 'search', surface: 'instant_search', results: 2 }, 'instant_search'],
    ['click on a product handle', { type: 'click', product: { handle: 'mug' } }, 'product_click'],
    ['click on a product title', { type: 'click', product: { title: 'Mug' } }, 'product_click'],
    ['click on nothing named', { type: 'click', product: { handle: '', title: '' } }, null],
    ['click without product', { type: 'click' }, null],
    ['variant in stock', { type: 'variant_selected', props: { in_stock: true } }, 'option'],
    ['variant sold out', { type: 'variant_selected', props: { in_stock: false } }, 'sold_out'],
    ['variant without props', { type: 'variant_selected' }, 'option'],
    ['variant with a stock that is not a bool', { type: 'variant_selected', props: { in_stock: 'no' } }, 'option'],
    ['bundle widget shown', { type: 'widget_shown', widget: { type: 'bundle' } }, 'bundle'],
    ['banner widget accepted', { type: 'widget_accepted', widget: { type: 'banner' } }, 'promotion'],
    ['countdown widget', { type: 'widget_shown', widget: { type: 'countdown' } }, 'promotion'],
    ['another widget', { type: 'widget_shown', widget: { type: 'chat' } }, null],
    ['widget without type', { type: 'widget_accepted' }, null],
    ['session start', { type: 'session_start' }, 'enter'],
    ['filter cleared', { type: 'filter_clear' }, 'filter_remove'],
    ['cart add', { type: 'cart_add' }, 'add_to_cart'],
    ['purchase', { type: 'purchase' }, 'order'],
    ['size guide', { type: 'size_guide_opened' }, 'size_guide'],
    ['unknown type', { type: 'teleport' }, null],
    ['inherited name as type', { type: 'toString' }, null],
    ['no type', {}, null],
  ];
  it.each(cases)('%s', (_, e, kind) => {
    expect(kindOfServiceEvent(e)).toBe(kind);
  });

  it('maps every row of both tables to a shop kind', () => {
    expect(Object.keys(eventTypeKinds)).toHaveLength(22);
    for (const kind of [...Object.values(eventTypeKinds), ...Object.values(pageSurfaceKinds)]) {
      expect(isActivityKey(kind), kind).toBe(true);
    }
    for (const [type, kind] of Object.entries(eventTypeKinds)) expect(kindOfServiceEvent({ type })).toBe(kind);
  });
});
