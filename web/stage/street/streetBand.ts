// The road and the pavement follow the street's arc as bands with rounded ends. A band is cut
// into slices along the street; each slice says how far across the band reaches there.

export interface BandSlice {
  s: number;
  /** The band's near and far edge across the street at s. */
  from: number;
  to: number;
}

/**
 * Slices of a band from s0 to s1 and across from t0 to t1 whose four corners are rounded with
 * radius r: `segments` slices along the straight middle and `capSteps` over each rounded end.
 */
export function bandSlices(s0: number, s1: number, t0: number, t1: number, r: number, segments = 14, capSteps = 8): BandSlice[] {
  const radius = Math.max(0, Math.min(r, (s1 - s0) / 2, (t1 - t0) / 2));
  const inset = (s: number): number => {
    const into = Math.min(s - s0, s1 - s);
    if (into >= radius) return 0;
    const k = radius - Math.max(0, into);
    return radius - Math.sqrt(Math.max(0, radius * radius - k * k));
  };
  const at = new Set<number>();
  const slices: BandSlice[] = [];
  const add = (s: number) => {
    const key = Math.round(s * 1e9);
    if (at.has(key)) return;
    at.add(key);
    const cut = inset(s);
    slices.push({ s, from: t0 + cut, to: t1 - cut });
  };
  // Even steps in angle round each end, so the curve is drawn evenly.
  for (let k = 0; k <= capSteps; k++) add(s0 + radius - radius * Math.cos(((Math.PI / 2) * k) / capSteps));
  for (let k = 0; k <= segments; k++) add(s0 + radius + ((s1 - s0 - 2 * radius) * k) / segments);
  for (let k = capSteps; k >= 0; k--) add(s1 - radius + radius * Math.cos(((Math.PI / 2) * k) / capSteps));
  return slices.sort((a, b) => a.s - b.s);
}
