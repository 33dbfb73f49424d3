// A plain browser's first visit: the welcome screen covers the page, the rail never says
// "Live", and the demo account's pretend approval connects its store, after which the page
// reloads onto the shop. On a site of its own, so no other test's storage is seen.
import { check, distDir, gotoBooted, screenshotPath, waitForMark, waitUntil } from '../harness.mjs';

export const tests = [
  {
    name: 'the first visit shows the welcome screen and the pretend approval connects the demo store',
    async run({ context, server }) {
      const site = server.site('first-visit', distDir);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.setViewportSize({ width: 1440, height: 900 });
      await page.emulateMedia({ reducedMotion: 'reduce' });
      try {
        await gotoBooted(page, `${site}/index.html`);
        const first = await page.evaluate(() => {
          const get = (selector) => document.querySelector(selector)?.textContent ?? null;
          const welcome = document.getElementById('welcome');
          return {
            shown: !welcome.hidden && getComputedStyle(welcome).display !== 'none',
            welcoming: document.body.classList.contains('welcoming'),
            title: get('.wl-title'),
            button: get('.wl-actions [data-act="connect"]'),
            focused: document.activeElement?.dataset?.act ?? null,
            status: get('#status-text'),
            railShown: getComputedStyle(document.getElementById('rail')).display !== 'none',
          };
        });
        check(first.shown && first.welcoming, `the welcome screen covers the page: ${JSON.stringify(first)}`);
        check(first.title === 'Watch your store come alive' && first.button === 'Connect a store', `its texts: ${JSON.stringify(first)}`);
        check(first.focused === 'connect', `the connect button has the focus: ${first.focused}`);
        check(first.status !== 'Live' && !first.railShown, `the rail says nothing live: ${JSON.stringify(first)}`);
        await page.screenshot({ path: await screenshotPath('welcome-first.png') });

        // Clicked from inside the page: a pointer click waits for still frames, which the shop
        // drawn in software behind the screen may take minutes to give on a busy machine.
        await page.evaluate(() => document.querySelector('[data-act="connect"]').click());
        await waitUntil(page, () => document.querySelector('.wl-step')?.textContent === 'Finish in your browser', null, 'never waited for the browser');
        // The store's name stands isolated for bidirectional text (first-strong isolate marks).
        await waitUntil(page, () => document.querySelector('.wl-done b')?.textContent === '\u2068Bramble & Button\u2069 is connected', null,
          'the pretend approval never connected');
        await page.screenshot({ path: await screenshotPath('welcome-connected.png') });

        const reloaded = page.waitForEvent('framenavigated');
        await page.evaluate(() => document.querySelector('[data-act="open"]').click());
        await reloaded;
        await waitForMark(page, 'html[data-booted]', 'the page never booted again');
        const after = await page.evaluate(() => ({
          hidden: document.getElementById('welcome').hidden,
          welcoming: document.body.classList.contains('welcoming'),
          store: document.getElementById('store-name')?.textContent,
        }));
        check(after.hidden && !after.welcoming && after.store === 'Bramble & Button', `the shop of the connected store: ${JSON.stringify(after)}`);
        check(errors.length === 0, errors.join('\n'));
      } finally {
        await page.close();
      }
    },
  },
];
