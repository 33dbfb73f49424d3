// The store and jobs drawers in Chromium, with the real style sheet: every store card stays
// inside the drawer whatever its name, the jobs list keeps each row on one line, and outside
// names keep their own direction without turning the words around them. Pictures are kept
// under test-output/browser/.
import { check, gotoBooted, screenshotPath } from '../harness.mjs';
import { fixturePage } from './panel-fixture.mjs';

const longName = 'Thebestsmallbatchceramicsandhomewaresstudioontheinternet';
const overridden = '\u202EElla Rose';

async function fixture({ context, server }, body) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewportSize({ width: 1440, height: 900 });
  try {
    await gotoBooted(page, await fixturePage(server));
    await page.evaluate(() => document.fonts.ready);
    await body(page);
    check(errors.length === 0, errors.join('\n'));
  } finally {
    await page.close();
  }
}

/** Waits until the sheet has slid fully into the window. */
async function slidIn(page, id) {
  await page.waitForFunction((sheet) => {
    const r = document.getElementById(sheet).getBoundingClientRect();
    return r.left >= 0 && r.right <= innerWidth && getComputedStyle(document.getElementById(sheet)).opacity === '1';
  }, id, { polling: 100 });
}

export const tests = [
  {
    name: 'store cards stay inside the drawer, long names end in an ellipsis, and each disconnect button shows',
    async run(ctx) {
      await fixture(ctx, async (page) => {
        await page.evaluate(([a, b]) => window.fixture.stores(['Kettle & Crumb', a, b]), [longName, overridden]);
        await slidIn(page, 'stores');
        const boxes = await page.evaluate(() => {
          const list = document.querySelector('#stores .st-list').getBoundingClientRect();
          return [...document.querySelectorAll('#stores .st-card')].map((card) => {
            const c = card.getBoundingClientRect();
            const remove = card.querySelector('.st-remove');
            remove.style.opacity = '1';
            const r = remove.getBoundingClientRect();
            const name = card.querySelector('.st-name b');
            return {
              name: name.textContent, list: { left: list.left, right: list.right }, card: { left: c.left, right: c.right },
              remove: { left: r.left, right: r.right }, cut: name.scrollWidth > name.clientWidth + 1, nameRight: name.getBoundingClientRect().right,
            };
          });
        });
        check(boxes.length === 3, `three cards (${boxes.length})`);
        for (const b of boxes) {
          check(b.card.right <= b.list.right + 0.5, `the card of ${b.name} ends inside the drawer (${b.card.right} > ${b.list.right})`);
          check(b.remove.right <= b.card.right + 0.5 && b.remove.left >= b.card.left, `the disconnect button of ${b.name} is on its card`);
          check(b.nameRight <= b.remove.left + 0.5, `the name ${b.name} stops before the disconnect button`);
        }
        check(boxes[1].cut, 'the long name is cut off with an ellipsis');
        check(!boxes[0].cut, 'a name that fits is shown whole');
        await page.screenshot({ path: await screenshotPath('drawer-stores-long-names.png') });
      });
    },
  },
  {
    name: 'a job row keeps its title wide, its stamps and chevron on the same line',
    async run(ctx) {
      await fixture(ctx, async (page) => {
        await page.evaluate(() => window.fixture.jobs());
        await slidIn(page, 'jobs');
        const row = await page.evaluate(() => {
          const box = (el) => {
            const r = el.getBoundingClientRect();
            return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, mid: (r.top + r.bottom) / 2 };
          };
          const button = document.querySelector('#jobs .job-row:not(.done)');
          return { row: box(button), text: box(button.querySelector('.job-text')), earn: box(button.querySelector('.job-earn')), go: box(button.querySelector('.job-go')) };
        });
        const width = row.row.right - row.row.left;
        check(row.text.right - row.text.left > width * 0.55, `the title takes most of the row (${row.text.right - row.text.left} of ${width})`);
        check(row.text.right <= row.earn.left + 0.5 && row.earn.right <= row.go.left + 0.5, 'title, stamps and chevron follow each other from left to right');
        check(Math.abs(row.earn.mid - row.go.mid) < 4 && Math.abs(row.earn.mid - row.row.mid) < 4, 'stamps and chevron sit on the row’s middle line');
        await page.screenshot({ path: await screenshotPath('drawer-jobs-list.png') });
      });
    },
  },
  {
    name: 'a customer name with a right-to-left override leaves the rest of its feed row in order',
    async run(ctx) {
      await fixture(ctx, async (page) => {
        await page.evaluate((name) => window.fixture.arrivals([name]), overridden);
        const order = await page.evaluate(() => {
          const sub = document.querySelector('#feed .row .row-sub');
          const name = sub.querySelector('b').getBoundingClientRect();
          // The text after the name: " · " and the price.
          const rest = document.createRange();
          rest.setStart(sub.querySelector('b').nextSibling, 0);
          rest.setEnd(sub, sub.childNodes.length);
          const after = rest.getBoundingClientRect();
          return { name: { left: name.left, right: name.right }, after: { left: after.left, right: after.right }, text: sub.textContent };
        });
        check(order.after.left >= order.name.right - 0.5, `what follows the name stays after it: ${JSON.stringify(order)}`);
      });
    },
  },
];
