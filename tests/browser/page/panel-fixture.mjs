// Builds the panel fixture page (the real skeleton and style sheet plus a fixed story) with
// Vite into test-output, once per run, and serves it as a site of the run's server.
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { build } from 'vite';
import { repoRoot } from '../harness.mjs';

const fixtureDir = join(repoRoot, 'test-output', 'panel-fixture');
let built = null;

async function buildFixture() {
  const index = await readFile(join(repoRoot, 'web', 'index.html'), 'utf8');
  const html = index
    .replace('href="/style.css"', 'href="/web/style.css"')
    .replace('src="/main.ts"', 'src="/tests/browser/page/fixture/panels.ts"');
  await mkdir(fixtureDir, { recursive: true });
  await writeFile(join(fixtureDir, 'panels.html'), html);
  const outDir = join(fixtureDir, 'dist');
  await build({
    configFile: false, root: repoRoot, publicDir: join(repoRoot, 'web', 'public'), logLevel: 'warn',
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, rollupOptions: { input: join(fixtureDir, 'panels.html') } },
  });
  return outDir;
}

/** The address of the fixture page on the run's server, built on first use. */
export async function fixturePage(server) {
  built ??= buildFixture();
  return `${server.site('panel-fixture', await built)}/test-output/panel-fixture/panels.html`;
}
