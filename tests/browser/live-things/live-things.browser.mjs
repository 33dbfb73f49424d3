// Renders the shop with every live thing placed, in both looks, by day and then at night in the
// same page, keeps the screenshots, and clicks the open sign twice to see its card each time.
import { check, freshScreenshot, waitForShop, waitUntil } from '../harness.mjs';
import { framesDrawn, openReview } from '../review-page.mjs';

export const tests = [
  {
    name: 'every live thing in the shop, in both looks, by day and at night; the open sign shows its card',
    async run(ctx) {
      for (const look of ['soft-clay', 'village']) {
        const { page, noErrors } = await openReview(ctx, 'live-things', `look=${look}&night=0`, () => window.review?.ready === true);
        const error = await page.evaluate(() => window.review.error ?? null);
        check(!error, `${look}: ${error}`);
        await waitForShop(page, look);
        await freshScreenshot(page, `live-things-${look}-day.png`);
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
        noErrors(`${look} day`);

        await page.evaluate(() => window.review.setNight(true));
        await framesDrawn(page, 'review');
        await freshScreenshot(page, `live-things-${look}-night.png`);
        noErrors(`${look} night`);
        await page.close();
      }
    },
  },
];
