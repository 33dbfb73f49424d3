// Where the season's dressing goes: the runs of bulbs along the wall tops between the things
// in their way, the snow heaps along the pavement's edges, and how the ground scatter thins out.

/** Free stretches of [from, to] after cutting out the blocked spans; stretches under 0.9 are skipped. */
export function freeRuns(from: number, to: number, blocked: ReadonlyArray<readonly [number, number]>, shortest = 0.9): Array<[number, number]> {
  const cuts = blocked.map(([a, b]) => [Math.min(a, b), Math.max(a, b)] as const).filter(([a, b]) => b > from && a < to).sort((p, q) => p[0] - q[0]);
  const runs: Array<[number, number]> = [];
  let at = from;
  for (const [a, b] of cuts) {
    if (a > at) runs.push([at, a]);
    at = Math.max(at, b);
  }
  if (at < to) runs.push([at, to]);
  return runs.filter(([a, b]) => b - a >= shortest);
}

/** Points along a run, sagging between supports about every 1.25; every sixth point carries a bulb. */
export function bulbString(from: number, to: number, pointsPerSpan = 12): { along: number[]; drop: number[]; bulbs: number[] } {
  const spans = Math.max(1, Math.round((to - from) / 1.25));
  const along: number[] = [];
  const drop: number[] = [];
  const total = spans * pointsPerSpan;
  for (let k = 0; k <= total; k++) {
    along.push(from + ((to - from) * k) / total);
    const u = (k % pointsPerSpan) / pointsPerSpan;
    drop.push(0.09 * Math.sin(Math.PI * u));
  }
  const bulbs: number[] = [];
  for (let k = 3; k < along.length; k += 6) bulbs.push(k);
  return { along, drop, bulbs };
}

/** Heap positions along an edge: steps of 0.45 to 0.8, one in ten left out. */
export function heapSteps(from: number, to: number, random: () => number): number[] {
  const out: number[] = [];
  let k = 0;
  for (let at = from + random() * 0.45; at < to; at += 0.45 + random() * 0.35) {
    if (k++ % 10 !== 9) out.push(at);
  }
  return out;
}

/** How much of the scatter is kept at a distance from the shop's centre: all within 8 tiles, none beyond 17. */
export function scatterKeep(distance: number): number {
  if (distance <= 8) return 1;
  if (distance >= 17) return 0;
  return 1 - (distance - 8) / 9;
}

/** The colour index of bulb k at time t: the colours step along every 1.5 s (still under reduced motion). */
export function bulbColour(k: number, t: number, calm: boolean, colours = 5): number {
  const step = calm ? 0 : Math.floor(t / 1.5);
  return (k + step) % colours;
}
