// Builds the frame benchmark's floor page into one HTML file with its script inside, so a bare
// web view can load it from a string: node bench/floor/build-page.mjs OUT.html
import { build } from 'vite';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const here = new URL('.', import.meta.url).pathname;
const out = process.argv[2];
if (!out) throw new Error('usage: node bench/floor/build-page.mjs OUT.html');
const dir = await mkdtemp(join(tmpdir(), 'floor-page-'));
try {
  await build({
    configFile: false, logLevel: 'warn', root: here,
    build: { outDir: dir, emptyOutDir: true, minify: true, lib: { entry: join(here, 'floor-page.ts'), name: 'floor', formats: ['iife'], fileName: () => 'floor.js' } },
    define: { 'process.env.NODE_ENV': '"production"' },
  });
  const script = (await readFile(join(dir, 'floor.js'), 'utf8')).replaceAll('</script', '<\\/script');
  await writeFile(out, `<!doctype html><html><head><meta charset="utf-8"></head><body><script>${script}</script></body></html>`);
} finally {
  await rm(dir, { recursive: true, force: true });
}
