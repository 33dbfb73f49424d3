// Renders the shop with every catalogue thing placed on a full day of store data, in both looks,
// at midday and at night, and keeps the screenshots for review.
import { build } from 'vite';
import { join } from 'node:path';
import { check, repoRoot, screenshotPath, waitForShop, waitUntil } from '../harness.mjs';

const outDir = join(repoRoot, 'build', 'store-things-review');

export const tests = [
  {
    name: 'every shop thing placed, in both looks, by day and by night',
    async run({ context, server }) {
      await build({
        configFile: false,
        logLevel: 'warn',
        root: join(repoRoot, 'tests', 'browser', 'store-things', 'page'),
        publicDir: join(repoRoot, 'web', 'public'),
        build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
      });
      const site = server.site('store-things-review', outDir);
      for (const look of ['soft-clay', 'village']) {
        for (const [when, hour] of [['day', 12], ['night', 22]]) {
          const page = await context.newPage();
          const errors = [];
          page.on('pageerror', (e) => errors.push(String(e)));
          page.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
          await page.setViewportSize({ width: 1440, height: 900 });
          await page.goto(`${site}/index.html?look=${look}&hour=${hour}`, { waitUntil: 'commit' });
          await waitUntil(page, () => window.things?.ready === true, null, `${look} ${when}: the page never got ready`);
          const state = await page.evaluate(() => window.things);
          check(!state.error, `${look} ${when}: ${state.error}`);
          await waitForShop(page, look);
          // the board's three cards and the podium frame show their product pictures
          await waitUntil(page, () => window.things.pictures() === 4, null, `${look} ${when}: the product pictures never showed`);
          // the page's day is a record day, so the balloons are out
          check(await page.evaluate(() => window.things.shows('Record balloons')), `${look} ${when}: the record balloons do not show`);
          await page.screenshot({ path: await screenshotPath(`things-${look}-${when}.png`) });
          check(errors.length === 0, `${look} ${when}: ${errors.join('\n')}`);
          await page.close();
        }
      }
    },
  },
];
