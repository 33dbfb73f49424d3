// @vitest-environment happy-dom
// Out of sight, the page's root is marked so its endless animations wait; seen again, or
// stopped, the mark goes.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { Lifetime } from '../../../../web/app/lifetime';
import { skeleton } from '../../../../web/features/skeleton/feature';
import { markWhileHidden } from '../../../../web/features/skeleton/hidden-mark';
import { fakeContext } from '../../app/fake-context';

let visibility: DocumentVisibilityState;
const setVisibility = (to: DocumentVisibilityState) => {
  visibility = to;
  document.dispatchEvent(new Event('visibilitychange'));
};
const marked = () => document.documentElement.hasAttribute('data-hidden');

beforeEach(() => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
});

afterEach(() => {
  Reflect.deleteProperty(document, 'visibilityState');
  delete document.documentElement.dataset.hidden;
});

describe('marking the page out of sight', () => {
  it.each([
    { startsAs: 'hidden' as const, steps: [['visible', false], ['hidden', true], ['visible', false]] as const },
    { startsAs: 'visible' as const, steps: [['hidden', true], ['hidden', true], ['visible', false]] as const },
  ])('a page that starts $startsAs follows every change of sight', ({ startsAs, steps }) => {
    visibility = startsAs;
    const life = new Lifetime(window);
    markWhileHidden(document, life);
    expect(marked()).toBe(startsAs === 'hidden');
    for (const [to, expected] of steps) {
      setVisibility(to);
      expect(marked()).toBe(expected);
    }
    life.stop();
  });

  it('lets go of the mark and of the listener when stopped', () => {
    visibility = 'hidden';
    const life = new Lifetime(window);
    markWhileHidden(document, life);
    life.stop();
    expect(marked()).toBe(false);
    setVisibility('hidden');
    expect(marked()).toBe(false);
  });

  it.each(['main', 'mini'] as const)('is done by the %s view’s skeleton', (view) => {
    visibility = 'hidden';
    const ctx = fakeContext({ view });
    skeleton.start(ctx);
    expect(marked()).toBe(true);
    setVisibility('visible');
    expect(marked()).toBe(false);
    ctx.life.stop();
  });
});
