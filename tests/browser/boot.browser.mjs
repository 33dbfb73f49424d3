// The built page boots in both views and says so (`data-booted`), with no page error.
import { check, gotoBooted } from './harness.mjs';

export const tests = [
  {
    name: 'the page boots in both views',
    async run({ context, baseUrl }) {
      for (const [query, view] of [['', 'main'], ['?mini=1', 'mini']]) {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        await gotoBooted(page, `${baseUrl}/index.html${query}`);
        const got = await page.evaluate(() => document.documentElement.dataset.view);
        check(got === view, `view ${got} for ${query || 'no query'}`);
        check(errors.length === 0, errors.join('\n'));
        await page.close();
      }
    },
  },
];
