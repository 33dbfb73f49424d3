// The callbacks the shop's stage answers through; the shop feature supplies them and puts
// each on the page bus.
import type { ShopperEvent } from '../service/events';
import type { TaggedPerson } from '../features/cards/cards';
import type { ProfilePerson } from '../features/profile/visitor-profile';

/** What the page's panels read of a walking figure. */
export type PersonLike = ProfilePerson & TaggedPerson;

export interface ScreenPoint {
  x: number;
  y: number;
}

export interface StationPoint extends ScreenPoint {
  box?: { left: number; top: number; right: number; bottom: number } | null;
}

export interface StageEvents<P extends PersonLike = PersonLike> {
  onActivity(event: ShopperEvent, person: P | null): void;
  onSelect(person: P | null): void;
  onAssistant(): void;
  onHover(person: P | null, point: ScreenPoint): void;
  onFollow(person: P | null): void;
  onStreetPick(handle: string): void;
  onSign(): void;
  onStation(station: { id: string; name: string }, point: StationPoint): void;
  onDelight(word: string): void;
  onThing(thing: { name: string; note?: string | null } | null, point: ScreenPoint | null): void;
  onPicked(thing: unknown): void;
  onLevel(level: number): void;
}
