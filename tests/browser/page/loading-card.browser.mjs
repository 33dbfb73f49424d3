// The stage's loading card stays whole and clear of the panels: in the main view at widths
// from the window's minimum up (and below it, where the card was seen under the rail), with
// the stage shifted as the panel layout shifts it and with a drawer open on either side; and
// inside the shop frame of the small view.
import { check, gotoBooted, screenshotPath } from '../harness.mjs';
import { fixturePage } from './panel-fixture.mjs';

const longName = 'Maximilian’s Haberdashery & Fine Woollens of Upper Sigmaringen';

// Each state: the stage's --shift as the panel layout sets it, and the drawers open.
const states = [
  { label: 'no shift', shift: 0 },
  { label: 'feed shown', shift: 96 },
  { label: 'profile open', shift: -12, profile: true },
  { label: 'store drawer open', shift: 108, stores: true },
  { label: 'on the street', shift: 0, street: true },
];
const widths = [750, 800, 900, 960, 1000, 1079, 1080, 1280, 1440, 1920];

/** The card's box, the boxes of what it must keep clear of, and the window. */
function measure() {
  for (const a of document.getAnimations()) if (a.effect?.getComputedTiming().endTime !== Infinity) a.finish();
  const box = (el) => {
    if (!el) return null;
    const cs = getComputedStyle(el);
    if (cs.display === 'none' || cs.visibility === 'hidden' || Number(cs.opacity) === 0) return null;
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom } : null;
  };
  const card = document.querySelector('#stage .loading-card');
  const panels = {};
  for (const sel of ['#top', '#rail', '#profile', '#stores', '#mini-head', '#mini-stats', '#m-news', '#mini-foot']) {
    const b = box(document.querySelector(sel));
    if (b) panels[sel] = b;
  }
  const shot = document.querySelector('.shot').getBoundingClientRect();
  return {
    card: box(card), panels, vw: innerWidth, vh: innerHeight,
    shot: { left: shot.left, top: shot.top, right: shot.right, bottom: shot.bottom },
    nameCut: card.querySelector('.loading-name').scrollWidth > card.querySelector('.loading-name').clientWidth,
  };
}

const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const inside = (a, b) => a.left >= b.left - 0.5 && a.top >= b.top - 0.5 && a.right <= b.right + 0.5 && a.bottom <= b.bottom + 0.5;

function checkGeometry(m, label) {
  check(m.card, `${label}: the card is shown`);
  check(inside(m.card, { left: 0, top: 0, right: m.vw, bottom: m.vh }), `${label}: the card lies inside the window ${JSON.stringify(m)}`);
  for (const [sel, b] of Object.entries(m.panels)) check(!overlaps(m.card, b), `${label}: the card overlaps ${sel} ${JSON.stringify(m)}`);
}

export const tests = [
  {
    name: 'the loading card stays inside the window and clear of the panels at every width',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await context.newPage();
      try {
        await page.setViewportSize({ width: 1440, height: 900 });
        await gotoBooted(page, fixture.page);
        await page.evaluate((name) => window.fixture.loading(name), longName);
        for (const height of [600, 900]) {
          for (const width of widths) {
            await page.setViewportSize({ width, height });
            for (const state of states) {
              if ((state.profile || state.stores) && width < 900) continue;
              await page.evaluate((s) => {
                document.getElementById('stage').style.setProperty('--shift', `${s.shift}px`);
                document.body.classList.toggle('has-stores', !!s.stores);
                document.body.classList.toggle('on-street', !!s.street);
                document.getElementById('stores').classList.toggle('open', !!s.stores);
                document.getElementById('profile').classList.toggle('open', !!s.profile);
              }, state);
              const m = await page.evaluate(measure);
              checkGeometry(m, `${width}x${height}, ${state.label}`);
              if (height === 600 && (width === 750 || width === 900)) {
                await page.screenshot({ path: await screenshotPath(`page-loading-${width}-${state.label.replace(/ /g, '-')}.png`) });
              }
            }
          }
        }
        await page.setViewportSize({ width: 1440, height: 900 });
        await page.evaluate((name) => window.fixture.loading(name), 'Bramble & Button');
        const short = await page.evaluate(measure);
        check(!short.nameCut, `a short store name is shown whole ${JSON.stringify(short)}`);
      } finally {
        await page.close();
      }
    },
  },
  {
    name: 'the loading card stays inside the small view’s shop frame',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await context.newPage();
      try {
        await page.setViewportSize({ width: 380, height: 528 });
        await gotoBooted(page, `${fixture.page}?mini=1`);
        for (const name of ['Bramble & Button', longName]) {
          await page.evaluate((n) => window.fixture.loading(n), name);
          const m = await page.evaluate(measure);
          checkGeometry(m, `small view, ${name}`);
          check(inside(m.card, m.shot), `small view, ${name}: the card lies inside the shop frame ${JSON.stringify(m)}`);
        }
        await page.screenshot({ path: await screenshotPath('page-loading-mini.png') });
      } finally {
        await page.close();
      }
    },
  },
];
