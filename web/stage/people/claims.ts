// What every person of this page shares: the standing spots and seats already claimed, the
// seat finder the stage registers, and the one source of chance (seeded in tests).
import type { Point } from '../layout/layoutTables';

export const walkSpeed = 2.4;
export const restChance = 0.3;

/** Claimed standing spots: "station:n" (the counter's n-th till queue place) or "window:n". */
export const takenSpots = new Set<string>();
/** Taken seats: "thing id:0" or "thing id:1". */
export const takenSeats = new Set<string>();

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

let seatFinder: SeatFinder | null = null;

export function setSeatFinder(finder: SeatFinder | null): void {
  seatFinder = finder;
}

export function findSeat(from: Point): Seat | null {
  return seatFinder ? seatFinder(from) : null;
}

export const hasSeatFinder = (): boolean => seatFinder !== null;

let chance: () => number = Math.random;

/** Replaces the people's source of chance; tests pass a seeded one. */
export function setPeopleRandom(next: () => number): void {
  chance = next;
}

export const random = (): number => chance();

/** Frees every claim; a new page or a test starts from an empty shop. */
export function clearClaims(): void {
  takenSpots.clear();
  takenSeats.clear();
}
