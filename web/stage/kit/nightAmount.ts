// How dark the shop is at a store hour, and the tint the lights take on.

/** 0 by day, 1 by night, with eased two-hour dusks (18–20) and dawns (6–8). */
export function nightAmount(hour: number | null | undefined): number {
  if (typeof hour !== 'number' || !Number.isFinite(hour)) return 0;
  const t = ((hour % 24) + 24) % 24;
  let n: number;
  if (t >= 20 || t < 6) n = 1;
  else if (t >= 18) n = (t - 18) / 2;
  else if (t < 8) n = 1 - (t - 6) / 2;
  else n = 0;
  const eased = n * n * (3 - 2 * n);
  return Math.round(eased * 100) / 100;
}

export interface Tint {
  r: number;
  g: number;
  b: number;
}

/** Warm at dusk, blue and dim at night. */
export function nightTint(e: number): Tint {
  const dusk = 4 * e * (1 - e) * 0.85;
  return {
    r: 1 - 0.42 * e,
    g: (1 - 0.38 * e) * (1 - 0.15 * dusk),
    b: (1 - 0.1 * e) * (1 - 0.33 * dusk),
  };
}
