// The town around the shop and the street of nine stores, in both looks, by day and by night,
// drawn by a real stage on a small review page (its own build, never packaged). The
// screenshots are kept for review.
import { check, freshScreenshot, waitUntil } from '../harness.mjs';
import { openReview } from '../review-page.mjs';

const names = ['Bramble & Button', '<b>Bold</b> Goods', 'Tiny Teapot Company of Greater Wandsworth', 'Fern', 'Moss & Co',
  'Quill', 'Harbour Candles', 'Juniper', 'Oak'];
const nine = names.map((name, i) => ({
  id: `store-${i + 1}`, name, logo: null, color: i % 3 === 0 ? '#7f2f53' : null,
  visitors: [3, 1234, null, 0, 7, null, 1, 12, 0][i], note: i === 0 ? 'live' : i % 3 === 2 ? 'not checked yet' : `${i * 4} min ago`, active: i === 0,
}));

async function nightSettled(page) {
  await waitUntil(page, () => { const n = window.town.night(); return n.now === n.to; }, null, 'the night never settled');
  // two more frames so the picture shows it
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
}

export const tests = [{
  name: 'the town and the street of nine stores in both looks, by day and by night',
  async run(ctx) {
    for (const look of ['soft-clay', 'village']) {
      // The street of nine stores and the plot needs a wider window than other reviews to show whole.
      const { page, noErrors } = await openReview(ctx, 'street', `look=${look}`, () => window.town?.ready === true || !!window.town?.error,
        { width: 1200, height: 760 });
      await waitUntil(page, (l) => document.getElementById('stage').dataset.drawn === l, look, `${look}: the shop was never drawn`);
      const town = await page.evaluate(() => window.town.info());
      check(town.houses > 20, `${look}: a town of ${town.houses} houses`);
      if (look === 'village') check(town.models >= town.houses, `${look}: the village town stands in the look's models`);
      // With the look's shopper characters the townspeople are posed figures, not block people.
      check(town.folk > 0 && town.blockPeople === 0, `${look}: townspeople ${town.folk}, block people ${town.blockPeople}`);
      await page.evaluate(() => window.town.hour(13));
      await nightSettled(page);
      await freshScreenshot(page, `town-${look}-day.png`);
      await page.evaluate(() => window.town.hour(23));
      await nightSettled(page);
      await freshScreenshot(page, `town-${look}-night.png`);

      await page.evaluate((houses) => window.town.street(houses), nine);
      await waitUntil(page, () => document.getElementById('stage').dataset.view === 'street', null, `${look}: the camera never reached the street`);
      await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
      await freshScreenshot(page, `street-${look}-night.png`);
      await page.evaluate(() => window.town.hour(12));
      await nightSettled(page);
      await freshScreenshot(page, `street-${look}-day.png`);

      if (look === 'soft-clay') {
        // A store drawer of 368 px: the row moves right into what it leaves free.
        const middle = () => page.evaluate(() => {
          const xs = [...document.querySelectorAll('#stage .lots .lot')].map((el) => el.getBoundingClientRect()).map((r) => r.left + r.width / 2);
          return (Math.min(...xs) + Math.max(...xs)) / 2;
        });
        const before = await middle();
        await page.evaluate(() => window.town.room(368));
        await waitUntil(page, () => document.getElementById('stage').dataset.view === 'street', null, `${look}: the camera never made room for the drawer`);
        await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
        const after = await middle();
        check(after - before > 100, `${look}: the row's middle moved from ${before} to ${after} px`);
        await freshScreenshot(page, `street-${look}-drawer.png`);
        await page.evaluate(() => window.town.room(0));
        await waitUntil(page, () => document.getElementById('stage').dataset.view === 'street', null, `${look}: the camera never came back from the drawer`);
      }

      const labels = await page.evaluate(() => [...document.querySelectorAll('#stage .lots .lot')].map((el) => ({
        cls: el.className, name: el.querySelector('.lot-name')?.textContent ?? null, bold: el.querySelectorAll('.lot-name b').length,
        n: el.querySelector('.lot-n')?.textContent ?? null, aria: el.querySelector('.lot-in')?.getAttribute('aria-label'),
        current: el.querySelector('.lot-in')?.getAttribute('aria-current'),
      })));
      check(labels.length === 10, `${look}: ${labels.length} labels for nine stores and the plot`);
      check(labels[1].name === '<b>Bold</b> Goods' && labels[1].bold === 0, `${look}: a store name was read as markup: ${JSON.stringify(labels[1])}`);
      check(labels[1].n === '999+' && labels[1].cls.includes('lit'), `${look}: 1,234 visitors: ${JSON.stringify(labels[1])}`);
      check(labels[2].n === '–' && labels[2].cls.includes('unknown') && labels[2].aria.includes('not seen yet'), `${look}: a store never read: ${JSON.stringify(labels[2])}`);
      check(labels[3].n === '0' && labels[3].cls.includes('zero'), `${look}: a store with nobody: ${JSON.stringify(labels[3])}`);
      check(labels[0].current === 'true' && labels[0].aria.endsWith('. You are here') && labels.filter((l) => l.current).length === 1, `${look}: the active store: ${JSON.stringify(labels[0])}`);
      check(labels[9].cls.includes('add') && labels[9].aria === 'Add a store', `${look}: the add plot: ${JSON.stringify(labels[9])}`);
      // A label picks its house, from the keyboard too.
      await page.focus('#stage .lots .lot:nth-child(4) .lot-in');
      await page.keyboard.press('Enter');
      // With nine stores the shot holds the first eight: the add plot's label lies beyond the window.
      await page.locator('#stage .lots .lot.add .lot-in').dispatchEvent('click');
      const picked = await page.evaluate(() => window.town.picked);
      check(JSON.stringify(picked) === JSON.stringify(['store-4', 'add']), `${look}: picked ${JSON.stringify(picked)}`);

      await page.evaluate(() => window.town.street(null));
      await waitUntil(page, () => document.getElementById('stage').dataset.view === 'shop', null, `${look}: the camera never came back into the shop`);
      const hidden = await page.evaluate(() => document.querySelector('#stage .lots').hidden);
      check(hidden, `${look}: the labels stayed after leaving the street`);
      noErrors(look);
      await page.close();
    }
  },
}];
