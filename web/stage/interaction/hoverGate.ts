// Hover tests cost a ray cast against every shopper, so they run at most once each 66 ms. A move
// that comes too soon is not lost: its point stays due and the next frame runs it.
export const hoverGapMs = 66;

export interface HoverPoint {
  clientX: number;
  clientY: number;
}

export class HoverGate {
  private last = -Infinity;
  private due: HoverPoint | null = null;

  /** A pointer move: answers the point to test now, or null when it waits for a frame. */
  moved(point: HoverPoint, now: number): HoverPoint | null {
    this.due = point;
    return this.take(now);
  }

  /** A frame: answers the waiting point once its time has come. */
  frame(now: number): HoverPoint | null {
    return this.due ? this.take(now) : null;
  }

  /** Nothing is due any more (the pointer left, or a drag began). */
  clear(): void {
    this.due = null;
  }

  private take(now: number): HoverPoint | null {
    if (now - this.last < hoverGapMs) return null;
    const point = this.due;
    this.due = null;
    this.last = now;
    return point;
  }
}
