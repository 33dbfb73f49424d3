// What the watch loop polls for new shopper activity.
import type { ShopperEvent } from './events';

export interface ActivitySource {
  /** The new events since the last poll, sorted by time. `now` is ms since the epoch. */
  poll(now: number): Promise<ShopperEvent[]>;
}
