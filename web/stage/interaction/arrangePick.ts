// What can be picked while arranging (a shop assistant or a default piece) and what the arrange
// bar and the thing tooltip say about it.
import { defaultPieces } from '../layout/layoutTables';
import type { LayoutState } from '../layout/layoutState';
import type { Card } from '../room/stationCards';

export type ArrangePick = { kind: 'staff'; index: number } | { kind: 'piece'; index: number };

export interface PickDescription {
  name: string;
  note: string;
  removable: boolean;
  turnable: boolean;
  carry: 'up' | 'down' | null;
}

/** Places while dragging land on a quarter-tile grid. */
export const snapToGrid = (v: number): number => Math.round(v * 4) / 4;

export function describePick(pick: ArrangePick, layout: LayoutState, cards: Readonly<Record<string, Card>>): PickDescription {
  if (pick.kind === 'staff') {
    return { name: 'Shop assistant', note: 'Greets shoppers and takes payments. Can be moved and turned, not removed.', removable: false, turnable: true, carry: null };
  }
  const carry = layout.upstairs ? (layout.upPieces.has(pick.index) ? 'down' : 'up') : null;
  const card = cards[defaultPieces[pick.index]?.piece ?? ''];
  if (card) return { name: card[0], note: `${card[1]} It can be moved and turned, but not removed.`, removable: false, turnable: true, carry };
  return { name: 'Potted plant', note: '', removable: true, turnable: true, carry };
}
