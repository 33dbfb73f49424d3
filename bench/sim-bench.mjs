// Simulation benchmark: one step of a shop with 60 shoppers and 3 assistants against the empty
// shop (3 assistants), measured in alternating batches in one run, and the longest stretch a
// 300 s catch-up holds the thread. Checks that the 60 shoppers are really there throughout.
// Usage: node bench/sim-bench.mjs        Prints lines "result <name> <value> <unit>" at the end.
import { build } from 'vite';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const root = new URL('..', import.meta.url).pathname;
const outDir = join(root, 'build', 'bench');

await build({
  configFile: false, logLevel: 'warn',
  build: { ssr: join(root, 'bench', 'shop', 'sim.ts'), outDir, emptyOutDir: false, rollupOptions: { output: { entryFileNames: 'shop-sim.mjs' } } },
});
const { simShop } = await import(pathToFileURL(join(outDir, 'shop-sim.mjs')).href);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

/** Calls in a batch of about 100 ms. */
function batchSize(run) {
  let calls = 1;
  for (;;) {
    const started = performance.now();
    for (let i = 0; i < calls; i++) run();
    if (performance.now() - started >= 100) return calls;
    calls *= 2;
  }
}
/** Processor time of this process in ms: a busy machine stretches the wall clock, not this. */
const cpuMs = () => {
  const used = process.cpuUsage();
  return (used.user + used.system) / 1000;
};
const cpuOf = { empty: [], full: [] };
function batch(run, calls, into) {
  const started = performance.now();
  const cpu = cpuMs();
  for (let i = 0; i < calls; i++) run();
  into.push((cpuMs() - cpu) / calls);
  return (performance.now() - started) / calls;
}

const empty = await simShop(0);
const full = await simShop(60);
const present = () => {
  if (full.stage.people.size !== 60) throw new Error(`the full shop holds ${full.stage.people.size} shoppers, not 60`);
  if (empty.stage.people.size !== 0) throw new Error('the empty shop holds shoppers');
};
const emptyStep = () => empty.stage.step(0.1);
const fullStep = () => { full.topUp(); full.stage.step(0.1); };
present();
const emptyCalls = batchSize(emptyStep);
const fullCalls = batchSize(fullStep);
const emptyMs = [];
const fullMs = [];
const ratios = [];
for (let round = 0; round < 15; round++) {
  const e = batch(emptyStep, emptyCalls, cpuOf.empty);
  const f = batch(fullStep, fullCalls, cpuOf.full);
  present();
  emptyMs.push(e);
  fullMs.push(f);
  ratios.push(f / e);
}
const stepEmpty = median(emptyMs);
const stepFull = median(fullMs);
const stepRatio = median(ratios);
console.log(`one step, empty shop (3 assistants): ${(stepEmpty * 1000).toFixed(1)} µs (median of 15 batches)`);
console.log(`one step, 60 shoppers + 3 assistants: ${(stepFull * 1000).toFixed(1)} µs; ratio to the empty shop ${stepRatio.toFixed(2)} (median of 15 alternating pairs)`);
const cpuEmpty = median(cpuOf.empty);
const cpuFull = median(cpuOf.full);
console.log(`in processor time: empty ${(cpuEmpty * 1000).toFixed(1)} µs, 60 shoppers ${(cpuFull * 1000).toFixed(1)} µs per step; ratio ${(cpuFull / cpuEmpty).toFixed(2)}`);

// Catch-up: a shop with 60 busy shoppers, 300 s at once, as after a long hide.
const blocks = [];
const cpuBlocks = [];
const totals = [];
for (let round = 0; round < 3; round++) {
  const shop = await simShop(60);
  shop.fill(80);
  present();
  const slices = await shop.catchUp(300);
  if (shop.stage.people.size < 55) throw new Error(`only ${shop.stage.people.size} shoppers stayed for the catch-up`);
  blocks.push(Math.max(...slices.map((s) => s.wall)));
  cpuBlocks.push(Math.max(...slices.map((s) => s.cpu)));
  totals.push(slices.reduce((a, b) => a + b.wall, 0));
  console.log(`300 s catch-up, 60 shoppers: ${slices.length} slices, ${totals.at(-1).toFixed(0)} ms in all, longest ${blocks.at(-1).toFixed(1)} ms wall, ${cpuBlocks.at(-1).toFixed(1)} ms processor`);
}
const longest = Math.max(...blocks);
const longestCpu = Math.max(...cpuBlocks);
console.log(`longest block of the thread during a 300 s catch-up: ${longest.toFixed(1)} ms wall clock, ${longestCpu.toFixed(1)} ms of processor time (worst of 3)`);
console.log(`result sim-step-ratio ${stepRatio.toFixed(2)} x`);
console.log(`result sim-step-full ${(stepFull * 1000).toFixed(0)} us`);
console.log(`result sim-step-full-cpu ${(cpuFull * 1000).toFixed(0)} us (empty ${(cpuEmpty * 1000).toFixed(0)} us)`);
console.log(`result sim-step-empty ${(stepEmpty * 1000).toFixed(0)} us`);
console.log(`result catch-up-longest-block ${longest.toFixed(1)} ms`);
console.log(`result catch-up-longest-block-cpu ${longestCpu.toFixed(1)} ms`);
console.log(`result catch-up-total ${median(totals).toFixed(0)} ms`);
