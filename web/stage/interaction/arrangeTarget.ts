// What a press takes hold of while arranging, from what lies under the pointer: the nearer of a
// piece and a loose thing, unless an assistant stands nearer than both.
import type { ArrangePick } from './arrangePick';

export interface ArrangeHits {
  staff: { index: number; distance: number } | null;
  piece: { index: number; distance: number } | null;
  thing: { id: string; distance: number } | null;
}

export function arrangeTarget({ staff, piece, thing }: ArrangeHits): ArrangePick | null {
  const other = thing && (!piece || thing.distance < piece.distance) ? thing : piece;
  if (staff && (!other || staff.distance < other.distance)) return { kind: 'staff', index: staff.index };
  if (!other) return null;
  return 'id' in other ? { kind: 'loose', id: other.id } : { kind: 'piece', index: other.index };
}
