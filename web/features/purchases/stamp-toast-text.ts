// What the stamp toast says for the earnings gathered in one showing.
import type { StampLogEntry } from '../../economy/stamp-ledger';
import { stampRules } from '../../economy/stamp-rules';
import { stampsText } from '../../ui/stamps-text';

export function toastHeadline(entries: readonly StampLogEntry[]): string {
  const first = entries[0];
  if (!first) return '';
  const line = first.kind === 'trophy' && first.detail ? `New trophy: ${first.detail}`
    : first.kind === 'season_piece' && first.detail ? `New for the season: ${first.detail}`
      : stampRules[first.kind].label;
  return entries.length > 1 ? `${line} and ${entries.length - 1} more` : line;
}

/** "+" and the stamps of all the entries. */
export function toastTotal(entries: readonly StampLogEntry[]): string {
  return `+${stampsText(entries.reduce((sum, e) => sum + e.stamps, 0))}`;
}
