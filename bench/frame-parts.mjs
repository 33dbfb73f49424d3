// What one frame of the shop draws, part by part: every draw call of one drawn frame, summed by
// render pass, by where the object sits in the scene (its first three names) and by material,
// with 60 shoppers in, in Debian's Chromium. A frame's cost in software drawing follows what it
// sends, so this shows which part to cut first; the floor benchmark weighs the cut.
// Usage: node bench/frame-parts.mjs [quality level 0–4] [shoppers]   (after bash tools/build.sh)
import { build } from 'vite';
import { join } from 'node:path';
import { readdir, rm, symlink, writeFile } from 'node:fs/promises';
import { launchBrowser, startServer, distDir } from '../tests/browser/harness.mjs';

const root = new URL('..', import.meta.url).pathname;
const level = Number(process.argv[2] ?? 4);
const shoppers = Number(process.argv[3] ?? 60);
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

const server = await startServer(web);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.benchShop !== undefined, null, { timeout: 0 });
  await page.evaluate(() => window.benchShop.ready);
  if (shoppers > 0) {
    await page.evaluate((n) => window.benchShop.fill(n), shoppers);
    await page.waitForFunction((n) => window.benchShop.shoppers() >= n, shoppers, { timeout: 0, polling: 1000 });
  }
  await page.evaluate((l) => window.benchShop.quality(l), level);
  // The next frame drawn after the level took hold, every call of it.
  const frame = await page.evaluate(() => new Promise((done) => {
    const stage = window.benchShop.stage;
    const renderer = stage.renderer;
    const rows = new Map();
    let pass = 0;
    const direct = renderer.renderBufferDirect.bind(renderer);
    const render = renderer.render;
    const path = (object) => {
      const names = [];
      for (let n = object; n; n = n.parent) names.push(n.name || n.type);
      return names.reverse().slice(0, 3).join('/');
    };
    renderer.renderBufferDirect = (camera, scene, geometry, material, object, group) => {
      const indices = geometry.index ? geometry.index.count : geometry.attributes.position.count;
      let count = Math.min(indices, geometry.drawRange.count);
      if (group) count = Math.min(count, group.count);
      const copies = object.isInstancedMesh ? object.count : 1;
      const kind = `${material.type}${object.isSkinnedMesh ? ' skinned' : ''}${material.transparent ? ' transparent' : ''}`;
      const key = `${pass} ${camera === stage.camera ? '' : '(shadow) '}${path(object)} ${kind}`;
      const row = rows.get(key) ?? { triangles: 0, calls: 0 };
      row.triangles += (count / 3) * copies;
      row.calls += 1;
      rows.set(key, row);
      return direct(camera, scene, geometry, material, object, group);
    };
    renderer.render = function (scene, camera) {
      pass += 1;
      return render.call(this, scene, camera);
    };
    let frames = stage.frames;
    const tick = () => {
      if (stage.frames !== frames && pass > 0) {
        renderer.renderBufferDirect = direct;
        renderer.render = render;
        done({ rows: [...rows].map(([key, row]) => ({ key, ...row })), counts: stage.frameCounts, quality: stage.quality });
        return;
      }
      pass = 0;
      rows.clear();
      frames = stage.frames;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  frame.rows.sort((a, b) => b.triangles - a.triangles);
  console.log(`level ${frame.quality}, ${shoppers} shoppers: ${frame.counts.triangles} triangles in ${frame.counts.calls} calls`);
  console.log('triangles  calls  pass, part, material');
  for (const row of frame.rows) console.log(`${String(Math.round(row.triangles)).padStart(9)}  ${String(row.calls).padStart(5)}  ${row.key}`);
} finally {
  await browser.close();
  await server.close();
}
