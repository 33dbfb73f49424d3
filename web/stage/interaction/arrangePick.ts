// What can be picked while arranging (a shop assistant, a loose thing or a default piece) and what
// the arrange bar and the thing tooltip say about it.
import { defaultPieces } from '../layout/layoutTables';
import type { LayoutState } from '../layout/layoutState';
import type { LooseKind } from '../layout/looseThings';
import type { Card } from '../room/stationCards';

/** A loose thing is held by its id: a rebuild makes its objects again. */
export type ArrangePick = { kind: 'staff'; index: number } | { kind: 'piece'; index: number } | { kind: 'loose'; id: string };

/** What a description needs to know of a loose thing. */
export interface LooseFacts {
  name: string;
  kind: LooseKind;
  removable: boolean;
  floor: number;
  options: { kerb?: boolean; outdoor?: boolean };
}

/** Floor and street things stand on the ground and turn; a kerb thing only slides along its kerb. */
export const turnsOnGround = (thing: Pick<LooseFacts, 'kind' | 'options'>): boolean =>
  (thing.kind === 'floor' || thing.kind === 'street') && !thing.options.kerb;

export function describeLoose(thing: LooseFacts, upstairs: boolean): PickDescription {
  const outdoor = thing.kind === 'street' || !!thing.options.outdoor;
  const note = !thing.removable
    ? 'Shows your store. It can be moved along the wall, not removed.'
    : thing.options.kerb
      ? 'Parks at the kerb, and drives off with each order. Slide it along the street to move its spot.'
      : outdoor ? 'Part of your street. It can be moved anywhere on your paving, turned or removed.' : '';
  const carry = upstairs && thing.removable && thing.kind !== 'street' ? (thing.floor === 1 ? 'down' : 'up') : null;
  return { name: thing.name, note, removable: thing.removable, turnable: turnsOnGround(thing), carry };
}

export interface PickDescription {
  name: string;
  note: string;
  removable: boolean;
  turnable: boolean;
  carry: 'up' | 'down' | null;
}

/** Places while dragging land on a quarter-tile grid. */
export const snapToGrid = (v: number): number => Math.round(v * 4) / 4;

export function describePick(
  pick: ArrangePick, layout: LayoutState, cardOf: (piece: string) => Card | undefined, loose: (id: string) => LooseFacts | null = () => null,
): PickDescription | null {
  if (pick.kind === 'loose') {
    const thing = loose(pick.id);
    return thing ? describeLoose(thing, layout.upstairs) : null;
  }
  if (pick.kind === 'staff') {
    return { name: 'Shop assistant', note: 'Greets shoppers and takes payments. Can be moved and turned, not removed.', removable: false, turnable: true, carry: null };
  }
  const carry = layout.upstairs ? (layout.upPieces.has(pick.index) ? 'down' : 'up') : null;
  const piece = defaultPieces[pick.index]?.piece;
  const card = piece === undefined ? undefined : cardOf(piece);
  if (card) return { name: card[0], note: `${card[1]} It can be moved and turned, but not removed.`, removable: false, turnable: true, carry };
  return { name: 'Potted plant', note: '', removable: true, turnable: true, carry };
}
