// What the snowman's sign reads on a store date: the days to Black Friday, Cyber Monday and
// Christmas, then the holidays themselves. Dates are compared by month and day in the date's year.

const dayMs = 86_400_000;

function parseDay(day: string): { year: number; at: number } | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  const year = Number(m[1]);
  const month = Number(m[2]);
  const date = Number(m[3]);
  if (month < 1 || month > 12 || date < 1 || date > 31) return null;
  return { year, at: Date.UTC(year, month - 1, date) };
}

function monthDay(year: number, md: string): number | null {
  const m = /^(\d{2})-(\d{2})$/.exec(md);
  if (!m) return null;
  return Date.UTC(year, Number(m[1]) - 1, Number(m[2]));
}

/**
 * The sign's text for the store date `day` (YYYY-MM-DD) when Black Friday falls on
 * `blackFriday` (MM-DD) of that year. Cyber Monday is three days later and may fall in December.
 */
export function countdownText(day: string | null | undefined, blackFriday: string): string {
  const today = typeof day === 'string' ? parseDay(day) : null;
  if (!today) return 'Happy holidays';
  const friday = monthDay(today.year, blackFriday) ?? monthDay(today.year, '11-27')!;
  const monday = friday + 3 * dayMs;
  const eve = Date.UTC(today.year, 11, 24);
  const christmas = Date.UTC(today.year, 11, 25);
  const boxing = Date.UTC(today.year, 11, 26);
  const daysTo = (at: number) => Math.round((at - today.at) / dayMs);
  if (today.at < friday) {
    const n = daysTo(friday);
    return n === 1 ? 'Black Friday tomorrow' : `Black Friday in ${n} days`;
  }
  if (today.at === friday) return 'Black Friday';
  if (today.at < monday) {
    const n = daysTo(monday);
    return `Cyber Monday in ${n} day${n === 1 ? '' : 's'}`;
  }
  if (today.at === monday) return 'Cyber Monday';
  if (today.at < eve) return `${daysTo(christmas)} days to Christmas`;
  if (today.at === eve) return 'Christmas Eve';
  if (today.at === christmas) return 'Merry Christmas';
  if (today.at === boxing) return 'Boxing Day';
  return 'Happy new year';
}

/** A sign text longer than 14 characters goes on two lines, split at the blank nearest its middle. */
export function signLines(text: string): string[] {
  if (text.length <= 14) return [text];
  const middle = text.length / 2;
  let best = -1;
  for (let i = 0; i < text.length; i++) {
    if (text[i] === ' ' && (best < 0 || Math.abs(i - middle) < Math.abs(best - middle))) best = i;
  }
  return best < 0 ? [text] : [text.slice(0, best), text.slice(best + 1)];
}
