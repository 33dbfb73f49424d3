// The Shop drawer's rows: the stage's building work and pieces, priced, marked owned or
// earned, with retired pieces and out-of-season pieces left out unless the store has them.
import { priceOf, retiredPieces } from '../../economy/accessory-prices';
import { seasonOfPiece } from '../../service/retail-seasons';

export interface Removal {
  label: string;
  ask: string;
  note: string;
}

/** One row of the drawer. */
export interface CatalogueEntry {
  id: string;
  name: string;
  group: string;
  price: number;
  currency: 'stamps' | 'credits';
  owned: boolean;
  /** How it is or was earned; only for pieces that cannot be bought. */
  earned?: string;
  building?: boolean;
  /** Building work that cannot go further: the words to show. */
  done?: string;
  note?: string;
  remove?: Removal;
}

/** What the stage lists: building work with its state, then every piece. */
export type StageEntry =
  | { id: string; name: string; group: string; price: number; owned: boolean; building: true; note: string; done?: string; removal?: Removal }
  | { id: string; name: string; group: string; price: number; owned: boolean; building?: false };

export interface EntryContext {
  bought(id: string): boolean;
  /** The id of the season running now, or null. */
  season: string | null;
  /** How a season piece not yet owned is earned. */
  seasonPieceHint(id: string): string;
}

export function drawerEntries(stage: readonly StageEntry[], ctx: EntryContext): CatalogueEntry[] {
  const entries: CatalogueEntry[] = [];
  for (const s of stage) {
    if (s.building) {
      entries.push({
        id: s.id, name: s.name, group: 'Building', price: s.price, currency: 'credits', owned: false, building: true, note: s.note,
        ...(s.done !== undefined ? { done: s.done } : {}), ...(s.removal ? { remove: s.removal } : {}),
      });
      continue;
    }
    const p = priceOf(s.id, s.price);
    const bought = ctx.bought(s.id);
    // The stage counts a piece owned when it is free in the catalogue or unlocked there.
    const unlockedInStage = s.owned && s.price > 0;
    const season = seasonOfPiece(s.id);
    if (season) {
      // Season pieces are earned, never bought: only the bought items say whether the store has one.
      if (!bought && season.id !== ctx.season) continue;
      const earned = p.earned ?? (bought ? `Earned during ${season.of}` : ctx.seasonPieceHint(s.id));
      entries.push({ id: s.id, name: s.name, group: s.group, price: 0, currency: 'stamps', owned: bought, earned });
      continue;
    }
    if (retiredPieces.includes(s.id) && !bought && !unlockedInStage) continue;
    const owned = p.earned !== undefined ? bought : p.price === 0 || bought || unlockedInStage;
    entries.push({
      id: s.id, name: s.name, group: s.group, price: p.price, currency: p.currency, owned,
      ...(p.earned !== undefined ? { earned: p.earned } : {}),
    });
  }
  return entries;
}
