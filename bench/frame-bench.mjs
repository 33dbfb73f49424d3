// Frame benchmark: the time between frames the shop actually drew (animation-frame gaps, not the
// script's share of a frame) with 60 shoppers against the empty shop, in Debian's Chromium with
// its software renderer, at each quality level and at the automatic one. The two shops run in
// two pages of one browser and take turns: one draws while the other is stopped, so both meet
// the same machine. The 60 shoppers are counted before and after every turn.
// Usage: node bench/frame-bench.mjs [seconds per turn] [turns]   (after bash tools/build.sh)
import { build } from 'vite';
import { join } from 'node:path';
import { readdir, rm, symlink, writeFile } from 'node:fs/promises';
import { launchBrowser, startServer, distDir } from '../tests/browser/harness.mjs';

const root = new URL('..', import.meta.url).pathname;
const turnMs = Number(process.argv[2] ?? 4) * 1000;
const turns = Number(process.argv[3] ?? 3);
const web = join(root, 'build', 'bench-web');
await rm(web, { recursive: true, force: true });
await build({
  configFile: false, logLevel: 'warn', root: join(root, 'bench', 'shop'),
  build: { outDir: web, emptyOutDir: true, lib: { entry: join(root, 'bench', 'shop', 'frame.ts'), formats: ['es'], fileName: () => 'frame.js' } },
  define: { 'process.env.NODE_ENV': '"production"' },
});
for (const name of await readdir(distDir)) {
  if (name !== 'assets' && name !== 'index.html') await symlink(join(distDir, name), join(web, name)).catch(() => {});
}
await writeFile(join(web, 'index.html'), '<!doctype html><html><body style="margin:0"><div id="stage" style="position:fixed;inset:0"></div><script type="module" src="/frame.js"></script></body></html>');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length === 0 ? NaN : s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};

const server = await startServer(web);
const browser = await launchBrowser();
const results = [];
try {
  const open = async () => {
    const page = await browser.context.newPage();
    page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
    page.on('console', (m) => { if (m.type() === 'error') console.error(`page: ${m.text()}`); });
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto(`${server.url}/index.html`);
    await page.waitForFunction(() => window.benchShop !== undefined);
    await page.evaluate(() => window.benchShop.ready);
    return page;
  };
  const empty = await open();
  console.log('the empty shop is drawn');
  const full = await open();
  console.log('the second shop is drawn');
  await full.evaluate(() => window.benchShop.fill(60));
  const count = async () => full.evaluate(() => window.benchShop.shoppers());
  // Let the 60 walk in.
  await full.evaluate(() => new Promise((ok) => setTimeout(ok, 15000)));
  const present = async (when) => {
    const n = await count();
    if (n !== 60) throw new Error(`${n} shoppers in the full shop ${when}, not 60`);
  };
  await present('before measuring');
  // A page behind the other is drawn less often by the browser: the one whose turn it is comes to the front.
  const front = async (page, other) => {
    await other.evaluate(() => window.benchShop.drawing(false));
    await page.bringToFront();
    await page.evaluate(() => window.benchShop.drawing(true));
  };
  const turn = async (page, other) => {
    await front(page, other);
    await page.evaluate(() => window.benchShop.gaps(1000)); // settle
    return page.evaluate((ms) => window.benchShop.gaps(ms), turnMs);
  };
  for (const level of [0, 1, 2, 3, 4, null]) {
    for (const page of [empty, full]) await page.evaluate((l) => window.benchShop.quality(l), level);
    if (level === null) {
      // Automatic: each shop finds its own level, alone, before the turns.
      for (const [page, other] of [[empty, full], [full, empty]]) {
        await front(page, other);
        await page.evaluate(() => window.benchShop.gaps(20000));
      }
    }
    const gaps = { empty: [], full: [] };
    const ratios = [];
    for (let t = 0; t < turns; t++) {
      const e = await turn(empty, full);
      await present('before its turn');
      const f = await turn(full, empty);
      await present('after its turn');
      gaps.empty.push(...e);
      gaps.full.push(...f);
      ratios.push(median(f) / median(e));
    }
    const levels = level === null
      ? ` (settled at ${await empty.evaluate(() => window.benchShop.stage.quality)} empty, ${await full.evaluate(() => window.benchShop.stage.quality)} full)` : '';
    const name = level === null ? 'automatic' : `quality ${level}`;
    const row = {
      name, emptyMs: median(gaps.empty), fullMs: median(gaps.full), fullP95: pct(gaps.full, 0.95), emptyP95: pct(gaps.empty, 0.95), ratio: median(ratios),
    };
    results.push(row);
    console.log(`${name}${levels}: frame gap empty ${row.emptyMs.toFixed(1)} ms (p95 ${row.emptyP95.toFixed(1)}), 60 shoppers ${row.fullMs.toFixed(1)} ms (p95 ${row.fullP95.toFixed(1)}); ratio ${row.ratio.toFixed(2)} (median of ${turns} alternating turns of ${turnMs / 1000} s)`);
  }
} finally {
  await browser.close();
  await server.close();
}
for (const r of results) console.log(`result frame-gap-ratio-${r.name.replace(' ', '-')} ${r.ratio.toFixed(2)} x (empty ${r.emptyMs.toFixed(1)} ms, 60 shoppers ${r.fullMs.toFixed(1)} ms)`);
