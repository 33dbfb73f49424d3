import { check, distDir, gotoBooted, quickenTime, screenshotPath, setTimePace, smallWindow, waitUntil } from '../harness.mjs';

// The demo store checked every 5 seconds with jobs after 2 shoppers: what its shoppers trip
// over becomes jobs on the badge, and the drawer shows each with its guide. Time runs fast in
// the tab until a job is on the badge, so two demo shoppers meet the same trouble within
// seconds rather than minutes; the site is its own, so the records of that quicker day stay
// out of other tests' storage.
const pace = 20;
const settings = JSON.stringify({ rateScale: 2, rateOpen: 8, rateHidden: 3, jobAfter: 2, assistant: true });

export const tests = [
  {
    name: 'the demo store’s findings appear as jobs in the drawer, with their guides',
    async run({ context, server }) {
      const site = server.site('jobs', distDir);
      const page = await context.newPage();
      await page.setViewportSize(smallWindow);
      const errors = [];
      page.on('pageerror', (e) => errors.push(`page error: ${e}`));
      await page.addInitScript((saved) => localStorage.setItem('kelvane.settings.v1', saved), settings);
      await quickenTime(page, pace);
      await gotoBooted(page, `${site}/index.html?selftest`);
      await waitUntil(page, () => {
        const badge = document.getElementById('jobs-badge');
        return badge !== null && !badge.hidden && badge.textContent !== '';
      }, null, 'no job ever reached the badge');
      // From here on the drawer is handled at the usual pace, shoppers arriving as they would.
      await setTimePace(page, 1);
      // The drawer draws as it opens: what it shows right after the click is what it has.
      await page.click('#open-jobs');
      const list = await page.evaluate(() => ({
        title: document.getElementById('jobs-title')?.textContent,
        badge: document.getElementById('jobs-badge')?.textContent,
        rows: [...document.querySelectorAll('#jobs .job-row b')].map((b) => b.textContent),
        pictures: [...document.querySelectorAll('#jobs .job-row img')].map((i) => ({ src: i.getAttribute('src') })),
        pressed: document.getElementById('open-jobs')?.getAttribute('aria-pressed'),
        open: document.getElementById('jobs')?.classList.contains('open'),
      }));
      await page.screenshot({ path: await screenshotPath('jobs-list.png') });
      check(list.open && list.title === 'Jobs for today', `drawer ${JSON.stringify(list)}`);
      check(list.rows.length > 0 && list.rows.every((t) => /^\d+ shoppers /.test(t)), `rows ${JSON.stringify(list.rows)}`);
      check(list.pictures.length === list.rows.length && list.pictures.every((p) => /^\/icons\/(no_results|not_found|sold_out|rage_click)\.png$/.test(p.src)),
        `pictures ${JSON.stringify(list.pictures)}`);
      check(list.pressed === 'true', `button pressed ${list.pressed}`);
      // The list is redrawn as shoppers keep arriving, so the row is clicked where it stands now.
      await page.evaluate(() => document.querySelector('#jobs .job-row')?.click());
      const guide = await page.evaluate(() => ({
        headings: [...document.querySelectorAll('#jobs .job-page h4')].map((h) => h.textContent),
        seen: document.querySelector('#jobs .job-seen')?.textContent,
        done: document.querySelector('#jobs [data-act="done"]')?.textContent,
        page: document.querySelector('#jobs [data-act="open-page"]')?.textContent,
        steps: document.querySelectorAll('#jobs .job-steps li').length,
      }));
      await page.screenshot({ path: await screenshotPath('jobs-guide.png') });
      check(JSON.stringify(guide.headings) === JSON.stringify(['What happened', 'Why it matters', 'How to fix it', 'Check it worked']), `headings ${guide.headings}`);
      check(/^Seen today( at| between)? ?.* · \d+ shoppers$/.test(guide.seen ?? ''), `seen ${guide.seen}`);
      check(guide.steps >= 3, `guide ${JSON.stringify(guide)}`);
      // The button carries the stamps it earns when the job still has some to give.
      check(/^Mark as done( ?\+\d+)?$/.test(guide.done ?? ''), `done button ${guide.done}`);
      check(guide.page === 'Open Pellax' || guide.page === 'Open Shopify', `page button ${guide.page}`);
      await page.evaluate(() => document.querySelector('#jobs [data-act="done"]')?.click());
      const marked = await page.evaluate(() => document.querySelector('#jobs .job-marked')?.textContent);
      check(marked === 'Marked done', `after marking done: ${marked}`);
      await page.evaluate(() => document.querySelector('#jobs [data-act="back"]')?.click());
      const doneRows = await page.evaluate(() => document.querySelectorAll('#jobs .job-row.done').length);
      check(doneRows === 1, `done rows ${doneRows}`);
      await page.screenshot({ path: await screenshotPath('jobs-done.png') });
      await page.keyboard.press('Escape');
      const closed = await page.evaluate(() => !document.getElementById('jobs')?.classList.contains('open'));
      check(closed, 'Escape left the drawer open');
      check(errors.length === 0, errors.join('\n'));
      await page.close();
    },
  },
];
