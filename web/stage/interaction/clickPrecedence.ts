// What a click in the shop does, from what lies under the pointer: the street's houses, the
// calling assistant, a bird, a shopper, an assistant, the sign, the door and the station pieces,
// in that order of precedence. A drag of 6 px or more only selects or deselects.
export const clickSlop = 6;

export interface ClickHits<P> {
  street: boolean;
  arranging: boolean;
  /** Pixels the pointer moved between press and release. */
  moved: number;
  /** The floor shown. */
  level: number;
  /** The calling assistant was hit while it calls. */
  caller: boolean;
  /** Distance along the ray to a bird, or null. */
  bird: number | null;
  shopper: { person: P; distance: number } | null;
  /** A shop assistant hit, with whether it is busy. */
  staff: { index: number; busy: boolean } | null;
  sign: number | null;
  door: number | null;
  station: { distance: number; id: string; name: string; index: number } | null;
}

export type ClickOutcome<P> =
  | { kind: 'street-pick' }
  | { kind: 'nothing' }
  | { kind: 'assistant' }
  | { kind: 'chirp' }
  | { kind: 'select'; person: P }
  | { kind: 'wave'; index: number }
  | { kind: 'sign' }
  | { kind: 'bell' }
  | { kind: 'station'; id: string; name: string; index: number }
  | { kind: 'deselect' };

export function clickOutcome<P>(hits: ClickHits<P>): ClickOutcome<P> {
  const still = hits.moved < clickSlop;
  if (hits.street) return still ? { kind: 'street-pick' } : { kind: 'nothing' };
  if (hits.arranging) return { kind: 'nothing' };
  const ground = hits.level === 0;
  if (ground && hits.caller) return { kind: 'assistant' };
  if (still && ground && hits.bird !== null && (hits.shopper === null || hits.bird < hits.shopper.distance)) return { kind: 'chirp' };
  if (hits.shopper) return { kind: 'select', person: hits.shopper.person };
  if (still) {
    if (ground && hits.staff) return hits.staff.busy ? { kind: 'nothing' } : { kind: 'wave', index: hits.staff.index };
    const door = ground ? hits.door : null;
    const piece = hits.station?.distance ?? Infinity;
    if (hits.sign !== null && hits.sign < (door ?? Infinity) && hits.sign < piece) return { kind: 'sign' };
    if (door !== null && door < piece) return { kind: 'bell' };
    if (hits.station) return { kind: 'station', id: hits.station.id, name: hits.station.name, index: hits.station.index };
  }
  return { kind: 'deselect' };
}
