// Numbers overlapping builds so that only the newest one finishes.
export class BuildTurns {
  private latest = 0;

  begin(): number {
    this.latest += 1;
    return this.latest;
  }

  isLatest(turn: number): boolean {
    return turn === this.latest;
  }

  get current(): number {
    return this.latest;
  }
}
