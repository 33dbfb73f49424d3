import { check, distDir, freshScreenshot, gotoBooted, quickenTime, setFrameGap, setTimePace, smallWindow, waitForShop, waitUntil } from '../harness.mjs';

// The self-test run shows the demo store's shoppers in the shop, in both looks: figures with
// bubbles over them, the feed filling; a sequence of screenshots is kept for review. Time runs
// a few times as fast in the tab until two shoppers speak at once, so the first shoppers come
// in within seconds; the site is its own, so the records of that quicker day stay out of other
// tests' storage. While the test waits for the feed, the shop (drawn in software) draws a frame
// every 20 seconds only; each picture waits for a fresh frame of it.
const pace = 4;
const heldFrameMs = 20_000;

async function openShop(context, server, look) {
  const site = server.site(`stage2-${look}`, distDir);
  const page = await context.newPage();
  await page.setViewportSize(smallWindow);
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(`console: ${m.text()}`);
  });
  await page.addInitScript((chosen) => {
    localStorage.setItem('kelvane.settings.v1', JSON.stringify({ look: chosen }));
  }, look);
  await quickenTime(page, pace);
  await gotoBooted(page, `${site}/index.html?selftest`);
  return { page, errors };
}

const newestRow = () => Math.max(0, ...[...document.querySelectorAll('#feed [data-t]')].map((r) => Number(r.dataset.t)));

export const tests = ['soft-clay', 'village'].map((look) => ({
  name: `index.html?selftest shows shoppers acting in the ${look} shop with the feed filling`,
  async run({ context, server }) {
    const { page, errors } = await openShop(context, server, look);
    await waitForShop(page, look);
    await waitUntil(page, (n) => document.querySelectorAll('#stage .talks .talk').length >= n, 2, 'no shopper showed a speech bubble');
    // From here on the shop runs at the usual pace, so the bubbles stay up for the picture.
    await setTimePace(page, 1);
    await freshScreenshot(page, `stage2-${look}-1.png`);
    await setFrameGap(page, heldFrameMs);
    // Two more pictures, each once a newer event has reached the feed (it keeps at most 50
    // rows, so the number of rows may stand still while it fills).
    for (let k = 2; k <= 3; k++) {
      const newest = await page.evaluate(newestRow);
      await waitUntil(page, (before) => Math.max(0, ...[...document.querySelectorAll('#feed [data-t]')].map((r) => Number(r.dataset.t))) > before,
        newest, 'the feed stopped filling');
      await freshScreenshot(page, `stage2-${look}-${k}.png`);
    }
    const state = await page.evaluate(() => ({
      bubbles: [...document.querySelectorAll('#stage .talks .talk-in')].map((b) => b.getAttribute('aria-label')),
      markupInBubbles: document.querySelectorAll('#stage .talks script, #stage .talks iframe').length,
    }));
    check(state.bubbles.every((label) => typeof label === 'string' && label.length > 0), `a bubble without its label: ${JSON.stringify(state.bubbles)}`);
    check(state.markupInBubbles === 0, 'markup inside a bubble');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}));
