// @vitest-environment happy-dom
// A page whose shop cannot be drawn still shows every event: a replayed event reaches the feed,
// the counts and the revenue, and the shop's area says this computer cannot draw the shop.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MakeStage } from '../../../../web/app/page-context';
import type { Stage } from '../../../../web/stage/core/stage';
import type { ShopperEvent } from '../../../../web/service/events';
import { cannotDrawTitle } from '../../../../web/features/shop/cannot-draw';
import { bootedPagePerTest } from '../../views/start-view';
import { event, visitor } from '../../ui/fixtures';

/** A stage that takes events in and holds them until its build, which fails. */
function stageWhoseBuildFails(): { make: MakeStage; stopped: () => boolean } {
  let stopped = false;
  const make: MakeStage = () => {
    const waiting: ShopperEvent[] = [];
    let fail: (error: Error) => void = () => {};
    const built = new Promise<void>((_, reject) => { fail = reject; });
    return {
      waiting,
      people: new Map(),
      ingest: (e: ShopperEvent) => { waiting.push(e); fail(new Error('the shop would not build')); },
      build: () => built,
      stop: () => { stopped = true; },
    } as unknown as Stage;
  };
  return { make, stopped: () => stopped };
}

const cases: Array<{ name: string; makeStage: () => MakeStage | undefined; stopsStage?: () => boolean }> = [
  { name: 'no means to draw at all', makeStage: () => undefined },
  { name: 'a stage that throws when made (no WebGL)', makeStage: () => () => { throw new Error('Error creating WebGL context.'); } },
  (() => {
    const failing = stageWhoseBuildFails();
    return { name: 'a stage whose build fails with an event waiting', makeStage: () => failing.make, stopsStage: failing.stopped };
  })(),
];


const booted = bootedPagePerTest();

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('a page that cannot draw the shop', () => {
  it.each(cases)('$name: one replayed event, one feed row, counted with its revenue', async ({ makeStage, stopsStage }) => {
    const make = makeStage();
    const page = await booted.start('?selftest', make ? { makeStage: make } : {});
    const order = event(visitor('ada'), 'order', { amount: 42.5, product: 'Blue scarf' }, Date.now());
    page.need('watch')?.replayEvent(order);
    await vi.advanceTimersByTimeAsync(0);

    const rows = [...document.querySelectorAll<HTMLElement>('#feed-list .row')];
    expect(rows.map((r) => r.dataset.visitor)).toEqual(['ada']);
    expect(page.need('counts')?.shown).toEqual({ carts: 0, orders: 1, revenue: 42.5 });
    const stageArea = document.getElementById('stage') as HTMLElement;
    expect(stageArea.dataset.cannotDraw).toBe('true');
    expect(stageArea.textContent).toContain(cannotDrawTitle);
    expect(page.need('shop')?.stage).toBeNull();
    if (stopsStage) expect(stopsStage()).toBe(true);
  });

  it('events that come after the shop gave up still reach the feed', async () => {
    const page = await booted.start('?selftest', { makeStage: stageWhoseBuildFails().make });
    const watch = page.need('watch');
    watch?.replayEvent(event(visitor('ada'), 'enter', {}, Date.now()));
    await vi.advanceTimersByTimeAsync(0);
    watch?.replayEvent(event(visitor('bo'), 'add_to_cart', {}, Date.now()));
    expect([...document.querySelectorAll<HTMLElement>('#feed-list .row')].map((r) => r.dataset.visitor)).toEqual(['bo', 'ada']);
    expect(page.need('counts')?.shown.carts).toBe(1);
  });

  it('counts its shoppers from the events: in on their first, out on leaving or after three quiet minutes', async () => {
    const page = await booted.start('?selftest');
    const watch = page.need('watch');
    const shoppersShown = async () => {
      page.need('stats')?.show();
      await vi.advanceTimersByTimeAsync(0);
      return document.getElementById('s-visitors')?.textContent;
    };
    // The demo's own shoppers come and go first: paused, the shop empties within three minutes.
    watch?.pressPause();
    await vi.advanceTimersByTimeAsync(200_000);
    expect(await shoppersShown()).toBe('0');
    for (const id of ['ada', 'bo', 'cy']) watch?.replayEvent(event(visitor(id), 'enter', {}, Date.now()));
    watch?.replayEvent(event(visitor('ada'), 'product_view', {}, Date.now()));
    expect(await shoppersShown()).toBe('3');
    watch?.replayEvent(event(visitor('bo'), 'leave', {}, Date.now()));
    expect(await shoppersShown()).toBe('2');
    await vi.advanceTimersByTimeAsync(120_000);
    watch?.replayEvent(event(visitor('ada'), 'add_to_cart', {}, Date.now()));
    await vi.advanceTimersByTimeAsync(61_000);
    // Cy said nothing for three minutes and has gone; Ada is still shopping.
    expect(await shoppersShown()).toBe('1');
    expect(page.need('shop')?.shoppers).toBe(1);
  });
});
