// Renders the shop with every catalogue thing placed on a full day of store data, in both looks,
// at midday and then at night in the same page, and keeps the screenshots for review.
import { check, freshScreenshot, waitForShop, waitUntil } from '../harness.mjs';
import { framesDrawn, openReview } from '../review-page.mjs';

export const tests = [
  {
    name: 'every shop thing placed, in both looks, by day and by night',
    async run(ctx) {
      for (const look of ['soft-clay', 'village']) {
        const { page, noErrors } = await openReview(ctx, 'store-things', `look=${look}&hour=12`, () => window.things?.ready === true);
        const state = await page.evaluate(() => window.things);
        check(!state.error, `${look}: ${state.error}`);
        await waitForShop(page, look);
        for (const [when, hour] of [['day', 12], ['night', 22]]) {
          if (when === 'night') {
            await page.evaluate((h) => window.things.setHour(h), hour);
            await framesDrawn(page, 'things');
          }
          // the board's three cards and the podium frame show their product pictures
          await waitUntil(page, () => window.things.pictures() === 4, null, `${look} ${when}: the product pictures never showed`);
          // the page's day is a record day, so the balloons are out
          check(await page.evaluate(() => window.things.shows('Record balloons')), `${look} ${when}: the record balloons do not show`);
          await freshScreenshot(page, `store-things-${look}-${when}.png`);
          noErrors(`${look} ${when}`);
        }
        await page.close();
      }
    },
  },
];
