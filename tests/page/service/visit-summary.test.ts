import { describe, expect, it } from 'vitest';
import type { ShopperEvent } from '../../../web/service/events';
import { visitSummary } from '../../../web/service/visit-summary';
import { event, visitor } from '../ui/fixtures';

const v = visitor('v');
const e = (activity: string, extra: Partial<ShopperEvent> = {}) => event(v, activity, extra);

describe('visitSummary', () => {
  it('has nothing to say about no events', () => {
    expect(visitSummary([], true)).toBeNull();
  });

  it.each([
    ['an order wins', [e('no_results'), e('order')], 'They bought, and left with their order.', 'They have placed an order.'],
    ['sold out', [e('sold_out', { product: 'Hat' })], 'They wanted “Hat”, and it is sold out.', 'They want “Hat”, and it is sold out.'],
    ['sold out with a later back-in-stock request', [e('sold_out', { product: 'Hat' }), e('back_in_stock'), e('product_view')], 'They looked at one product and left without adding any to the cart.', null],
    ['an empty search', [e('no_results')], 'They searched for something and found nothing.', 'They searched for something and found nothing.'],
    ['a broken link', [e('not_found', { path: '/old' })], 'They landed on a broken link (/old).', 'They landed on a broken link (/old).'],
    ['a broken link without path', [e('not_found')], 'They landed on a broken link.', 'They landed on a broken link.'],
    ['checkout', [e('add_to_cart'), e('checkout')], 'They reached checkout and left without paying.', 'They are at checkout and have not paid yet.'],
    ['two in the cart', [e('add_to_cart'), e('add_to_cart'), e('remove_from_cart'), e('add_to_cart')], 'They left with 2 products still in the cart.', 'They have 2 products in the cart and have not checked out.'],
    ['a cart emptied again', [e('add_to_cart'), e('remove_from_cart'), e('remove_from_cart')], 'They put something in the cart, then took it out again.', 'They put something in the cart, then took it out again.'],
    ['a short look', [e('enter'), e('leave')], 'They looked at the first page and left.', null],
    ['browsing', [e('enter'), e('collection_view'), e('search'), e('leave')], 'They browsed without opening a product.', null],
    ['two products', [e('product_view', { handle: 'a' }), e('product_view', { handle: 'b' }), e('product_view', { handle: 'a' })], 'They looked at 2 products and left without adding any to the cart.', null],
  ])('%s', (_why, events, whenLeft, otherwise) => {
    expect(visitSummary(events, true)).toEqual({ label: 'Why they left', text: whenLeft });
    expect(visitSummary(events, false)).toEqual(otherwise === null ? null : { label: 'What stands out', text: otherwise });
  });
});
