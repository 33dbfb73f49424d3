import { check, smallWindow, gotoBooted, screenshotPath, waitUntil } from '../harness.mjs';

// The self-test address on the demo store, checking every 5 seconds: the loop keeps checking
// (credits fall), replays what it finds into the shop and the feed, and mirrors every event to
// the small view through the host's bridge (recorded by a stand-in).
const settings = JSON.stringify({ rateScale: 2, rateOpen: 8, rateHidden: 3 });

function installRecorder() {
  const sent = [];
  window.__sent = sent;
  window.vudiBridge = {
    invoke: async () => null,
    listen: async () => () => {},
    emit: async (event, payload) => { sent.push({ event, payload }); return null; },
  };
}

async function state(page) {
  return page.evaluate(() => {
    const sent = window.__sent ?? [];
    const credits = sent.filter((s) => s.event === 'vantor-credits').map((s) => s.payload);
    return {
      status: document.getElementById('status-text')?.textContent,
      cost: document.getElementById('rate-cost')?.textContent,
      hint: document.getElementById('rate-hint')?.textContent,
      creditsShown: document.getElementById('c-left')?.textContent,
      lastCredits: credits.at(-1),
      mirrored: sent.filter((s) => s.event === 'vantor-event').length,
      rows: document.querySelectorAll('#feed-list .row').length,
      lastStatus: sent.filter((s) => s.event === 'vantor-status').map((s) => s.payload).at(-1),
    };
  });
}

export const tests = [
  {
    name: 'index.html?selftest keeps checking the demo store: credits fall, events replay and fill the feed',
    async run({ context, baseUrl }) {
      const page = await context.newPage();
      await page.setViewportSize(smallWindow);
      const errors = [];
      page.on('pageerror', (e) => errors.push(`page error: ${e}`));
      await page.addInitScript(installRecorder);
      await page.addInitScript((saved) => localStorage.setItem('kelvane.settings.v1', saved), settings);
      await gotoBooted(page, `${baseUrl}/index.html?selftest`);
      // The first check has answered once the loop knows its credits.
      await waitUntil(page, () => (window.__sent ?? []).some((s) => s.event === 'vantor-credits' && typeof s.payload === 'number'),
        null, 'the first check never answered');
      const seen = [await state(page)];
      await page.screenshot({ path: await screenshotPath('watch-selftest-1.png') });
      // One credit goes with each check: three more checks have run once three more are gone.
      for (let i = 1; i <= 3; i++) {
        await waitUntil(page, (below) => {
          const credits = (window.__sent ?? []).filter((s) => s.event === 'vantor-credits').map((s) => s.payload);
          return typeof credits.at(-1) === 'number' && credits.at(-1) <= below;
        }, seen[0].lastCredits - i, `credits stayed above ${seen[0].lastCredits - i}`);
        seen.push(await state(page));
        await page.screenshot({ path: await screenshotPath(`watch-selftest-${i + 1}.png`) });
      }
      const first = seen[0];
      const last = seen.at(-1);
      check(first.status === 'Live' && last.lastStatus === 'live', `status ${JSON.stringify(seen)}`);
      check(first.cost === '720 credits an hour', `cost ${first.cost}`);
      check(/^Checks every 5 seconds · lasts /.test(first.hint), `hint ${first.hint}`);
      // One credit at boot and one every 5 s: at least three more by the last look.
      check(typeof last.lastCredits === 'number' && first.lastCredits - last.lastCredits >= 3, `credits ${JSON.stringify(seen.map((s) => s.lastCredits))}`);
      check(last.creditsShown === last.lastCredits.toLocaleString('en-US'), `shown ${last.creditsShown} vs ${last.lastCredits}`);
      check(last.mirrored > first.mirrored, `mirrored events ${JSON.stringify(seen.map((s) => s.mirrored))}`);
      check(last.rows > first.rows, `feed rows ${JSON.stringify(seen.map((s) => s.rows))}`);
      check(errors.length === 0, errors.join('\n'));
      await page.close();
    },
  },
];
