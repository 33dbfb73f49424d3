// Runs every tests/browser/**/*.spec.mjs in Debian's Chromium against the built page.
// A spec exports `tests`: an array of { name, run(ctx) } where ctx holds { context, baseUrl }.
// Prints one closing line "N passed, N failed".
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser, serveStatic, repoRoot } from './harness.mjs';

async function specFiles(dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...(await specFiles(path)));
    else if (entry.name.endsWith('.spec.mjs')) found.push(path);
  }
  return found.sort();
}

const only = process.argv[2];
const files = (await specFiles(join(repoRoot, 'tests', 'browser'))).filter((f) => !only || f.includes(only));
const server = await serveStatic();
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
try {
  for (const file of files) {
    const { tests } = await import(pathToFileURL(file).href);
    for (const test of tests) {
      const started = Date.now();
      try {
        await test.run({ context: browser.context, baseUrl: server.url });
        passed++;
        console.log(`ok   ${file.slice(repoRoot.length + 1)} › ${test.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${file.slice(repoRoot.length + 1)} › ${test.name}\n     ${error?.stack ?? error}`);
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
