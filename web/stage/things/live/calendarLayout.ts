// The calendar wall's month: six rows of seven days, Monday first, each day tinted by its visits.

export interface CalendarCell {
  day: number;
  row: number;
  /** 0 for Monday to 6 for Sunday. */
  col: number;
  visits: number;
  /** rgba tint, or null for a day without visits. */
  tint: string | null;
  today: boolean;
  /** The number is drawn white on a dark tint. */
  light: boolean;
  /** A day still to come. */
  ahead: boolean;
}

export interface CalendarMonth {
  year: number;
  /** 1 to 12. */
  month: number;
  cells: CalendarCell[];
  busiest: { day: number; visits: number } | null;
}

const round2 = (n: number) => Math.round(n * 1000) / 1000;

/** The month of the store date (YYYY-MM-DD) with its days' visits. */
export function calendarMonth(today: string, days: ReadonlyArray<{ day: string; v: number }>): CalendarMonth {
  const [y, m, d] = today.split('-').map(Number) as [number, number, number];
  const year = Number.isFinite(y) ? y : 1970;
  const month = Number.isFinite(m) && m >= 1 && m <= 12 ? m : 1;
  const todayN = Number.isFinite(d) ? d : 1;
  const prefix = `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-`;
  const visits = new Map<number, number>();
  for (const entry of days) {
    if (typeof entry.day === 'string' && entry.day.startsWith(prefix)) visits.set(Number(entry.day.slice(8)), Math.max(0, Number(entry.v) || 0));
  }
  const length = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const firstCol = (new Date(Date.UTC(year, month - 1, 1)).getUTCDay() + 6) % 7;
  const max = Math.max(1, ...visits.values());
  let busiest: CalendarMonth['busiest'] = null;
  const cells: CalendarCell[] = [];
  for (let day = 1; day <= length; day++) {
    const at = firstCol + day - 1;
    const v = visits.get(day) ?? 0;
    const share = v / max;
    if (v > 0 && (!busiest || v > busiest.visits)) busiest = { day, visits: v };
    cells.push({
      day, row: Math.floor(at / 7), col: at % 7, visits: v,
      tint: v > 0 ? `rgba(76, 133, 125, ${round2(0.15 + 0.75 * share)})` : null,
      today: day === todayN, light: share > 0.55, ahead: day > todayN,
    });
  }
  return { year, month, cells, busiest };
}
