// Names with letters outside basic Latin ("Łukasz", "Jiří") are drawn wholly in the page's
// own font: the Latin Extended faces load, and Chromium reports no fallback font for them.
import { check, gotoBooted, screenshotPath } from '../harness.mjs';
import { fixturePage } from './panel-fixture.mjs';

const names = ['Łukasz Wróbel', 'Jiří Dvořák', 'Şebnem Özdemir', 'Ådne Ørsted'];

export const tests = [
  {
    name: 'Latin Extended names in feed rows use Plus Jakarta Sans alone',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await context.newPage();
      try {
        await page.setViewportSize({ width: 1280, height: 800 });
        await gotoBooted(page, fixture.page);
        await page.evaluate((list) => window.fixture.arrivals(list), names);
        await page.evaluate(() => document.fonts.ready);
        const faces = await page.evaluate(async () => {
          await document.fonts.load('650 13px "Plus Jakarta Sans"', 'Łř');
          return [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Plus Jakarta Sans')
            .map((f) => ({ weight: f.weight, range: f.unicodeRange, status: f.status }));
        });
        const extended = faces.filter((f) => f.range.includes('U+100-2BA') || f.range.includes('U+0100-02BA'));
        check(extended.some((f) => f.status === 'loaded'), `a Latin Extended face loaded: ${JSON.stringify(faces)}`);

        const cdp = await context.newCDPSession(page);
        await cdp.send('DOM.enable');
        await cdp.send('CSS.enable');
        const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
        const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#feed-list .row-sub b, #feed-list .row-sub' });
        check(nodeIds.length > 0, 'the rows name their visitors');
        const used = new Set();
        for (const nodeId of nodeIds) {
          const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
          for (const f of fonts) used.add(`${f.familyName}${f.isCustomFont ? '' : ' (system)'}`);
        }
        const text = await page.evaluate(() => [...document.querySelectorAll('#feed-list .row-sub')].map((e) => e.textContent).join(' | '));
        for (const n of names) check(text.includes(n), `a row names ${n}: ${text}`);
        check(used.size > 0 && [...used].every((f) => /^Plus Jakarta Sans( |$)/.test(f) && !f.endsWith('(system)')), `the names are drawn in Plus Jakarta Sans alone: ${[...used].join(', ')}`);
        await page.screenshot({ path: await screenshotPath('page-fonts-latin-ext.png'), clip: { x: 0, y: 60, width: 340, height: 420 } });
      } finally {
        await page.close();
      }
    },
  },
];
