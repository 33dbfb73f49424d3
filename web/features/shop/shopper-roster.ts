// Who is in the shop, told from the events alone. A page whose shop is not drawn (this computer
// cannot draw it, or the small view let its stage go while hidden) still counts its shoppers
// from it, and a shop made again is filled with the shoppers already inside.
import type { ShopperEvent } from '../../service/events';

/** A shopper with no new event for this long has left by itself, as a drawn one does. */
export const rosterStayMs = 180_000;

interface Inside {
  first: ShopperEvent;
  latest: ShopperEvent;
  /** When its latest event came, on the page's clock. */
  seen: number;
}

export class ShopperRoster {
  private readonly inside = new Map<string, Inside>();

  /** `limit` is the shop's admission limit: a new visitor comes in only while there is room. */
  constructor(private readonly limit: () => number, private readonly stayMs = rosterStayMs) {}

  take(event: ShopperEvent, now: number): void {
    const id = event.visitor?.id;
    if (typeof id !== 'string') return;
    const known = this.inside.get(id);
    if (known && now - known.seen <= this.stayMs) {
      if (event.activity === 'leave') this.inside.delete(id);
      else Object.assign(known, { latest: event, seen: now });
      return;
    }
    this.forgetGone(now);
    if (event.activity === 'leave' || this.inside.size >= this.limit()) return;
    this.inside.set(id, { first: event, latest: event, seen: now });
  }

  /** The shoppers inside now. */
  count(now: number): number {
    this.forgetGone(now);
    return this.inside.size;
  }

  /**
   * One event for each shopper inside, in the order they came: the latest, so each takes up
   * what it was doing, except an order, whose moment was had already (then the first).
   */
  seeds(now: number): ShopperEvent[] {
    this.forgetGone(now);
    return [...this.inside.values()].map((s) => (s.latest.activity === 'order' ? s.first : s.latest));
  }

  private forgetGone(now: number): void {
    for (const [id, s] of this.inside) if (now - s.seen > this.stayMs) this.inside.delete(id);
  }
}
