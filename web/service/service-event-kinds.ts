// Which shop kind a service event becomes. Only the tables' own rows count: an event type or
// page surface that is not a row is not shown.
import type { ActivityKey } from './activity-kinds';
import { isObject, own, text, type ServiceActivityEvent } from './service-activity';

/** "page_view" events by the kind of page. */
export const pageSurfaceKinds: Readonly<Record<string, ActivityKey>> = {
  homepage: 'homepage',
  plp: 'collection',
  pdp: 'product_view',
  cart_page: 'cart_page',
  not_found: 'not_found',
  bundle_listing_page: 'bundle',
};

/** Event types that map one to one. */
export const eventTypeKinds: Readonly<Record<string, ActivityKey>> = {
  session_start: 'enter',
  filter_apply: 'filter',
  filter_remove: 'filter_remove',
  filter_clear: 'filter_remove',
  sort_change: 'sort_change',
  pagination: 'next_page',
  cart_add: 'add_to_cart',
  cart_remove: 'remove_from_cart',
  wishlist_add: 'wishlist',
  page_reloaded: 'reload',
  product_video_played: 'video',
  wishlist_remove: 'wishlist_remove',
  purchase: 'order',
  quick_view: 'product_view',
  banner_click: 'promotion',
  widget_subscribe: 'back_in_stock',
  checkout_clicked: 'checkout',
  cart_opened: 'cart_drawer',
  page_scrolled: 'scroll',
  rage_clicked: 'rage_click',
  card_variant_previewed: 'variant_preview',
  size_guide_opened: 'size_guide',
};

const widgetKinds: Readonly<Record<string, ActivityKey>> = {
  bundle: 'bundle',
  banner: 'promotion',
  countdown: 'promotion',
};

function row(table: Readonly<Record<string, ActivityKey>>, key: unknown): ActivityKey | null {
  return typeof key === 'string' ? ((own(table, key) as ActivityKey | undefined) ?? null) : null;
}

/** The kind of a service event, or null when it is not shown. */
export function kindOfServiceEvent(e: ServiceActivityEvent): ActivityKey | null {
  switch (e.type) {
    case 'page_view':
      return row(pageSurfaceKinds, e.surface);
    case 'search':
      if (e.zero_results === true || e.results === 0) return 'no_results';
      return e.surface === 'instant_search' ? 'instant_search' : 'search';
    case 'click': {
      const product = isObject(e.product) ? e.product : {};
      return text(product.handle) !== null || text(product.title) !== null ? 'product_click' : null;
    }
    case 'variant_selected':
      return isObject(e.props) && e.props.in_stock === false ? 'sold_out' : 'option';
    case 'widget_shown':
    case 'widget_accepted':
      return row(widgetKinds, isObject(e.widget) ? e.widget.type : undefined);
    default:
      return row(eventTypeKinds, e.type);
  }
}
