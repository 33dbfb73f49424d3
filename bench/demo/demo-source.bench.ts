// How much a demo poll costs: an ordinary 7-second step, a catch-up after three hours, and
// the same with the self-test's 24 visits; the summary prints each beside a baseline of
// copying an empty list, measured in the same run.
// Run: npx vitest bench --run --dir bench/demo
import { bench, describe } from 'vitest';
import { DemoSource } from '../../web/service/demo-source';
import { seeded } from '../../tests/page/service/seeded';

const start = Date.UTC(2026, 9, 14, 15);

describe('demo poll', () => {
  const empty: unknown[] = [];
  bench('baseline: copy an empty list', () => {
    empty.slice();
  });

  let steady = new DemoSource(null, seeded(1));
  let now = start;
  bench('one 7-second poll in a running shop', async () => {
    now += 7000;
    await steady.poll(now);
  }, { setup: () => { steady = new DemoSource(null, seeded(1)); now = start; } });

  bench('catch-up after three hours', async () => {
    const source = new DemoSource(null, seeded(2));
    await source.poll(start);
    await source.poll(start + 3 * 3_600_000);
  });

  bench('catch-up after three hours with 24 visits at once', async () => {
    const source = new DemoSource(null, seeded(3));
    source.busy = 24;
    await source.poll(start);
    await source.poll(start + 3 * 3_600_000);
  });
});
