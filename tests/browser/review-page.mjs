// Review pages: small pages of their own under tests/browser/<name>/page (never packaged) that
// draw a part of the stage for review by eye. Each is built with Vite once per run and served
// as a site of the run's server; a test opens it in a tab of the review size with the errors
// the page reports collected.
import { build } from 'vite';
import { join } from 'node:path';
import { check, quickenTime, repoRoot, waitUntil } from './harness.mjs';

/** Big enough to judge a picture by eye; every pixel is drawn in software. */
export const reviewSize = { width: 960, height: 600 };

const built = new Map();

async function buildPage(name) {
  const outDir = join(repoRoot, 'build', 'review-pages', name);
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(repoRoot, 'tests', 'browser', name, 'page'),
    publicDir: join(repoRoot, 'web', 'public'),
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
  return outDir;
}

/**
 * Opens the review page `name` with `query` and waits until `ready()` holds in it. Page errors
 * are collected, and console errors too, as shader compile and link failures only reach the
 * console; a missing model file is not one (every load has its fallback). The tab keeps the
 * wall clock and its frames come as usual, but a test can space them (`setFrameGap`) and take
 * its pictures with `freshScreenshot`.
 */
export async function openReview({ context, server }, name, query, ready, size = reviewSize) {
  if (!built.has(name)) built.set(name, buildPage(name));
  const site = server.site(`${name}-review`, await built.get(name));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
  await page.setViewportSize(size);
  await quickenTime(page, 1, 0);
  await page.goto(`${site}/index.html?${query}`, { waitUntil: 'commit' });
  await waitUntil(page, ready, null, `${name} ${query}: the review page never got ready`);
  return { page, errors, noErrors: (what) => check(errors.length === 0, `${what}: ${errors.join('\n')}`) };
}

/** Waits until the stage has drawn two more frames, counted by `window[hook].frames()` of the review page. */
export async function framesDrawn(page, hook) {
  const from = await page.evaluate((h) => window[h].frames(), hook);
  await waitUntil(page, ([h, target]) => window[h].frames() >= target, [hook, from + 2], `${hook}: the stage stopped drawing`);
}
