import { check, distDir, freshScreenshot, gotoBooted, quickenTime, setFrameGap, settled, smallWindow, waitForShop, waitUntil } from '../harness.mjs';

// The merchant's shop across a reload of the page in the same profile, on the demo store kept
// in local storage: what was placed, turned and built with credits is there again and is not
// paid for twice, and a season piece placed in the shop stays through a change of look. Each
// journey runs on a site of its own, so it starts from an empty profile. The shop, drawn in
// software, draws a frame every minute only while the panels are worked, and at the usual rate
// while it builds; every picture waits for a fresh frame.
const heldFrameMs = 60_000;
const handle = 'bramble-and-button';
const layoutKey = `vantor.layout.v3.${handle}`;

/** The demo account with its store, as the welcome screen leaves it, unless the profile has one. */
async function demoStoreKept(page) {
  const saved = JSON.stringify({
    stores: [{ handle, name: 'Bramble & Button', domain: 'bramble-and-button.example.com', logo: '/stores/bramble-and-button/logo.png', color: '#7F2F53', type: 'fashion', typeChosen: true }],
    active: handle, balances: {},
  });
  await page.addInitScript((text) => {
    if (!localStorage.getItem('vantor.stores.v1')) localStorage.setItem('vantor.stores.v1', text);
  }, saved);
}

/** The page's clock set to `at` at every load: the season in force no longer hangs on the day the test runs. */
async function clockAt(page, at) {
  await page.addInitScript((target) => {
    const RealDate = Date;
    const shift = target - RealDate.now();
    const now = () => RealDate.now() + shift;
    globalThis.Date = new Proxy(RealDate, {
      construct: (t, args, nt) => Reflect.construct(t, args.length ? args : [now()], nt),
      apply: () => new RealDate(now()).toString(),
      get: (t, key) => (key === 'now' ? now : Reflect.get(t, key)),
    });
  }, at);
}

/** What the page shows and keeps of the shop: the saved layout, the credits and the building rows. */
const readShop = (key) => {
  const row = (id) => {
    const li = document.querySelector(`#accessories .acc-item[data-id="${id}"]`);
    return li ? { badge: li.querySelector('.acc-badge')?.textContent ?? '', note: li.querySelector('.acc-work-note')?.textContent ?? '' } : null;
  };
  return {
    layout: JSON.parse(localStorage.getItem(key) ?? 'null'),
    credits: Number(document.querySelector('#acc-left b')?.textContent?.replace(/,/g, '')),
    wide: row('tiles-wide'),
    up: row('upstairs'),
  };
};

async function openShopDrawer(page) {
  await page.click('#open-shop');
  await waitUntil(page, () => document.getElementById('accessories')?.classList.contains('open'), null, 'the Shop drawer never opened');
}

/** Buys building work in the Shop drawer; the shop draws at the usual rate until it is built. */
async function buyWork(page, id, built) {
  await page.click(`#accessories .acc-item[data-id="${id}"] .acc-entry`);
  await page.click(`#accessories .acc-item[data-id="${id}"] [data-act="q-buy"]`);
  await setFrameGap(page, 0);
  await waitUntil(page, built, id, `${id} was never built`);
  await setFrameGap(page, heldFrameMs);
}

export const tests = [{
  name: 'an arranged shop and its paid building work come back after a reload, not paid again',
  async run({ context, server }) {
    const url = `${server.site('layout-reload', distDir)}/index.html`;
    const page = await context.newPage();
    await page.setViewportSize(smallWindow);
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page error: ${e}`));
    await demoStoreKept(page);
    await quickenTime(page, 1, 0);
    await gotoBooted(page, url);
    await waitForShop(page, 'soft-clay');
    await setFrameGap(page, heldFrameMs);

    // A free plant placed from the Shop drawer, picked, and given a quarter turn.
    await openShopDrawer(page);
    await page.click('#accessories .acc-item[data-id="plant"] .acc-entry');
    await setFrameGap(page, 0);
    await waitUntil(page, () => document.getElementById('arrange-name')?.textContent === 'Greenery: potted plant', null, 'the plant was never placed and picked');
    await setFrameGap(page, heldFrameMs);
    await page.click('#arrange-turn');
    // A strip of floor and the upper floor, bought with credits.
    await buyWork(page, 'tiles-wide', (id) => /Makes the shop 16 × 11/.test(document.querySelector(`#accessories .acc-item[data-id="${id}"] .acc-work-note`)?.textContent ?? ''));
    await buyWork(page, 'upstairs', () => !document.getElementById('floor-wrap')?.hidden);
    const before = await page.evaluate(readShop, layoutKey);
    check(before.layout !== null, 'nothing of the arranged shop was saved');
    const plants = (layout) => (layout?.added ?? []).filter(([, item]) => item === 'plant');
    check(plants(before.layout).length === 1, `placed plants ${JSON.stringify(before.layout.added)}`);
    check(before.up?.badge === 'Built', `upper floor row ${JSON.stringify(before.up)}`);
    await page.keyboard.press('Escape');
    await settled(page);
    await freshScreenshot(page, 'layout-before-reload.png');

    // The same profile, the page loaded again: the same shop.
    await gotoBooted(page, url);
    await waitForShop(page, 'soft-clay');
    await setFrameGap(page, heldFrameMs);
    const floorShown = await page.evaluate(() => !document.getElementById('floor-wrap')?.hidden);
    check(floorShown, 'the upper floor was gone after the reload');
    await openShopDrawer(page);
    await waitUntil(page, () => Number(document.querySelector('#acc-left b')?.textContent?.replace(/,/g, '')) > 0, null, 'the credits were never shown');
    const after = await page.evaluate(readShop, layoutKey);
    // With the upper floor's stair bay, the next strip would make the shop 17 wide.
    check(/Makes the shop 17 × 11/.test(before.wide?.note ?? ''), `wider floor row ${JSON.stringify(before.wide)}`);
    check(JSON.stringify(after.wide) === JSON.stringify(before.wide), `the wider floor was not kept: ${JSON.stringify(after.wide)}`);
    check(after.up?.badge === 'Built', `the upper floor asks to be paid again: ${JSON.stringify(after.up)}`);
    check(after.credits > before.credits - 44, `credits ${before.credits} before the reload, ${after.credits} after`);
    check(JSON.stringify(after.layout) === JSON.stringify(before.layout), `the saved shop changed across the reload:\n${JSON.stringify(before.layout)}\n${JSON.stringify(after.layout)}`);
    check(plants(after.layout).length === 1 && JSON.stringify(after.layout.loose).includes(`"acc-${plants(after.layout)[0][0]}"`), `the turned plant ${JSON.stringify(after.layout)}`);
    await page.keyboard.press('Escape');
    await settled(page);
    await freshScreenshot(page, 'layout-after-reload.png');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}, {
  name: 'a season piece placed in the shop stays through a change of look',
  async run({ context, server }) {
    const url = `${server.site('layout-season', distDir)}/index.html`;
    const page = await context.newPage();
    await page.setViewportSize(smallWindow);
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page error: ${e}`));
    await demoStoreKept(page);
    // 20 December: the holiday season runs, and its first piece is the Christmas tree.
    await clockAt(page, Date.UTC(2026, 11, 20, 12));
    await quickenTime(page, 1, 0);
    await gotoBooted(page, url);
    await waitForShop(page, 'soft-clay');
    const trees = (key) => (JSON.parse(localStorage.getItem(key) ?? 'null')?.added ?? []).filter(([, item]) => item === 'xmas-tree').length;
    await waitUntil(page, (key) => (JSON.parse(localStorage.getItem(key) ?? 'null')?.added ?? []).some(([, item]) => item === 'xmas-tree'), layoutKey, 'the Christmas tree earned at start-up was never placed');
    await freshScreenshot(page, 'layout-season-soft-clay.png');

    await setFrameGap(page, heldFrameMs);
    await page.click('#open-settings');
    await page.click('[data-tab="look"]');
    await page.click('[data-look="village"]');
    await page.keyboard.press('Escape');
    await setFrameGap(page, 0);
    await waitForShop(page, 'village');
    check(await page.evaluate(trees, layoutKey) === 1, 'the Christmas tree left the shop with the change of look');
    await settled(page);
    await freshScreenshot(page, 'layout-season-village.png');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}];
