// The arrange bar's texts and buttons for the thing picked in the shop, or for none.

export type Carry = 'up' | 'down';

/** What the stage tells of the picked thing. */
export interface PickedThing {
  name: string;
  note: string | null;
  removable: boolean;
  turnable: boolean;
  /** Where it can be carried; null when it stays on its floor. */
  carry: Carry | null;
}

export interface ArrangeButton {
  enabled: boolean;
  tip: string;
}

export interface ArrangeBarLook {
  name: string;
  note: string;
  fixed: boolean;
  turn: ArrangeButton;
  remove: ArrangeButton;
  carry: ArrangeButton & { label: string };
}

const pickFirst = 'Pick something in the shop first';

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null;

/** The stage's description of a picked thing, or null for none or anything unreadable. */
export function pickedThing(value: unknown): PickedThing | null {
  if (!isObject(value) || typeof value.name !== 'string') return null;
  return {
    name: value.name,
    note: typeof value.note === 'string' && value.note ? value.note : null,
    removable: value.removable === true,
    turnable: value.turnable === true,
    carry: value.carry === 'up' || value.carry === 'down' ? value.carry : null,
  };
}

export function arrangeBarLook(thing: PickedThing | null): ArrangeBarLook {
  if (!thing) {
    return {
      name: 'Arrange the shop',
      note: 'Drag anything with a teal mark to move it. Press its turn button to turn it.',
      fixed: false,
      turn: { enabled: false, tip: pickFirst },
      remove: { enabled: false, tip: pickFirst },
      carry: { enabled: false, tip: pickFirst, label: 'Move upstairs' },
    };
  }
  return {
    name: thing.name,
    note: thing.note ?? 'Accessory. Drag it into place, or remove it.',
    fixed: !thing.removable,
    turn: { enabled: thing.turnable, tip: thing.turnable ? 'Give it a quarter turn' : 'Things on a wall cannot be turned' },
    remove: {
      enabled: thing.removable,
      tip: thing.removable ? 'Take it out of the shop' : 'It can be moved, but it stays in the shop',
    },
    carry: {
      enabled: thing.carry !== null,
      tip: thing.carry
        ? `Carry it ${thing.carry}stairs`
        : 'This one stays where it is: the sign on the roof, the assistants on the shop floor',
      label: thing.carry === 'down' ? 'Move downstairs' : 'Move upstairs',
    },
  };
}
