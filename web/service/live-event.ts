// A service event in the shop's words: the shopper event with the details its kind shows.
import type { ActivityKey } from './activity-kinds';
import type { ShopperEvent, Visitor } from './events';
import { finite, isObject, text, type JsonObject, type ServiceActivityEvent } from './service-activity';

/** Kinds that may take their product from the page's address. */
const handleFromPathKinds: ReadonlySet<ActivityKey> = new Set(['product_view', 'option', 'sold_out']);

/** The product handle in a page path ("/products/<handle>"), decoded, or null. */
export function handleFromPath(path: unknown): string | null {
  if (typeof path !== 'string') return null;
  const at = path.indexOf('/products/');
  if (at < 0) return null;
  const piece = path.slice(at + '/products/'.length).split(/[/?#]/)[0] ?? '';
  if (piece === '') return null;
  try {
    return decodeURIComponent(piece);
  } catch {
    return piece;
  }
}

function productOf(e: ServiceActivityEvent): JsonObject {
  if (isObject(e.product)) return e.product;
  const products = isObject(e.order) ? e.order.products : undefined;
  const first: unknown = Array.isArray(products) ? products[0] : undefined;
  return isObject(first) ? { handle: first.handle, title: first.title } : {};
}

function filterOf(filter: unknown): string | null {
  if (typeof filter === 'string') return text(filter);
  if (!isObject(filter)) return null;
  const key = text(filter.key);
  const value = text(filter.value);
  if (key !== null && value !== null) return `${key}:${value}`;
  return key ?? value;
}

export function eventOf(e: ServiceActivityEvent, t: number, visitor: Visitor, kind: ActivityKey): ShopperEvent {
  const event: ShopperEvent = { t, visitor, activity: kind };
  const product = productOf(e);
  const title = text(product.title);
  if (title !== null) event.product = title;
  const handle = text(product.handle) ?? (handleFromPathKinds.has(kind) ? handleFromPath(e.path) : null);
  if (handle !== null) event.handle = handle;
  const image = text(product.image);
  if (image !== null) event.image = image;
  const price = finite(product.price);
  if (price !== null) event.price = price;
  const option = text(e.option);
  if (option !== null) event.option = option;
  if (isObject(e.collection)) {
    const collection = text(e.collection.title) ?? text(e.collection.handle);
    if (collection !== null) event.collection = collection;
  }
  const query = text(e.query);
  if (query !== null) event.query = query;
  const results = finite(e.results);
  if (results !== null) event.results = results;
  else if (e.zero_results === true) event.results = 0;
  const filter = filterOf(e.filter);
  if (filter !== null) event.filter = filter;
  const sort = typeof e.sort === 'string' ? text(e.sort) : isObject(e.sort) ? text(e.sort.to) : null;
  if (sort !== null) event.sort = sort;
  const path = text(e.path);
  if (path !== null) event.path = path;
  const percent = finite(e.percent);
  if (percent !== null) event.percent = percent;
  const page = finite(e.page);
  if (page !== null) event.page = page;
  if (kind === 'order') {
    const amount = finite(isObject(e.order) ? e.order.amount : undefined) ?? finite(e.amount);
    if (amount !== null) event.amount = amount;
  }
  const detail = event.product ?? event.query ?? event.collection ?? event.path ?? event.filter;
  if (detail !== undefined) event.detail = detail;
  return event;
}
