// Who shows the cards of the shop's things. Kept apart from the click handling, which needs
// the drawing code, so the page's panels can name the shower before the shop's code has loaded.

export interface ThingCardText {
  title: string;
  sub: string;
  rows: Array<[string, string]>;
}

export interface ScreenRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface ThingCardPlace {
  x: number;
  y: number;
  box: ScreenRect | null;
}

export type ThingCardHandler = (card: ThingCardText, place: ThingCardPlace) => void;

let handler: ThingCardHandler | null = null;

/** Who shows the cards; the small view sets none, so its clicks show nothing. */
export function setThingCardHandler(fn: ThingCardHandler | null): void {
  handler = fn;
}

export function thingCardHandler(): ThingCardHandler | null {
  return handler;
}
