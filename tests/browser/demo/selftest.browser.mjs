import { check, gotoBooted, screenshotPath } from '../harness.mjs';

// Packaged pictures and fonts come from the asset generator; a build without them answers
// 404 for those paths only, which says nothing about the boot.
const generatedAsset = /^\/(icons|stores|looks|onboarding|painted|fonts|models|licences)\//;

// The self-test address boots on the in-memory demo store in both views, quietly.
export const tests = [
  {
    name: 'index.html?selftest boots on the demo store in both views without console errors',
    async run({ context, baseUrl }) {
      for (const [query, view, size] of [
        ['?selftest', 'main', { width: 1440, height: 900 }],
        ['?selftest&mini=1', 'mini', { width: 380, height: 528 }],
      ]) {
        const page = await context.newPage();
        await page.setViewportSize(size);
        const errors = [];
        page.on('pageerror', (e) => errors.push(`page error: ${e}`));
        const missing = [];
        page.on('response', (r) => { if (r.status() === 404) missing.push(new URL(r.url()).pathname); });
        page.on('console', (m) => {
          if (m.type() !== 'error') return;
          if (m.text().startsWith('Failed to load resource')) return; // judged by `missing` below
          errors.push(`console: ${m.text()}`);
        });
        await gotoBooted(page, `${baseUrl}/index.html${query}`);
        // Every file the document itself asks for has been answered by then.
        await page.waitForLoadState('load');
        const state = await page.evaluate(() => ({
          view: document.documentElement.dataset.view,
          body: document.body.className,
          storeName: document.getElementById(document.body.classList.contains('mini') ? 'm-store' : 'store-name')?.textContent ?? null,
          stored: localStorage.getItem('vantor.stores.v1'),
          feed: document.getElementById('feed-toggle') !== null,
        }));
        check(state.view === view && state.body.split(/\s+/).includes(view), `view ${JSON.stringify(state)} for ${query}`);
        check(state.storeName === 'Bramble & Button', `store name ${state.storeName}`);
        check(state.stored === null, 'the self-test run wrote its stores to local storage');
        check(state.feed === (view === 'main'), `feed built: ${state.feed} in the ${view} view`);
        await page.screenshot({ path: await screenshotPath(`demo-selftest-${view}.png`) });
        check(errors.length === 0, errors.join('\n'));
        const unexpected = missing.filter((path) => !generatedAsset.test(path));
        check(unexpected.length === 0, `not found: ${unexpected.join(', ')}`);
        await page.close();
      }
    },
  },
];
