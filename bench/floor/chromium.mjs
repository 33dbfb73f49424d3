// The floor page alone in Debian's Chromium (software rendering), for a quick look at what the
// bare scene costs there: node bench/floor/chromium.mjs FLOOR.html WIDTH HEIGHT QUERY
import { launchBrowser } from '../../tests/browser/harness.mjs';
import { readFile } from 'node:fs/promises';

const [file, width, height, query] = process.argv.slice(2);
const html = await readFile(file, 'utf8');
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.setViewportSize({ width: Number(width), height: Number(height) });
  await page.route('https://bench.invalid/**', (route) => route.fulfill({ contentType: 'text/html', body: html }));
  await page.goto(`https://bench.invalid/floor?${query}`);
  await page.bringToFront();
  await page.waitForFunction(() => window.floorResult !== undefined, null, { timeout: 0, polling: 1000 });
  console.log(JSON.stringify(await page.evaluate(() => window.floorResult)));
} finally {
  await browser.close();
}
