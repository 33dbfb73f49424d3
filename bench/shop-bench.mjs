// Shop benchmark: one simulation step with 60 shoppers and 3 assistants against an empty shop,
// the cost of a 300 s catch-up with 60 shoppers, and the frame time in Chromium's software
// renderer with 60 shoppers against an empty shop, each printed as a ratio.
// Usage: node bench/shop-bench.mjs (after bash tools/build.sh, which makes the models)
import { build } from 'vite';
import { join } from 'node:path';
import { mkdir, writeFile, symlink, rm } from 'node:fs/promises';
import { pathToFileURL } from 'node:url';
import { launchBrowser, startServer, distDir } from '../tests/browser/harness.mjs';

const root = new URL('..', import.meta.url).pathname;
const outDir = join(root, 'build', 'bench');

await build({
  configFile: false, logLevel: 'warn',
  build: { ssr: join(root, 'bench', 'shop', 'sim.ts'), outDir, emptyOutDir: false, rollupOptions: { output: { entryFileNames: 'shop-sim.mjs' } } },
});
const { simShop } = await import(pathToFileURL(join(outDir, 'shop-sim.mjs')).href);

/** Milliseconds per call: best of five batches of at least 200 ms. */
function measure(run) {
  let calls = 1;
  for (;;) {
    const started = performance.now();
    for (let i = 0; i < calls; i++) run();
    if (performance.now() - started >= 200) break;
    calls *= 2;
  }
  let best = Infinity;
  for (let batch = 0; batch < 5; batch++) {
    const started = performance.now();
    for (let i = 0; i < calls; i++) run();
    best = Math.min(best, (performance.now() - started) / calls);
  }
  return best;
}

const empty = await simShop(0);
const full = await simShop(60);
const emptyStep = measure(() => empty.stage.step(0.1));
const fullStep = measure(() => { full.topUp(); full.stage.step(0.1); });
console.log(`one step, empty shop (3 assistants): ${(emptyStep * 1000).toFixed(1)} µs (ratio 1)`);
console.log(`one step, 60 shoppers + 3 assistants: ${(fullStep * 1000).toFixed(1)} µs, ratio ${(fullStep / emptyStep).toFixed(1)}`);
// A catch-up is measured on fresh shops whose shoppers have enough queued to stay busy for it.
let catchUp = Infinity;
for (let round = 0; round < 3; round++) {
  const shop = await simShop(60);
  shop.fill(80);
  shop.stage.advance(0);
  const started = performance.now();
  shop.stage.advance(600_000);
  catchUp = Math.min(catchUp, performance.now() - started);
}
console.log(`300 s catch-up, 60 shoppers: ${catchUp.toFixed(1)} ms, ratio ${(catchUp / fullStep).toFixed(0)} to one full step`);

// The browser part: a tiny page beside the built page's models.
const web = join(root, 'build', 'bench-web');
await rm(web, { recursive: true, force: true });
await build({
  configFile: false, logLevel: 'warn', root: join(root, 'bench', 'shop'),
  build: { outDir: web, emptyOutDir: true, lib: { entry: join(root, 'bench', 'shop', 'frame.ts'), formats: ['es'], fileName: () => 'frame.js' } },
  define: { 'process.env.NODE_ENV': '"production"' },
});
await mkdir(web, { recursive: true });
for (const dir of ['models', 'icons', 'fonts']) await symlink(join(distDir, dir), join(web, dir)).catch(() => {});
await writeFile(join(web, 'index.html'), '<!doctype html><html><body style="margin:0"><div id="stage" style="position:fixed;inset:0"></div><script type="module" src="/frame.js"></script></body></html>');
const server = await startServer(web);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${server.url}/index.html`);
  const frames = await page.evaluate(() => window.benchFrames);
  console.log(`frame work, empty shop (software renderer): ${frames.empty.toFixed(1)} ms (ratio 1)`);
  console.log(`frame work, 60 shoppers: ${frames.full.toFixed(1)} ms, ratio ${(frames.full / frames.empty).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
}
