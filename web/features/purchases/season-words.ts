// The Shop drawer's words for the season pieces: how one not yet owned is earned, and the
// note under the seasonal group.
import { seasonDaysLeft, seasonOfPiece, type RetailSeason } from '../../service/retail-seasons';

export interface SeasonsRead {
  /** Days the app was opened in the season. */
  daysOf(season: RetailSeason): number;
}

export function seasonPieceHint(id: string, seasons: SeasonsRead | null): string {
  const season = seasonOfPiece(id);
  if (!season || !seasons) return 'Earned in its season';
  const n = season.pieces.indexOf(id) + 1 - seasons.daysOf(season);
  return n <= 1 ? `Open the app on another day of ${season.of}` : `Open the app on ${n} more days of ${season.of}`;
}

/** `season` is the one running on `day` (the store date), or null. */
export function seasonalNote(season: RetailSeason | null, day: string, bought: (id: string) => boolean): string {
  if (!season) return 'Pieces you earned in a season. They come back into the shop by themselves while their season runs.';
  if (season.pieces.length === 0) {
    return `${season.name} is on. Its set is still being made; pieces you earned in other seasons are below, to place whenever you like.`;
  }
  const left = seasonDaysLeft(season, day);
  const have = season.pieces.filter(bought).length;
  return `${season.name}, ${season.when}: ${left} day${left === 1 ? '' : 's'} left. Each day you open the app brings the next piece: ` +
    `${have} of ${season.pieces.length} so far. They are yours for good and come back each year.`;
}
