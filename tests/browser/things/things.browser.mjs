// Renders the character and season things in the shop (a review page of its own, never
// packaged) in both looks, at day and at night, in the holiday season, and keeps the
// screenshots; then sends the van on a trip and follows it by the page's own state.
import { check, screenshotPath } from '../harness.mjs';
import { openReview } from '../review-page.mjs';

const expectedThings = ['cat', 'floor-lamp', 'quiet-shutter', 'armchair', 'staff-outfits', 'rug-rings', 'bunting', 'xmas-tree', 'wreath', 'gift-stack', 'snowman', 'pumpkins', 'leaf-garland'];

export const tests = [
  {
    name: 'the character and holiday things in the shop, both looks, day and night',
    async run(ctx) {
      for (const look of ['soft-clay', 'village']) {
        {
          const { page, noErrors } = await openReview(ctx, 'things', `look=${look}&night=0`, () => window.review?.ready === true);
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
          noErrors(look);
          await page.close();
        }
      }
    },
  },
];
