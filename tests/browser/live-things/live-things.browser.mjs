// Renders the shop with every live thing placed, in both looks, by day and at night, keeps the
// screenshots, and clicks the open sign twice to see its card each time.
import { build } from 'vite';
import { join } from 'node:path';
import { check, repoRoot, screenshotPath, waitForShop, waitUntil } from '../harness.mjs';

const outDir = join(repoRoot, 'build', 'live-things-review');

export const tests = [
  {
    name: 'every live thing in the shop, in both looks, by day and at night; the open sign shows its card',
    async run({ context, server }) {
      await build({
        configFile: false,
        logLevel: 'warn',
        root: join(repoRoot, 'tests', 'browser', 'live-things', 'page'),
        publicDir: join(repoRoot, 'web', 'public'),
        build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
      });
      const site = server.site('live-things-review', outDir);
      for (const look of ['soft-clay', 'village']) {
        for (const night of [false, true]) {
          const page = await context.newPage();
          const errors = [];
          page.on('pageerror', (e) => errors.push(String(e)));
          page.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
          await page.setViewportSize({ width: 1440, height: 900 });
          await page.goto(`${site}/index.html?look=${look}&night=${night ? 1 : 0}`, { waitUntil: 'commit' });
          await waitUntil(page, () => window.review?.ready === true, null, `${look}: the review page never got ready`);
          const error = await page.evaluate(() => window.review.error ?? null);
          check(!error, `${look}: ${error}`);
          await waitForShop(page, look);
          const when = night ? 'night' : 'day';
          await page.screenshot({ path: await screenshotPath(`live-things-${look}-${when}.png`) });
          if (!night) {
            const at = await page.evaluate(() => window.review.pointOf('neon-open'));
            check(at !== null, `${look}: the open sign is not clickable`);
            await page.mouse.click(at.x, at.y);
            await waitUntil(page, () => window.review.cards.length >= 1, null, `${look}: a click on the open sign showed no card`);
            await page.mouse.click(at.x, at.y);
            await waitUntil(page, () => window.review.cards.length >= 2, null, `${look}: a second click showed no card`);
            const cards = await page.evaluate(() => window.review.cards);
            check(cards[0].title === 'Open sign' && cards[0].sub === 'Lit: shoppers are in your shop.', `${look}: ${JSON.stringify(cards[0])}`);
            // Whether the second click came within the 6 s that change the word depends on the machine's speed.
            check(cards[1].title === 'Open sign', `${look}: ${JSON.stringify(cards[1])}`);
          }
          check(errors.length === 0, `${look} ${when}: ${errors.join('\n')}`);
          await page.close();
        }
      }
    },
  },
];
