import { check, screenshotPath } from '../harness.mjs';

// The self-test run shows the demo store's shoppers in the shop, in both looks: figures with
// bubbles over them, the feed filling; a sequence of screenshots is kept for review.
async function openShop(context, baseUrl, look) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 1440, height: 900 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(`console: ${m.text()}`);
  });
  await page.addInitScript((chosen) => {
    localStorage.setItem('kelvane.settings.v1', JSON.stringify({ look: chosen }));
  }, look);
  await page.goto(`${baseUrl}/index.html?selftest`);
  return { page, errors };
}

async function waitFor(page, test, arg, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (await page.evaluate(test, arg)) return true;
    await page.waitForTimeout(250);
  }
  return false;
}

export const tests = ['soft-clay', 'village'].map((look) => ({
  name: `index.html?selftest shows shoppers acting in the ${look} shop with the feed filling`,
  async run({ context, baseUrl }) {
    const { page, errors } = await openShop(context, baseUrl, look);
    const drawn = await waitFor(page, () => {
      const veil = document.querySelector('#stage .loading-veil');
      return document.querySelector('#stage canvas') !== null && veil !== null && veil.hidden;
    }, null, 120000);
    check(drawn, 'the shop never finished loading');
    const acting = await waitFor(page, () => document.querySelectorAll('#stage .talks .talk').length >= 2, null, 90000);
    check(acting, 'no shopper showed a speech bubble');
    for (let k = 0; k < 3; k++) {
      await page.waitForTimeout(k === 0 ? 500 : 6000);
      await page.screenshot({ path: await screenshotPath(`stage2-${look}-${k + 1}.png`), timeout: 120000 });
    }
    const state = await page.evaluate(() => ({
      rows: document.querySelectorAll('#feed .feed-row, #feed [data-visitor]').length,
      bubbles: [...document.querySelectorAll('#stage .talks .talk-in')].map((b) => b.getAttribute('aria-label')),
      markupInBubbles: document.querySelectorAll('#stage .talks script, #stage .talks iframe').length,
    }));
    check(state.rows > 0, `the feed stayed empty: ${JSON.stringify(state)}`);
    check(state.bubbles.every((label) => typeof label === 'string' && label.length > 0), `a bubble without its label: ${JSON.stringify(state.bubbles)}`);
    check(state.markupInBubbles === 0, 'markup inside a bubble');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}));
