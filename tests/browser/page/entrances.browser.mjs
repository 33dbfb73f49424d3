// Rows and panels that animate in are visible in their resting state: with the page's
// animation clock stopped (as on a machine too busy to tick it), new feed rows, the profile
// sheet, the cards, the notice, the loading card and a tooltip are all fully opaque and where
// they belong; the style sheet's entrances never start from hidden; and under reduced motion
// nothing animates at all.
import { check, gotoBooted, screenshotPath } from '../harness.mjs';
import { fixturePage } from './panel-fixture.mjs';

const arrivals = ['Nora Quinn', 'Omar Haddad', 'Priya Nair', 'Quentin Blake', 'Rosa Park', 'Sven Olsen'];

/** Opens the fixture with the animation clock stopped before anything is added. */
async function frozenFixture(context, fixture, { reduced = false } = {}) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.emulateMedia({ reducedMotion: reduced ? 'reduce' : 'no-preference' });
  await gotoBooted(page, fixture.page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Animation.enable');
  await cdp.send('Animation.setPlaybackRate', { playbackRate: 0 });
  return page;
}

/** Shows everything that animates in: new rows, profile, cards, notice, loading card, a tooltip. */
async function showEverything(page) {
  await page.evaluate((names) => {
    window.fixture.arrivals(names);
    window.fixture.profile();
    window.fixture.cards();
    window.fixture.loading('Bramble & Button');
  }, arrivals);
  await page.hover('#open-settings');
  const tooltip = await page.evaluate(() => {
    const after = getComputedStyle(document.getElementById('open-settings'), '::after');
    return { opacity: Number(after.opacity), visibility: after.visibility, inWindow: true };
  });
  await page.evaluate(() => window.fixture.notice());
  return tooltip;
}

/** Effective opacity (the product over the ancestors), visibility and box of each target. */
function visibilityOf(count) {
  const look = (el, pseudo) => {
    let opacity = Number(getComputedStyle(el, pseudo).opacity);
    for (let p = el.parentElement; p; p = p.parentElement) opacity *= Number(getComputedStyle(p).opacity);
    const r = el.getBoundingClientRect();
    return {
      opacity, visibility: getComputedStyle(el, pseudo).visibility,
      inWindow: r.right > 0 && r.bottom > 0 && r.left < innerWidth && r.top < innerHeight && r.width > 0,
    };
  };
  const targets = {};
  // The arrivals are the newest rows, at the top of the list.
  [...document.querySelectorAll('#feed-list .row')].slice(0, count).forEach((row, i) => {
    targets[`new row ${i}`] = row.classList.contains('new') ? look(row) : null;
  });
  for (const sel of ['#profile', '#hover-tag', '#station-card', '#follow-pill', '.notice-card', '.notice-icon', '#stage .loading-card']) {
    const el = document.querySelector(sel);
    targets[sel] = el ? look(el) : null;
  }
  return targets;
}

/** Keyframes that the style sheet plays once (entrances) and whose first frame hides the element. */
function hidingEntrances() {
  const keyframes = new Map();
  const rules = [];
  const walk = (list) => {
    for (const rule of list) {
      if (rule instanceof CSSKeyframesRule) keyframes.set(rule.name, rule);
      else if (rule instanceof CSSStyleRule) rules.push(rule);
      else if (rule.cssRules) walk(rule.cssRules);
    }
  };
  for (const sheet of document.styleSheets) walk(sheet.cssRules);
  // Read from the shorthand's own text: with var() in it the longhands read empty.
  const splitTopLevel = (text) => {
    const parts = [];
    let depth = 0;
    let part = '';
    for (const ch of text) {
      if (ch === '(') depth++;
      if (ch === ')') depth--;
      if (ch === ',' && depth === 0) { parts.push(part); part = ''; } else part += ch;
    }
    return [...parts, part];
  };
  const bad = [];
  for (const rule of rules) {
    const text = rule.style.getPropertyValue('animation') || rule.style.getPropertyValue('animation-name');
    if (!text || rule.selectorText.includes('::backdrop')) continue;
    for (const one of splitTopLevel(text)) {
      const words = one.replace(/\([^)]*\)/g, '').trim().split(/\s+/);
      if (words.includes('infinite')) continue;
      const name = words.find((w) => keyframes.has(w));
      if (!name) continue;
      for (const frame of keyframes.get(name).cssRules) {
        if (!frame.keyText.split(',').some((k) => ['from', '0%'].includes(k.trim()))) continue;
        const o = frame.style.opacity;
        if ((o !== '' && Number(o) < 1) || frame.style.visibility === 'hidden') bad.push(`${rule.selectorText} → ${name}`);
      }
    }
  }
  return bad;
}

export const tests = [
  {
    name: 'with the animation clock stopped, new rows and every panel that animates in are visible',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await frozenFixture(context, fixture);
      try {
        const tooltip = await showEverything(page);
        const seen = { ...await page.evaluate(visibilityOf, arrivals.length), 'tooltip of #open-settings': tooltip };
        check(Object.keys(seen).filter((k) => k.startsWith('new row')).length === arrivals.length, `every arrival is a new row: ${JSON.stringify(seen)}`);
        check(await page.evaluate(() => document.getAnimations().some((a) => a.playState === 'running' || a.playState === 'paused')),
          'the entrances exist and are held at their start');
        for (const [what, v] of Object.entries(seen)) {
          check(v, `${what} is on the page`);
          check(v.opacity === 1 && v.visibility === 'visible' && v.inWindow, `${what} is visible without a frame: ${JSON.stringify(v)}`);
        }
        await page.screenshot({ path: await screenshotPath('page-entrances-frozen.png') });
      } finally {
        await page.close();
      }
    },
  },
  {
    name: 'no entrance of the style sheet starts hidden',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await context.newPage();
      try {
        await gotoBooted(page, fixture.page);
        const bad = await page.evaluate(hidingEntrances);
        check(bad.length === 0, `entrances that start hidden: ${bad.join('; ')}`);
      } finally {
        await page.close();
      }
    },
  },
  {
    name: 'under reduced motion nothing animates and everything is visible at once',
    async run({ context, server }) {
      const fixture = { page: await fixturePage(server) };
      const page = await frozenFixture(context, fixture, { reduced: true });
      try {
        const tooltip = await showEverything(page);
        const left = await page.evaluate(() => document.getAnimations().map((a) => a.animationName ?? a.transitionProperty ?? 'script'));
        check(left.length === 0, `animations under reduced motion: ${left.join(', ')}`);
        const seen = { ...await page.evaluate(visibilityOf, arrivals.length), 'tooltip of #open-settings': tooltip };
        for (const [what, v] of Object.entries(seen)) {
          check(v && v.opacity === 1 && v.visibility === 'visible' && v.inWindow, `${what} is visible: ${JSON.stringify(v)}`);
        }
      } finally {
        await page.close();
      }
    },
  },
];
