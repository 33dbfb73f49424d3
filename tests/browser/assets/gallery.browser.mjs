// Every model of both looks loads and draws in the browser's own three.js and WebGL; the
// gallery pages are kept as screenshots for review by eye.
import { galleryHandler, galleryList } from '../../../tools/gallery/serve.mjs';
import { check, screenshotPath, waitForMark } from '../harness.mjs';

const per = 18;

export const tests = ['soft-clay', 'village'].map((look) => ({
  name: `gallery of the ${look} look loads and draws every model`,
  async run({ context, server }) {
    const gallery = server.site('gallery', galleryHandler);
    const total = galleryList(look).length;
    let loaded = 0;
    for (let p = 0; p * per < total; p++) {
      const tab = await context.newPage();
      const errors = [];
      tab.on('pageerror', (e) => errors.push(e.message));
      await tab.setViewportSize({ width: 1600, height: 1000 });
      await tab.goto(`${gallery}/tools/gallery/index.html?look=${look}&page=${p}&per=${per}`, { waitUntil: 'commit' });
      // The gallery marks its body once every model of the page has loaded (or failed) and drawn.
      await waitForMark(tab, 'body[data-ready="1"]', `gallery page ${p + 1} of ${look} never got ready`);
      const state = await tab.evaluate(() => ({ loaded: Number(document.body.dataset.loaded), failed: document.body.dataset.failed }));
      check(!errors.length, `page errors: ${errors.join('; ')}`);
      check(state.failed === '', `models that failed to load: ${state.failed}`);
      loaded += state.loaded;
      // the drawing is not blank: many pixels differ from the background
      const shot = await tab.screenshot({ path: await screenshotPath(`gallery-${look}-${p + 1}.png`) });
      check(shot.length > 60000, `gallery page ${p + 1} looks empty (${shot.length} bytes)`);
      await tab.close();
    }
    check(loaded === total, `${loaded} of ${total} models drawn`);
  },
}));
