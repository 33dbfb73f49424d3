// Screenshots of the gallery in both looks with Debian's Chromium, for review by eye.
//   node tools/gallery/shoot.mjs [out-folder]   (default test-output/gallery)
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { launchBrowser } from '../../tests/browser/harness.mjs';
import { startGallery, galleryList } from './serve.mjs';

const out = resolve(process.argv[2] ?? 'test-output/gallery');
await mkdir(out, { recursive: true });
const server = await startGallery();
const browser = await launchBrowser();
try {
  const per = 18;
  for (const look of ['soft-clay', 'village']) {
    const pages = Math.ceil(galleryList(look).length / per);
    for (let p = 0; p < pages; p++) {
      const tab = await browser.context.newPage();
      await tab.setViewportSize({ width: 1600, height: 1000 });
      tab.on('pageerror', (e) => console.error(look, p, e.message));
      await tab.goto(`${server.url}/tools/gallery/index.html?look=${look}&page=${p}&per=${per}`);
      await tab.waitForSelector('body[data-ready="1"]', { state: 'attached' });
      const file = join(out, `${look}-${p + 1}.png`);
      await tab.screenshot({ path: file });
      console.log(file);
      await tab.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
