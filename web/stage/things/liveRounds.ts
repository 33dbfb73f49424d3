// When the shop's things get today's data again: when the memory changed or a redo is due, and
// never twice within 250 ms. A round that shows a fresh record asks for a redo 5 s later, so the
// marks that expire are drawn away.
export const liveRoundGapMs = 250;
export const freshRedoMs = 5000;

export class LiveRounds {
  private seen = -1;
  private lastAt = -Infinity;
  private redoAt: number | null = null;

  /** A new build: its things must be filled at the next chance. */
  reset(): void {
    this.seen = -1;
    this.redoAt = null;
    this.lastAt = -Infinity;
  }

  due(version: number, now: number): boolean {
    if (now - this.lastAt < liveRoundGapMs) return false;
    return version !== this.seen || (this.redoAt !== null && now >= this.redoAt);
  }

  ran(version: number, now: number, fresh: boolean): void {
    this.seen = version;
    this.lastAt = now;
    this.redoAt = fresh ? now + freshRedoMs : null;
  }
}
