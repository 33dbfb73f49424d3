// The rush-hour clock's shading: each hour's wedge by its share of the busiest hour, the three
// busiest warm, the rest teal.

export interface HourWedge {
  hour: number;
  visits: number;
  colour: string;
}

/** The busiest hours, most visits first (ties by earlier hour), only hours with visits. */
export function busiestHours(hours: readonly number[], count = 3): number[] {
  return hours
    .map((v, hour) => ({ hour, v: Number(v) || 0 }))
    .filter((h) => h.v > 0)
    .sort((a, b) => b.v - a.v || a.hour - b.hour)
    .slice(0, count)
    .map((h) => h.hour);
}

const round2 = (n: number) => Math.round(n * 1000) / 1000;

export function hourWedges(hours: readonly number[]): HourWedge[] {
  const counts = Array.from({ length: 24 }, (_, i) => Math.max(0, Number(hours[i]) || 0));
  const most = Math.max(0, ...counts);
  const hot = new Set(busiestHours(counts));
  return counts.flatMap((visits, hour) => {
    if (visits <= 0 || most <= 0) return [];
    const share = visits / most;
    const colour = hot.has(hour)
      ? `rgba(226, 120, 80, ${round2(0.35 + 0.6 * share)})`
      : `rgba(76, 133, 125, ${round2(0.12 + 0.55 * share)})`;
    return [{ hour, visits, colour }];
  });
}

/** The hand's turn for a store hour, hour 0 at the top, clockwise. */
export function handTurn(hour: number): number {
  return (((hour % 24) + 24) % 24) / 24 * Math.PI * 2;
}

/** The store hour in fifths of an hour, the clock's redraw step. */
export function hourStep(hour: number): number {
  return Math.floor(hour * 12);
}
