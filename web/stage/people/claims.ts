// What the people of one stage share: the standing spots and seats already claimed, the
// seat finder the stage registers, and their source of chance (seeded in tests). Each
// stage holds its own, so two stages never take each other's spots.
import type { Point } from '../layout/layoutTables';

export const walkSpeed = 2.4;
export const restChance = 0.3;

export interface Seat {
  key: string;
  /** Where the body sits. */
  at: Point;
  /** Where the person stands before sitting down. */
  front: Point;
  /** Height of the seat. */
  y: number;
  yaw: number;
}

export type SeatFinder = (from: Point) => Seat | null;

export class Claims {
  /** Claimed standing spots: "station:n" (the counter's n-th till queue place) or "window:n". */
  readonly spots = new Set<string>();
  /** Taken seats: "thing id:0" or "thing id:1". */
  readonly seats = new Set<string>();
  seatFinder: SeatFinder | null = null;
  /** The people's source of chance. */
  random: () => number;

  constructor(random: () => number = Math.random) {
    this.random = random;
  }

  findSeat(from: Point): Seat | null {
    return this.seatFinder ? this.seatFinder(from) : null;
  }

  get hasSeatFinder(): boolean {
    return this.seatFinder !== null;
  }
}
