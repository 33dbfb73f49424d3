// @vitest-environment happy-dom
// Today's memory is written at once when the page goes out of sight or away, not only after its
// two-second pause.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dayMemory } from '../../../../web/features/day-memory/feature';
import { todayMemory } from '../../../../web/service/today-memory';
import { fakeContext } from '../../app/fake-context';
import { visitor } from '../../ui/fixtures';

let ctx: ReturnType<typeof fakeContext>;
let hidden: boolean;

beforeEach(() => {
  window.localStorage.clear();
  hidden = false;
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => (hidden ? 'hidden' : 'visible'));
  todayMemory.setStore('acme');
  ctx = fakeContext();
  dayMemory.start(ctx);
});

afterEach(() => {
  ctx.life.stop();
  todayMemory.setStore('');
  vi.restoreAllMocks();
});

const stored = () => window.localStorage.getItem('vantor.live.v1.acme');

describe('today’s memory on hide', () => {
  it.each([
    { name: 'the page goes away', leave: () => window.dispatchEvent(new Event('pagehide')) },
    { name: 'the window is hidden', leave: () => { hidden = true; document.dispatchEvent(new Event('visibilitychange')); } },
  ])('is written at once when $name', ({ leave }) => {
    todayMemory.note({ t: Date.now(), visitor: visitor('ada'), activity: 'enter' });
    expect(stored()).toBeNull();
    leave();
    expect(Object.values(JSON.parse(stored() ?? '{}').days ?? {})).toMatchObject([{ v: 1 }]);
  });

  it('is not written when the window is shown again', () => {
    todayMemory.note({ t: Date.now(), visitor: visitor('ada'), activity: 'enter' });
    document.dispatchEvent(new Event('visibilitychange'));
    expect(stored()).toBeNull();
  });
});
