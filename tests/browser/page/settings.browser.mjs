// The settings dialog in Chromium on the demo store: opened from the top bar, each of its
// eight tabs shown with its heading inside the window (screenshots kept under
// test-output/browser/), Escape closes it, and the page throws nothing on the way.
import { check, gotoBooted, screenshotPath, settled, waitUntil } from '../harness.mjs';

const tabs = [
  ['speed', 'Speed'],
  ['credits', 'Credits and stamps'],
  ['shoppers', 'Shoppers on screen'],
  ['notifications', 'Notifications'],
  ['sounds', 'Sounds'],
  ['look', 'Look'],
  ['assistant', 'Assistant'],
  ['updates', 'Updates'],
];

export const tests = [
  {
    name: 'the settings dialog on each tab',
    async run({ context, baseUrl }) {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      try {
        await page.setViewportSize({ width: 1440, height: 900 });
        await page.emulateMedia({ reducedMotion: 'reduce' });
        // The dialog is what is looked at: the shop is left undrawn (no WebGL), so that a busy
        // machine is not drawing a software-rendered shop behind eight screenshots.
        await page.addInitScript(() => {
          const plain = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
            return /webgl/i.test(String(kind)) ? null : plain.call(this, kind, ...rest);
          };
        });
        await page.addInitScript(() => {
          localStorage.setItem('vantor.stores.v1', JSON.stringify({
            stores: [{ handle: 'bramble-and-button', name: 'Bramble & Button', logo: '/stores/bramble-and-button/logo.png', type: 'fashion', typeChosen: true }],
            active: 'bramble-and-button',
          }));
        });
        await gotoBooted(page, `${baseUrl}/index.html`);
        await page.evaluate(() => document.fonts.ready);
        await page.click('#open-settings');
        await waitUntil(page, () => document.getElementById('settings')?.open === true, null, 'the settings dialog never opened');
        for (const [id, heading] of tabs) {
          // The demo's start-up notices (the morning report, the write-access warning) may open
          // above the dialog; they are answered so the tabs can be reached.
          await page.evaluate(() => {
            const notice = document.getElementById('notice');
            if (notice?.open) [...notice.querySelectorAll('.notice-actions button')].at(-1)?.click();
          });
          await waitUntil(page, () => !document.getElementById('notice')?.open, null, 'a notice stayed open');
          await page.click(`#set-tab-${id}`);
          await waitUntil(page, (h) => document.getElementById('set-title')?.textContent === h, heading, `the ${id} tab never showed`);
          await settled(page, '#settings');
          const box = await page.evaluate((tab) => {
            const r = document.querySelector('#settings .set-shell').getBoundingClientRect();
            const panel = document.getElementById(`set-panel-${tab}`);
            return { inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight, shown: !panel.hidden && panel.getBoundingClientRect().height > 0 };
          }, id);
          check(box.inside && box.shown, `the ${id} tab is not shown inside the window: ${JSON.stringify(box)}`);
          await page.screenshot({ path: await screenshotPath(`settings-${id}.png`) });
        }
        await page.keyboard.press('Escape');
        await waitUntil(page, () => document.getElementById('settings')?.open === false, null, 'Escape did not close the dialog');
        check(errors.length === 0, `the page threw: ${errors.join(' | ')}`);
      } finally {
        await page.close();
      }
    },
  },
];
