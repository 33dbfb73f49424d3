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

/** Nanoseconds per call: repeats until a batch takes at least 200 ms, best of five batches. */
function measure(run) {
  let calls = 1;
  for (;;) {
    const started = process.hrtime.bigint();
    for (let i = 0; i < calls; i++) run();
    if (Number(process.hrtime.bigint() - started) >= 2e7) break;
    calls *= 2;
  }
  calls = Math.max(calls * 10, 1);
  let best = Infinity;
  for (let batch = 0; batch < 5; batch++) {
    const started = process.hrtime.bigint();
    for (let i = 0; i < calls / 10; i++) run();
    best = Math.min(best, Number(process.hrtime.bigint() - started) / (calls / 10));
  }
  return best;
}

const all = cases();
const [baseline, ...rest] = all;
for (const c of all) c.run(); // warm up every path once
const base = measure(baseline.run);
console.log(`${baseline.name}: ${base.toFixed(1)} ns per call (ratio 1)`);
for (const c of rest) {
  const ns = measure(c.run);
  console.log(`${c.name}: ${(ns / 1000).toFixed(1)} µs per call, ratio ${(ns / base).toFixed(0)} to the baseline`);
}
