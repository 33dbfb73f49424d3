// @vitest-environment happy-dom
// How long the page's thread is held at a time while a check of 2,000 events is replayed in
// the booted main view (the demo store, no drawn shop), against a check of one event in the
// same run: the longest single block (the check itself, or one turn of the page's timers)
// and the time until every event is counted. The goal is no block over 50 ms.
// Run: npx vitest bench --run bench/page/flood.bench.ts
import { afterAll, bench, describe } from 'vitest';
import type { ShopperEvent } from '../../web/service/events';
import { startViewAt } from '../../tests/page/views/start-view';
import { event, visitor } from '../../tests/page/ui/fixtures';

interface Figures { longestMs: number; allCountedMs: number }
const figures = new Map<number, Figures[]>();

const realSetTimeout = window.setTimeout.bind(window);
let longest = 0;
/** Every timer of the page, timed while it runs. */
window.setTimeout = ((fn: () => void, ms?: number) => realSetTimeout(() => {
  const t0 = performance.now();
  try {
    fn();
  } finally {
    longest = Math.max(longest, performance.now() - t0);
  }
}, ms)) as typeof window.setTimeout;

const pause = (ms: number) => new Promise<void>((ok) => { realSetTimeout(ok, ms); });

async function floodOf(n: number): Promise<Figures> {
  window.localStorage.clear();
  const page = await startViewAt('?selftest');
  try {
    const watch = page.need('watch')!;
    const counts = page.need('counts')!;
    const source = page.need('activity-source')!;
    // The demo's first check replays at once; let it and its shoppers' first events settle.
    while (watch.lastCheckAt === 0 || watch.checking) await pause(20);
    await pause(500);
    const at = Date.now();
    const events: ShopperEvent[] = Array.from({ length: n }, (_, i) => event(visitor(`v${i % 400}`), i % 4 ? 'add_to_cart' : 'order', { amount: 2, product: `Product ${i % 40}` }, at - 60_000 + i));
    source.poll = async () => events;
    const before = counts.shown.carts + counts.shown.orders;
    longest = 0;
    const t0 = performance.now();
    await watch.runCheck();
    longest = Math.max(longest, performance.now() - t0);
    source.poll = async () => [];
    while (counts.shown.carts + counts.shown.orders < before + n) await pause(5);
    return { longestMs: longest, allCountedMs: performance.now() - t0 };
  } finally {
    page.stop();
  }
}

const runs = new Map<number, number>();
/** Keeps the figures of each run but the first, which loads and compiles the page's code. */
function record(n: number, f: Figures): void {
  runs.set(n, (runs.get(n) ?? 0) + 1);
  if (runs.get(n) === 1) return;
  figures.set(n, [...(figures.get(n) ?? []), f]);
}

describe('a check of 2,000 events in the booted main view', () => {
  bench('baseline: a check of one event', async () => {
    record(1, await floodOf(1));
  }, { iterations: 5, warmupIterations: 0, time: 0 });

  bench('a check of 2,000 events', async () => {
    record(2000, await floodOf(2000));
  }, { iterations: 5, warmupIterations: 0, time: 0 });
});

afterAll(() => {
  const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? NaN;
  const one = figures.get(1) ?? [];
  const flood = figures.get(2000) ?? [];
  const oneLongest = median(one.map((f) => f.longestMs));
  const floodLongest = median(flood.map((f) => f.longestMs));
  console.log(`longest block, one event: ${oneLongest.toFixed(1)} ms; 2,000 events: ${floodLongest.toFixed(1)} ms `
    + `(${(floodLongest / oneLongest).toFixed(2)}x; worst of ${flood.length} runs ${Math.max(...flood.map((f) => f.longestMs)).toFixed(1)} ms; goal <= 50 ms)`);
  console.log(`all 2,000 counted after ${median(flood.map((f) => f.allCountedMs)).toFixed(0)} ms (one event: ${median(one.map((f) => f.allCountedMs)).toFixed(0)} ms)`);
});
