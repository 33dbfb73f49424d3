// What one visitor has done so far, for the wording of feed and timeline rows.
import type { ShopperEvent } from '../service/events';

export interface VisitorTally {
  /** Products in the cart. */
  items: number;
  /** An order was seen. */
  bought: boolean;
  /** Events counted. */
  steps: number;
}

export function newTally(): VisitorTally {
  return { items: 0, bought: false, steps: 0 };
}

/** Takes one event into the tally (changing it) and answers it. */
export function tallyEvent(tally: VisitorTally, event: Pick<ShopperEvent, 'activity'>): VisitorTally {
  tally.steps += 1;
  if (event.activity === 'add_to_cart') tally.items += 1;
  else if (event.activity === 'remove_from_cart') tally.items = Math.max(0, tally.items - 1);
  else if (event.activity === 'order') {
    tally.bought = true;
    tally.items = 0;
  }
  return tally;
}
