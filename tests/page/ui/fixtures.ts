// Small shared builders for the panel tests.
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import { visitorLookFor } from '../../../web/service/events';

export function visitor(id: string, extra: Partial<Visitor> = {}): Visitor {
  return {
    id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false,
    lifetimeSpend: 0, orders: 0, look: visitorLookFor(id), referrer: null, utm: null, ...extra,
  };
}

export function event(v: Visitor, activity: string, extra: Partial<ShopperEvent> = {}, t = 1_000_000): ShopperEvent {
  return { t, visitor: v, activity, ...extra } as ShopperEvent;
}
