// Renders the character and season things in the shop (a review page of its own, never
// packaged) in both looks, at day and at night, in the holiday season, and keeps the
// screenshots; then sends the van on a trip and follows it by the page's own state.
import { build } from 'vite';
import { join } from 'node:path';
import { check, repoRoot, screenshotPath, waitUntil } from '../harness.mjs';

const outDir = join(repoRoot, 'build', 'things-review');

async function buildReviewPage() {
  await build({
    configFile: false,
    logLevel: 'warn',
    root: join(repoRoot, 'tests', 'browser', 'things', 'page'),
    publicDir: join(repoRoot, 'web', 'public'),
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
}

const expectedThings = ['cat', 'floor-lamp', 'quiet-shutter', 'armchair', 'staff-outfits', 'rug-rings', 'bunting', 'xmas-tree', 'wreath', 'gift-stack', 'snowman', 'pumpkins', 'leaf-garland'];

export const tests = [
  {
    name: 'the character and holiday things in the shop, both looks, day and night',
    async run({ context, server }) {
      await buildReviewPage();
      const site = server.site('things-review', outDir);
      for (const look of ['soft-clay', 'village']) {
        {
          const page = await context.newPage();
          const errors = [];
          page.on('pageerror', (e) => errors.push(String(e)));
          page.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
          await page.setViewportSize({ width: 1400, height: 900 });
          await page.goto(`${site}/index.html?look=${look}&night=0`, { waitUntil: 'commit' });
          await waitUntil(page, () => window.review?.ready === true, null, `${look}: the review page never got ready`);
          const review = await page.evaluate(() => window.review);
          check(!review.error, `${look}: ${review.error}`);
          check(expectedThings.every((id) => review.things.includes(id)), `${look}: built ${review.things.join(', ')}`);
          check(review.cards['xmas-tree'].rows[1][1] === '40, the tree is full', `${look}: tree card ${JSON.stringify(review.cards['xmas-tree'])}`);
          check(review.cards.snowman.rows[0][1] === '24 days to Christmas', `${look}: snowman ${JSON.stringify(review.cards.snowman)}`);
          check(review.cards.armchair.sub === '13 of today’s 40 visits were by returning customers.', `${look}: bench ${review.cards.armchair.sub}`);
          check(!review.lampLit && review.cards['floor-lamp'].sub.startsWith('Off'), `${look}: the floor lamp is lit by day`);
          await page.screenshot({ path: await screenshotPath(`things-${look}-day.png`) });
          {
            console.log(`     ${look}: the walking cat is ${review.catRigged ? 'rigged' : 'unrigged'}`);
            // An order sends the van off to the left; it is away after 3 s and back after 13.5 s.
            await page.evaluate(() => { window.review.order(); window.review.step(1.5); });
            const leaving = await page.evaluate(() => window.review.van);
            check(leaving && leaving.x < -5 && leaving.visible, `${look}: van leaving ${JSON.stringify(leaving)}`);
            await page.screenshot({ path: await screenshotPath(`things-${look}-van-leaving.png`) });
            await page.evaluate(() => window.review.step(3));
            check(!(await page.evaluate(() => window.review.van.visible)), `${look}: the van is still in sight while away`);
            await page.evaluate(() => window.review.step(10));
            const back = await page.evaluate(() => window.review.van);
            check(back.trip === null && back.x === 0 && back.visible, `${look}: van back ${JSON.stringify(back)}`);
          }
          // After dark the floor lamp comes on.
          await page.evaluate(() => window.review.setNight(1));
          const dark = await page.evaluate(() => window.review);
          check(dark.lampLit && dark.cards['floor-lamp'].sub === 'On: it is dark at your store.', `${look}: the floor lamp is off at night`);
          await page.screenshot({ path: await screenshotPath(`things-${look}-night.png`) });
          check(errors.length === 0, `${look}: ${errors.join('\n')}`);
          await page.close();
        }
      }
    },
  },
];
