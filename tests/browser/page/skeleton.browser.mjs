// The page skeleton and style sheet in Chromium: both views at their window sizes in both
// looks (screenshots kept under test-output/browser/), the top bar at 900 px, tooltips kept
// inside the window, floating tips for cut-off rows, and no animation under reduced motion.
import { check, gotoBooted, screenshotPath, settled, waitUntil } from '../harness.mjs';
import { fixturePage } from './panel-fixture.mjs';

const looks = ['soft-clay', 'village'];

async function openPage(context, url, { width, height, look = 'soft-clay', reduced = false }) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewportSize({ width, height });
  await page.emulateMedia({ reducedMotion: reduced ? 'reduce' : 'no-preference' });
  await page.addInitScript((chosen) => {
    localStorage.setItem('kelvane.settings.v1', JSON.stringify({ rateScale: 2, look: chosen }));
    // The demo store is connected, so the page shows its shop rather than the welcome screen.
    localStorage.setItem('vantor.stores.v1', JSON.stringify({
      stores: [{ handle: 'bramble-and-button', name: 'Bramble & Button', logo: '/stores/bramble-and-button/logo.png', type: 'fashion', typeChosen: true }],
      active: 'bramble-and-button',
    }));
  }, look);
  await gotoBooted(page, url);
  await page.evaluate(() => document.fonts.ready);
  return { page, errors };
}

/** The rectangle of each top-bar tool, and whether it is shown inside the window. */
async function toolBoxes(page) {
  return page.evaluate(() => ['credits', 'open-jobs', 'sound', 'arrange', 'open-shop', 'open-settings'].map((id) => {
    const el = document.getElementById(id);
    const r = el.getBoundingClientRect();
    const shown = getComputedStyle(el).display !== 'none' && r.width > 0 && r.height > 0;
    return { id, shown, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
  }));
}

/** Runs `body` on the panel fixture page in a window of the given size, then closes it. */
async function onFixture({ context, server }, options, body) {
  const { page, errors } = await openPage(context, await fixturePage(server), options);
  try {
    await body(page, errors);
  } finally {
    await page.close();
  }
}

export const tests = [
  {
    name: 'main view at 1440x900 and 900x600 in both looks',
    async run({ context, baseUrl }) {
      for (const look of looks) {
        for (const [width, height] of [[1440, 900], [900, 600]]) {
          const { page, errors } = await openPage(context, `${baseUrl}/index.html`, { width, height, look });
          check(await page.evaluate(() => document.body.classList.contains('main')), 'body has the class main');
          check(await page.evaluate(() => getComputedStyle(document.getElementById('m-news')).display === 'none'), 'small-view parts are hidden');
          check(await page.evaluate(() => document.querySelectorAll('[data-icon]').length === 0), 'every icon hydrated');
          await page.screenshot({ path: await screenshotPath(`page-main-${width}x${height}-${look}.png`) });
          check(errors.length === 0, errors.join('\n'));
          await page.close();
        }
      }
    },
  },
  {
    name: 'small view at 380x528 in both looks',
    async run({ context, baseUrl }) {
      for (const look of looks) {
        const { page, errors } = await openPage(context, `${baseUrl}/index.html?mini=1`, { width: 380, height: 528, look });
        check(await page.evaluate(() => document.body.classList.contains('mini')), 'body has the class mini');
        check(await page.evaluate(() => getComputedStyle(document.getElementById('top')).display === 'none'), 'the top bar is hidden');
        const foot = await page.evaluate(() => document.getElementById('mini-foot').getBoundingClientRect().bottom);
        check(foot <= 528, `the footer ends inside the window (${foot})`);
        await page.screenshot({ path: await screenshotPath(`page-mini-380x528-${look}.png`) });
        check(errors.length === 0, errors.join('\n'));
        await page.close();
      }
    },
  },
  {
    name: 'every top-bar tool stays visible at 900 px and the stamps go under 760 px',
    async run({ context, server }) {
      // On the fixture page: the same skeleton and style sheet with no shop drawing in
      // software, whose frames would make every pointer move crawl on a busy machine.
      const { page } = await openPage(context, await fixturePage(server), { width: 900, height: 600 });
      for (const box of await toolBoxes(page)) {
        check(box.shown, `${box.id} is shown at 900 px`);
        check(box.left >= 0 && box.right <= 900, `${box.id} lies inside the window (${box.left}..${box.right})`);
      }
      const stampsShown = await page.evaluate(() => getComputedStyle(document.getElementById('stamps')).display !== 'none');
      check(stampsShown, 'stamps shown at 900 px');
      await page.setViewportSize({ width: 740, height: 600 });
      const narrow = await page.evaluate(() => getComputedStyle(document.getElementById('stamps')).display);
      check(narrow === 'none', 'stamps hidden under 760 px');
      await page.close();
    },
  },
  {
    name: 'every tooltip of the top bar stays inside the window, the rightmost included',
    async run({ context, server }) {
      for (const width of [1440, 900]) {
        // On the fixture page, for the same reason as the top bar above.
        const { page } = await openPage(context, await fixturePage(server), { width, height: 600 });
        const ids = await page.evaluate(() => [...document.querySelectorAll('#top [data-tip]:not([data-tip-float])')]
          .filter((el) => el.getClientRects().length > 0)
          .map((el, i) => { el.dataset.tipProbe = String(i); return String(i); }));
        check(ids.length >= 10, `the top bar has its tips (${ids.length})`);
        for (const id of ids) {
          const selector = `[data-tip-probe="${id}"]`;
          await page.hover(selector);
          // The tip fades in: measured once its transitions are over, however long frames take.
          await settled(page, selector);
          const bubble = await page.evaluate((sel) => {
            const el = document.querySelector(sel);
            const after = getComputedStyle(el, '::after');
            const r = el.getBoundingClientRect();
            const shift = parseFloat(getComputedStyle(el).getPropertyValue('--tip-x')) || 0;
            const frame = after.boxSizing === 'border-box' ? 0 : ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth']
              .reduce((sum, k) => sum + parseFloat(after[k]), 0);
            const w = parseFloat(after.width) + frame;
            const end = el.dataset.tipAt === 'end';
            const left = end ? r.right + shift - w : r.left + r.width / 2 - w / 2 + shift;
            return { tip: el.dataset.tip, left, right: left + w, opacity: after.opacity, vw: document.documentElement.clientWidth };
          }, selector);
          check(bubble.opacity === '1', `the tip shows on hover: ${JSON.stringify(bubble)}`);
          check(bubble.left >= 7.5 && bubble.right <= bubble.vw - 7.5, `the tip lies inside the window: ${JSON.stringify(bubble)}`);
        }
        await page.hover('#open-settings');
        await settled(page, '#open-settings');
        await page.screenshot({ path: await screenshotPath(`page-tip-${width}.png`), clip: { x: width - 420, y: 0, width: 420, height: 140 } });
        await page.close();
      }
    },
  },
  {
    name: 'under reduced motion no animation runs',
    async run({ context, baseUrl }) {
      const running = async (reduced) => {
        const { page } = await openPage(context, `${baseUrl}/index.html`, { width: 1440, height: 900, reduced });
        // Two frames after the boot, whatever was going to start has started.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const n = await page.evaluate(() => document.getAnimations().filter((a) => a.playState === 'running').length);
        await page.close();
        return n;
      };
      check((await running(false)) > 0, 'the live dot pulses without reduced motion');
      check((await running(true)) === 0, 'nothing runs with reduced motion');
    },
  },
  {
    name: 'panels: feed, profile, notice and cards in both looks',
    async run(ctx) {
      for (const look of looks) {
        await onFixture(ctx, { width: 1440, height: 900, look }, async (page, errors) => {
          check(await page.locator('#feed-list .row').count() === 10, 'ten rows in the feed');
          await page.screenshot({ path: await screenshotPath(`page-panels-feed-${look}.png`) });
          await page.evaluate(() => { window.fixture.profile(); window.fixture.cards(); });
          await settled(page);
          await page.screenshot({ path: await screenshotPath(`page-panels-profile-${look}.png`) });
          await page.evaluate(() => window.fixture.notice());
          await settled(page);
          await page.screenshot({ path: await screenshotPath(`page-panels-notice-${look}.png`) });
          check(errors.length === 0, errors.join('\n'));
        });
      }
    },
  },
  {
    name: 'turning the look to village swaps the pictures on screen and those added later',
    async run(ctx) {
      await onFixture(ctx, { width: 1440, height: 900 }, async (page) => {
        const srcs = () => page.evaluate(() => [...document.querySelectorAll('.stat-pic, .speed-animal img')].map((i) => i.getAttribute('src')));
        check((await srcs()).every((s) => !s.includes('/village/')), 'soft-clay pictures at first');
        await page.evaluate(() => window.fixture.village());
        check((await srcs()).every((s) => s.startsWith('/icons/village/')), `village pictures after the change: ${await srcs()}`);
        await page.evaluate(() => window.fixture.cards());
        const later = await page.evaluate(() => [...document.querySelectorAll('#station-card img[data-act]')].map((i) => i.getAttribute('src')));
        check(later.every((s) => s.startsWith('/icons/village/')), `pictures added later follow the look: ${later}`);
        const app = await page.evaluate(() => document.querySelector('.brand-pic').getAttribute('src'));
        check(app === '/icons/app.png', 'the app picture has one version');
      });
    },
  },
  {
    name: 'a kind picture that fails to load falls back to its drawn icon',
    async run(ctx) {
      await onFixture(ctx, { width: 1440, height: 900 }, async (page) => {
        await page.route('**/icons/no_results.png', (route) => route.fulfill({ status: 404, body: '' }));
        await page.evaluate(() => window.fixture.cards());
        await waitUntil(page, () => !document.querySelector('#station-card img[data-act="no_results"]'), null,
          'the failed picture stayed in place');
        const alt = await page.evaluate(() => document.querySelectorAll('#station-card .act-alt[data-act-alt="no_results"] svg').length);
        check(alt === 1, 'the stand-by took the failed picture’s place');
        await page.evaluate(() => window.fixture.cards());
        const again = await page.evaluate(() => ({
          img: document.querySelectorAll('#station-card img[data-act="no_results"]').length,
          alt: document.querySelectorAll('#station-card .act-alt[data-act-alt="no_results"]').length,
        }));
        check(again.img === 0 && again.alt === 1, `a later card draws the stand-by at once: ${JSON.stringify(again)}`);
      });
    },
  },
  {
    name: 'a feed row that fits shows no floating tip; a cut-off one shows its whole text',
    async run(ctx) {
      await onFixture(ctx, { width: 1440, height: 900 }, async (page) => {
        const titles = page.locator('#feed-list .row-title');
        const count = await titles.count();
        let cut = null;
        let fits = null;
        for (let i = 0; i < count; i++) {
          const isCut = await titles.nth(i).evaluate((el) => el.scrollWidth - el.clientWidth > 1);
          if (isCut && cut === null) cut = i;
          if (!isCut && fits === null) fits = i;
        }
        check(cut !== null && fits !== null, 'the story holds a cut-off title and one that fits');
        await titles.nth(fits).hover();
        check(await page.locator('.tip-float').isHidden(), 'no floating tip for a title that fits');
        await titles.nth(cut).hover();
        const tip = page.locator('.tip-float');
        check(await tip.isVisible(), 'a floating tip for a cut-off title');
        const text = await tip.textContent();
        check(text === await titles.nth(cut).getAttribute('data-tip'), `the tip shows the whole title: ${text}`);
        await page.screenshot({ path: await screenshotPath('page-floating-tip.png'), clip: { x: 0, y: 60, width: 520, height: 520 } });
      });
    },
  },
];
