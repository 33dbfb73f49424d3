// Stage benchmark: time per call of the walking-path search across the largest floor and of
// posing 60 figures for one frame, each as a ratio to one trivial call measured in the same run.
// Usage: node bench/stage-bench.mjs
import { build } from 'vite';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const root = new URL('..', import.meta.url).pathname;
const outDir = join(root, 'build', 'bench');

await build({
  configFile: false,
  logLevel: 'warn',
  build: {
    ssr: join(root, 'bench', 'stage', 'cases.ts'),
    outDir,
    emptyOutDir: false,
    rollupOptions: { output: { entryFileNames: 'stage-cases.mjs' } },
  },
});
const { cases } = await import(pathToFileURL(join(outDir, 'stage-cases.mjs')).href);

/** How many calls make a batch of at least 20 ms. */
function batchSize(run) {
  let calls = 1;
  for (;;) {
    const started = process.hrtime.bigint();
    for (let i = 0; i < calls; i++) run();
    if (Number(process.hrtime.bigint() - started) >= 2e7) return calls;
    calls *= 2;
  }
}

function batch(run, calls) {
  const started = process.hrtime.bigint();
  for (let i = 0; i < calls; i++) run();
  return Number(process.hrtime.bigint() - started) / calls;
}

/**
 * Nanoseconds per call of a case and of the baseline, measured in alternating batches so a
 * busy machine slows both alike; the best batch of each counts.
 */
function measure(run, baseline) {
  const calls = batchSize(run);
  const baseCalls = batchSize(baseline);
  let best = Infinity;
  let bestBase = Infinity;
  for (let round = 0; round < 9; round++) {
    bestBase = Math.min(bestBase, batch(baseline, baseCalls));
    best = Math.min(best, batch(run, calls));
  }
  return { ns: best, base: bestBase };
}

const all = cases();
const [baseline, ...rest] = all;
for (const c of all) c.run(); // warm up every path once
for (const c of rest) {
  const { ns, base } = measure(c.run, baseline.run);
  console.log(`${c.name}: ${(ns / 1000).toFixed(1)} µs per call; ${baseline.name}: ${base.toFixed(1)} ns; ratio ${(ns / base).toFixed(0)}`);
}
