// Renders the stage kit's review page (its own small build, never packaged) in both looks and
// keeps the screenshots.
import { build } from 'vite';
import { join } from 'node:path';
import { check, repoRoot, screenshotPath, waitUntil } from '../harness.mjs';

const outDir = join(repoRoot, 'build', 'stage-review');

async function buildReviewPage() {
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(repoRoot, 'tests', 'browser', 'stage', 'page'),
    publicDir: join(repoRoot, 'web', 'public'),
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
}

export const tests = [
  {
    name: 'the floor with its default pieces and figures in all twenty poses, in both looks',
    async run({ context, server }) {
      await buildReviewPage();
      const site = server.site('stage-review', outDir);
      for (const look of ['soft-clay', 'village']) {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        // Shader compile and link failures only reach the console.
        // Missing model files are expected (every load has its fallback).
        page.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
        await page.setViewportSize({ width: 1400, height: 900 });
        await page.goto(`${site}/index.html?look=${look}`, { waitUntil: 'commit' });
        // The review page marks itself ready once drawn, or with the error that stopped it.
        await waitUntil(page, () => window.review?.ready === true, null, `${look}: the review page never got ready`);
        const review = await page.evaluate(() => window.review);
        check(!review.error, `${look}: ${review.error}`);
        check(errors.length === 0, `${look}: ${errors.join('\n')}`);
        await page.screenshot({ path: await screenshotPath(`stage-review-${look}-floor.png`) });
        for (const view of ['figures', 'blocks']) {
          await page.evaluate((v) => window.review.show(v), view);
          await page.screenshot({ path: await screenshotPath(`stage-review-${look}-${view}.png`) });
        }
        check(errors.length === 0, `${look}: ${errors.join('\n')}`);
        console.log(`     ${look}: ${review.models} models, ${review.characters} characters`);
        await page.close();
      }
    },
  },
];
