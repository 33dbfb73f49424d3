import { check, distDir, freshScreenshot, gotoBooted, quickenTime, setFrameGap, setTimePace, smallWindow, waitForShop, waitUntil } from '../harness.mjs';

// A merchant picks a shopper in the feed of the demo store: the shop rings that shopper, the
// profile's Follow and Show alone work the shop's camera and crowd and say so on their
// buttons, and Escape lets the shopper go. After a reload, with the privacy switch stored in
// the settings, nobody is selected until the merchant picks again, and picking works as
// before. Time runs faster in the tab until two shoppers are in; then the shop draws a frame
// every 20 seconds only, and every picture and every look at the ring waits for a fresh one.
const pace = 4;
const heldFrameMs = 20_000;

/** The rows' visitors, newest first, each once. */
const feedVisitors = () => [...new Set([...document.querySelectorAll('#feed-list .row')].map((r) => r.dataset.visitor))];

/**
 * Clicks feed rows until one opens the profile: the newest arrivals first, none seen leaving,
 * so the shopper is in the shop for a while yet.
 */
const pickFromFeed = () => {
  const rows = [...document.querySelectorAll('#feed-list .row')];
  const came = new Map();
  for (const r of rows) came.set(r.dataset.visitor, Math.min(came.get(r.dataset.visitor) ?? Infinity, Number(r.dataset.t)));
  for (const r of rows) if (r.querySelector('.row-title')?.textContent === 'Left the store') came.delete(r.dataset.visitor);
  for (const [id] of [...came].sort((a, b) => b[1] - a[1])) {
    rows.find((r) => r.dataset.visitor === id)?.click();
    if (document.getElementById('profile')?.classList.contains('open')) return id;
  }
  return null;
};

/** The shop is not building: its loading veil is down. */
const shopOpen = () => {
  const veil = document.querySelector('#stage .loading-veil');
  return !veil || veil.hidden;
};

const ringedVisitor = () => document.getElementById('stage')?.dataset.ring ?? null;

const buttons = () => ['pf-follow', 'pf-solo'].map((id) => {
  const b = document.getElementById(id);
  return [b?.getAttribute('aria-pressed'), b?.dataset.tip];
});

/**
 * Clicks a profile button in the page and reads both buttons at once: a shopper who leaves
 * meanwhile closes the profile, and a click that waited on it would wait for ever.
 */
async function press(page, id) {
  return page.evaluate((which) => {
    document.getElementById(which)?.click();
    const pill = document.getElementById('follow-pill');
    return {
      buttons: ['pf-follow', 'pf-solo'].map((b) => [document.getElementById(b)?.getAttribute('aria-pressed'), document.getElementById(b)?.dataset.tip]),
      pill: pill && !pill.hidden ? pill.textContent : null,
    };
  }, id);
}

/** The ringed visitor, the selected feed rows and whether the profile is open, read at once. */
const selectionNow = () => ({
  ring: document.getElementById('stage')?.dataset.ring ?? null,
  rows: [...document.querySelectorAll('#feed-list .row.sel')].map((r) => r.dataset.visitor),
  open: document.getElementById('profile')?.classList.contains('open') ?? false,
});

async function pickAndSeeRing(page, picture) {
  // A shopper may leave between the pick and the shop's next frame (the shop lets them go and
  // the profile closes): the next arrival is picked then. Ring, rows and profile are read in
  // one look, so a shopper leaving in between cannot make them disagree.
  let id = null;
  let seen = null;
  for (let tries = 0; tries < 5; tries++) {
    id = await page.evaluate(pickFromFeed);
    check(id !== null, 'no feed row opened a profile');
    await waitUntil(page, (picked) => document.getElementById('stage')?.dataset.ring === picked
      || !document.getElementById('profile')?.classList.contains('open'), id, `the ring never came under ${id}`);
    seen = await page.evaluate(selectionNow);
    if (seen.open && seen.ring === id) break;
  }
  check(seen?.ring === id, `picked ${id}, the ring is under ${seen?.ring}`);
  check(seen.rows.length > 0 && seen.rows.every((v) => v === id), `selected rows ${JSON.stringify(seen.rows)} for ${id}`);
  await freshScreenshot(page, picture);
  return id;
}

export const tests = [{
  name: 'a shopper picked in the feed is ringed, followed and shown alone from the profile, let go with Escape, and picked again after a reload',
  async run({ context, server }) {
    const site = server.site('selection', distDir);
    const page = await context.newPage();
    await page.setViewportSize(smallWindow);
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page error: ${e}`));
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(`console: ${m.text()}`);
    });
    await quickenTime(page, pace);
    await gotoBooted(page, `${site}/index.html?selftest`);
    await waitForShop(page, 'soft-clay');
    await waitUntil(page, (n) => new Set([...document.querySelectorAll('#feed-list .row')].map((r) => r.dataset.visitor)).size >= n, 2, 'two shoppers never came in');
    await setTimePace(page, 1);
    // Frames flow while the shop builds; they are held back only once it stands.
    await waitUntil(page, shopOpen, null, 'the shop never finished building');
    await setFrameGap(page, heldFrameMs);

    const id = await pickAndSeeRing(page, 'selection-ring.png');
    check(JSON.stringify(await page.evaluate(buttons)) === JSON.stringify([['false', 'Follow with the camera'], ['false', 'Show only this shopper']]),
      `buttons at first ${JSON.stringify(await page.evaluate(buttons))}`);

    // Follow: the pill says whom, the button says how to stop; and back.
    let now = await press(page, 'pf-follow');
    check(JSON.stringify(now.buttons[0]) === JSON.stringify(['true', 'Stop following']), `follow button ${JSON.stringify(now)}`);
    check(/^Following .+ · click the floor or drag to stop$/.test(now.pill ?? ''), `follow pill ${now.pill}`);
    await freshScreenshot(page, 'selection-follow.png');
    now = await press(page, 'pf-follow');
    check(JSON.stringify(now.buttons[0]) === JSON.stringify(['false', 'Follow with the camera']) && now.pill === null, `after stopping ${JSON.stringify(now)}`);

    // Show alone, and everyone again.
    now = await press(page, 'pf-solo');
    check(JSON.stringify(now.buttons[1]) === JSON.stringify(['true', 'Show everyone again']), `alone button ${JSON.stringify(now)}`);
    await freshScreenshot(page, 'selection-alone.png');
    now = await press(page, 'pf-solo');
    check(JSON.stringify(now.buttons[1]) === JSON.stringify(['false', 'Show only this shopper']), `alone button after ${JSON.stringify(now)}`);

    // Escape lets the shopper go (picked again, should the shop have let them go meanwhile).
    if (!(await page.evaluate(() => document.getElementById('profile')?.classList.contains('open')))) {
      check(await page.evaluate(pickFromFeed) !== null, 'no shopper in the shop to let go');
    }
    await page.keyboard.press('Escape');
    check(await page.evaluate(() => !document.getElementById('profile')?.classList.contains('open')), 'Escape left the profile open');
    await freshScreenshot(page, 'selection-escape.png');
    check(await page.evaluate(ringedVisitor) === null, `a ring after Escape, under ${await page.evaluate(ringedVisitor)}`);

    // The merchant hides shoppers' details; the switch is kept in the settings across the reload.
    await page.evaluate(() => {
      const saved = JSON.parse(localStorage.getItem('kelvane.settings.v1') ?? '{}');
      localStorage.setItem('kelvane.settings.v1', JSON.stringify({ ...saved, hideDetails: true }));
    });
    await page.reload({ waitUntil: 'commit' });
    await waitUntil(page, () => document.documentElement.hasAttribute('data-booted'), null, 'the page never booted again');
    await waitForShop(page, 'soft-clay');
    const fresh = await page.evaluate(() => ({ open: document.getElementById('profile')?.classList.contains('open'), ring: document.getElementById('stage')?.dataset.ring ?? null }));
    check(!fresh.open && fresh.ring === null, `after the reload ${JSON.stringify(fresh)}`);
    await waitUntil(page, (n) => new Set([...document.querySelectorAll('#feed-list .row')].map((r) => r.dataset.visitor)).size >= n, 2, 'two shoppers never came in after the reload');
    await setTimePace(page, 1);
    await waitUntil(page, shopOpen, null, 'the shop never finished building after the reload');
    await setFrameGap(page, heldFrameMs);
    await pickAndSeeRing(page, 'selection-reloaded.png');
    const heading = await page.evaluate(() => document.querySelector('#profile .pf-name')?.textContent);
    check(heading === 'Guest' || heading === 'Customer', `the profile's name with details hidden: ${heading}`);
    check(JSON.stringify(await page.evaluate(feedVisitors)).length > 2, 'the feed is empty after the reload');
    check(errors.length === 0, errors.join('\n'));
    await page.close();
  },
}];
