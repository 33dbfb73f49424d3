// Where the shop cats are this frame, and how a cat finds its way, for the stage: shoppers and
// assistants keep clear of the cats, and a cat walks the tile paths to the till.
import type { CatWorld } from './catMoves';
import type { CatReport } from './shopCat';

const places = new Map<object, CatReport>();
let world: () => CatWorld | null = () => null;

/** A cat's place this frame (null: it is gone). */
export function reportCat(cat: object, place: CatReport | null): void {
  if (place) places.set(cat, place);
  else places.delete(cat);
}

/** Every cat's place; a new build starts with none. */
export function catPlaces(): CatReport[] {
  return [...places.values()];
}

export function forgetCats(): void {
  places.clear();
}

/** The stage says how cats find paths and the till. */
export function setCatWorld(make: () => CatWorld | null): void {
  world = make;
}

export function catWorld(): CatWorld | null {
  return world();
}
