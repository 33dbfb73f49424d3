// What the page's controls ask of the shop's stage beyond drawing it: arranging, floors,
// placing a new accessory and the room the street leaves for the store drawer. A stage
// that cannot do one of these yet answers it as absent, and the control then does nothing.
import type { ScreenPoint } from './stage-events';

export interface StageInteraction {
  arrange(on: boolean): void;
  resetLayout(): void;
  turnPicked(): void;
  carryPicked(): void;
  /** Whether the piece was taken out. */
  removePicked(): boolean;
  setLevel(level: number): void;
  readonly hasUpstairs: boolean;
  readonly level: number;
  readonly street: boolean;
  /** Places an owned accessory, held back from view when `hidden` until `land`; answers where it lands on screen. */
  addAccessory(id: string, hidden?: boolean): Promise<ScreenPoint | null> | ScreenPoint | null;
  /** Shows the accessory held back by `addAccessory`. */
  land(): void;
  /** Pixels of the window the store drawer covers while the street is shown. */
  streetRoom: number;
  /** The shop assistant who calls for attention, showing a finding's icon; null stops the call. */
  call(iconName: string | null): void;
}

/** The stage's members as far as it has them. */
export const interactionOf = (stage: object | null | undefined): Partial<StageInteraction> =>
  (stage ?? {}) as Partial<StageInteraction>;
