import { check, distDir, freshScreenshot, gotoBooted, quickenTime, setFrameGap, settled, smallWindow, waitForShop, waitUntil } from '../harness.mjs';

// The Shop drawer on the demo store: rows by group with thumbnails and price badges, a free
// piece added to the shop, and a strip of floor bought with credits; shown wide and narrow.
// The shop behind the drawer, drawn in software, would take the machine from the drawer: while
// the drawer is worked the shop draws a frame every 20 seconds only, at the usual rate again
// while it builds, and every picture waits for a fresh frame of it.
const heldFrameMs = 20_000;

const rows = () => [...document.querySelectorAll('#accessories .acc-item')].map((li) => ({
  id: li.dataset.id,
  badge: li.querySelector('.acc-badge')?.textContent,
  label: li.querySelector('.acc-entry')?.getAttribute('aria-label'),
}));

export const tests = [{
  name: 'the Shop drawer lists, adds and builds',
  async run({ context, server }) {
    // A site of its own: the floor it buys and the plant it places are kept with the store's
    // layout, and no other review should find them.
    const baseUrl = server.site('shop-drawer', distDir);
    const page = await context.newPage();
    // The pictures are drawn at the narrow size, where the shop behind costs less to draw.
    await page.setViewportSize(smallWindow);
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page error: ${e}`));
    await quickenTime(page, 1, 0);
    await gotoBooted(page, `${baseUrl}/index.html?selftest`);
    await waitForShop(page, 'soft-clay');
    await setFrameGap(page, heldFrameMs);
    await page.click('#open-shop');
    const head = await page.evaluate(() => ({
      open: document.getElementById('accessories')?.classList.contains('open'),
      pressed: document.getElementById('open-shop')?.getAttribute('aria-pressed'),
      title: document.getElementById('acc-title')?.textContent,
      groups: [...document.querySelectorAll('#accessories .acc-group-title')].map((h) => h.firstChild?.textContent?.trim()),
      credits: document.querySelector('#acc-left b')?.textContent,
    }));
    check(head.open && head.pressed === 'true' && head.title === 'Shop', `head ${JSON.stringify(head)}`);
    check(head.groups[0] === 'Building' && head.groups.includes('Live boards') && head.groups.at(-1) === 'Character and comfort', `groups ${head.groups}`);
    const creditsBefore = Number(head.credits?.replace(/,/g, ''));
    check(creditsBefore > 44, `credits ${head.credits}`);
    await waitUntil(page, () => document.getElementById('accessories')?.dataset.thumbnails === 'filled', null, 'thumbnails never filled');
    const unpictured = await page.evaluate(() => [...document.querySelectorAll('#accessories .acc-thumb.empty')].map((t) => t.closest('.acc-item')?.dataset.id));
    check(unpictured.length === 0, `rows without a picture: ${unpictured}`);
    await settled(page, '#accessories');
    await freshScreenshot(page, 'shop-drawer-1024.png');
    await page.setViewportSize({ width: 1440, height: 900 });
    await settled(page, '#accessories');
    await freshScreenshot(page, 'shop-drawer-1440.png');
    await page.setViewportSize(smallWindow);
    await settled(page, '#accessories');
    const listed = await page.evaluate(rows);
    const of = (id) => listed.find((r) => r.id === id);
    check(of('plant')?.badge === 'Free', `plant ${JSON.stringify(of('plant'))}`);
    check(of('balloons')?.badge === 'Earn it', `balloons ${JSON.stringify(of('balloons'))}`);
    check(of('tiles-wide')?.badge === '44 credits', `wider shop ${JSON.stringify(of('tiles-wide'))}`);
    check(of('lantern') === undefined, 'a retired piece is listed for a store without it');

    // A free piece flies into the shop and the shop switches to arranging.
    await page.click('#accessories .acc-item[data-id="plant"] .acc-entry');
    await waitUntil(page, () => document.getElementById('arrange')?.getAttribute('aria-pressed') === 'true', null, 'arranging never started');
    // The shop builds again with the piece at the usual frame rate, and picks the piece once placed.
    await setFrameGap(page, 0);
    await waitUntil(page, () => document.getElementById('arrange-name')?.textContent === 'Greenery: potted plant', null, 'the plant was never placed and picked');
    await setFrameGap(page, heldFrameMs);

    // A strip of floor bought with credits: asked, paid, laid.
    await page.click('#accessories .acc-item[data-id="tiles-wide"] .acc-entry');
    const question = await page.evaluate(() => document.querySelector('#accessories .acc-item[data-id="tiles-wide"] .acc-ask')?.textContent);
    check(question === 'Buy for 44 credits?BuyCancel', `question ${question}`);
    await freshScreenshot(page, 'shop-drawer-ask-1024.png');
    await page.click('#accessories .acc-item[data-id="tiles-wide"] [data-act="q-buy"]');
    await setFrameGap(page, 0);
    await waitUntil(page, () => /Makes the shop 16 × 11/.test(document.querySelector('#accessories .acc-item[data-id="tiles-wide"] .acc-work-note')?.textContent ?? ''), null, 'the strip was never laid');
    const after = Number(await page.evaluate(() => document.querySelector('#acc-left b')?.textContent?.replace(/,/g, '')));
    check(after <= creditsBefore - 44, `credits ${creditsBefore} before, ${after} after`);
    await settled(page, '#accessories');
    await freshScreenshot(page, 'shop-drawer-built-1024.png');

    await page.keyboard.press('Escape');
    const closed = await page.evaluate(() => !document.getElementById('accessories')?.classList.contains('open') && !document.body.classList.contains('has-accessories'));
    check(closed, 'Escape left the drawer open');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}];
