// Orders as the store platform names them. After a purchase the service may report the buyer
// under the order's global id instead of the visitor's own id; these read the order number
// back out so the event can be joined to whoever placed the order.

const orderGlobalId = /^gid:\/\/shopify\/(?:Order|OrderIdentity)\/(\d+)$/;

/** The order number when the whole key is an order's global id, else null. */
export function orderIdentityNumber(key: string): string | null {
  return orderGlobalId.exec(key)?.[1] ?? null;
}

/** The order number of a purchase's order id: its trailing digits, else the whole id. */
export function orderNumberOf(id: unknown): string | null {
  const whole = typeof id === 'string' ? id : typeof id === 'number' && Number.isFinite(id) ? String(id) : '';
  if (whole === '') return null;
  return /(\d+)$/.exec(whole)?.[1] ?? whole;
}
