// Runs every tests/browser/**/*.browser.mjs in Debian's Chromium against the built page, all in
// one browser and behind one server. A test file exports `tests`: an array of
// { name, run(ctx) } where ctx holds { context, baseUrl, server } (server.site() serves a
// page of the test's own). Prints one closing line "N passed, N failed".
//   node tests/browser/run-all.mjs [part of a file's path …]   (any of them)
import { readdir } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser, startServer, repoRoot } from './harness.mjs';

// Tests wait on the page's signals with no limit of their own; this only catches one that
// never gets its signal, so that the run ends. It is far above the slowest test on a busy
// 2-core machine.
const stuckAfterMinutes = Number(process.env.VUDI_BROWSER_STUCK_MINUTES) || 20;

async function testFiles(dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...(await testFiles(path)));
    else if (entry.name.endsWith('.browser.mjs')) found.push(path);
  }
  return found.sort();
}

/** Runs one test; when it is stuck, closes its pages so its waits end, and reports it. */
async function runOne(test, ctx) {
  let timer;
  const stuck = new Promise((_, reject) => {
    timer = setTimeout(() => {
      reject(new Error(`no answer after ${stuckAfterMinutes} minutes`));
      for (const page of ctx.context.pages()) page.close().catch(() => {});
    }, stuckAfterMinutes * 60_000);
  });
  const running = test.run(ctx);
  try {
    await Promise.race([running, stuck]);
  } finally {
    clearTimeout(timer);
    running.catch(() => {});
  }
}

const wanted = process.argv.slice(2);
const browserTests = join(repoRoot, 'tests', 'browser');
// Matched against the path inside tests/browser, so a checkout whose own path holds the word
// (a worktree named after the stage, say) does not select every review.
const files = (await testFiles(browserTests)).filter(
  (f) => !wanted.length || wanted.some((w) => relative(browserTests, f).includes(w)),
);
const server = await startServer();
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
const begun = Date.now();
try {
  for (const file of files) {
    const { tests } = await import(pathToFileURL(file).href);
    for (const test of tests) {
      const started = Date.now();
      try {
        await runOne(test, { context: browser.context, baseUrl: server.url, server });
        passed++;
        console.log(`ok   ${file.slice(repoRoot.length + 1)} › ${test.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${file.slice(repoRoot.length + 1)} › ${test.name} (${Date.now() - started} ms)\n     ${error?.stack ?? error}`);
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed in ${Math.round((Date.now() - begun) / 1000)} s`);
process.exit(failed ? 1 : 0);
