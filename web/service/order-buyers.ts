// Who placed which order, and the post-purchase events that wait for their purchase to be
// read. A waiting event gives up after a while: its purchase may never come.

/** How long an event of an unknown buyer waits for the purchase. */
export const orderWaitMs = 180_000;
/** Past this many buyers only the newest `buyersKept` are remembered. */
export const buyersCap = 5_000;
export const buyersKept = 2_500;

export interface WaitingEvent<E> {
  e: E;
  order: string;
  /** When it gives up, ms since the epoch. */
  until: number;
}

export class OrderBuyers<E> {
  /** Order number → the visitor key that placed it, oldest entry first. */
  readonly buyers = new Map<string, string>();
  waiting: WaitingEvent<E>[] = [];

  enter(order: string, key: string): void {
    // Entered again counts as entered last.
    this.buyers.delete(order);
    this.buyers.set(order, key);
  }

  buyerOf(order: string): string | null {
    return this.buyers.get(order) ?? null;
  }

  wait(e: E, order: string, now: number): void {
    this.waiting.push({ e, order, until: now + orderWaitMs });
  }

  /** Takes out the events whose buyer is now known, in the order they came; drops the expired. */
  release(now: number): E[] {
    const ready: E[] = [];
    this.waiting = this.waiting.filter((w) => {
      if (this.buyers.has(w.order)) {
        ready.push(w.e);
        return false;
      }
      return w.until >= now;
    });
    return ready;
  }

  cap(): void {
    if (this.buyers.size <= buyersCap) return;
    const drop = this.buyers.size - buyersKept;
    let i = 0;
    for (const order of this.buyers.keys()) {
      if (i++ >= drop) break;
      this.buyers.delete(order);
    }
  }
}
