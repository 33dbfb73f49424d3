// Renders the stage kit's review page (its own small build, never packaged) in both looks and
// keeps the screenshots.
import { check, screenshotPath } from '../harness.mjs';
import { openReview } from '../review-page.mjs';

export const tests = [
  {
    name: 'the floor with its default pieces and figures in all twenty poses, in both looks',
    async run(ctx) {
      for (const look of ['soft-clay', 'village']) {
        // The review page marks itself ready once drawn, or with the error that stopped it.
        const { page, noErrors } = await openReview(ctx, 'stage', `look=${look}`, () => window.review?.ready === true);
        const review = await page.evaluate(() => window.review);
        check(!review.error, `${look}: ${review.error}`);
        noErrors(look);
        await page.screenshot({ path: await screenshotPath(`stage-review-${look}-floor.png`) });
        for (const view of ['figures', 'blocks']) {
          await page.evaluate((v) => window.review.show(v), view);
          await page.screenshot({ path: await screenshotPath(`stage-review-${look}-${view}.png`) });
        }
        noErrors(look);
        console.log(`     ${look}: ${review.models} models, ${review.characters} characters`);
        await page.close();
      }
    },
  },
];
