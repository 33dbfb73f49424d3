// The callbacks the shop's stage answers through; the entry module supplies them.
import type { ShopperEvent, Visitor } from '../service/events';

/** What the page reads of a walking figure. */
export interface PersonLike {
  visitor: Visitor;
}

export interface ScreenPoint {
  x: number;
  y: number;
}

export interface StageEvents<P extends PersonLike = PersonLike> {
  onActivity(event: ShopperEvent, person: P | null): void;
  onSelect(person: P | null): void;
  onAssistant(): void;
  onHover(person: P | null, point: ScreenPoint | null): void;
  onFollow(person: P | null): void;
  onStreetPick(handle: string): void;
  onSign(): void;
  onStation(station: { id: string; name: string }, point: ScreenPoint & { box?: unknown }): void;
  onDelight(word: string): void;
  onThing(thing: { name: string; note?: string } | null, point: ScreenPoint | null): void;
  onPicked(thing: unknown): void;
  onLevel(level: number): void;
}
