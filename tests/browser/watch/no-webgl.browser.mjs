import { check, gotoBooted, screenshotPath, settled, waitUntil } from '../harness.mjs';

// The self-test address in a browser that offers no WebGL: the shop's area says this computer
// cannot draw the shop, and the replayed activity still fills the feed.
function withoutWebGL() {
  const plain = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
    return /webgl/i.test(String(kind)) ? null : plain.call(this, kind, ...rest);
  };
}

export const tests = [
  {
    name: 'index.html?selftest without WebGL: the shop says it cannot be drawn, the feed fills',
    async run({ context, baseUrl }) {
      const page = await context.newPage();
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.addInitScript(withoutWebGL);
      await page.addInitScript(() => localStorage.setItem('kelvane.settings.v1', JSON.stringify({ rateScale: 2, rateOpen: 8, rateHidden: 3 })));
      await gotoBooted(page, `${baseUrl}/index.html?selftest`);
      await waitUntil(page, () => document.querySelectorAll('#feed-list .row').length > 0, null, 'no event reached the feed');
      const seen = await page.evaluate(() => ({
        note: document.querySelector('#stage .cannot-draw')?.textContent ?? null,
        canvas: document.querySelectorAll('#stage canvas').length,
        rows: document.querySelectorAll('#feed-list .row').length,
      }));
      await settled(page);
      await page.screenshot({ path: await screenshotPath('shop-cannot-draw.png') });
      check(seen.note?.startsWith('This computer cannot draw the shop.'), `note ${seen.note}`);
      check(seen.canvas === 0, `canvases ${seen.canvas}`);
      check(seen.rows > 0, `rows ${seen.rows}`);
      await page.close();
    },
  },
];
