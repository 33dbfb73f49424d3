// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { welcome } from '../../../../web/features/welcome/feature';
import { DemoAccount } from '../../../../web/service/demo-account';
import { memoryStorage } from '../../../../web/settings/storage';
import { fakeContext } from '../../app/fake-context';

beforeEach(() => {
  vi.useFakeTimers();
  document.body.className = '';
  document.body.innerHTML = '<section id="welcome" hidden></section>';
});
afterEach(() => vi.useRealTimers());

describe('the welcome feature', () => {
  it('without a store opens at once in the first form, and a connected store reloads the page', async () => {
    const account = new DemoAccount(false, { storage: memoryStorage() });
    const reload = vi.fn();
    const ctx = fakeContext({ account, activeStore: null, reload, element: document.getElementById('welcome') });
    welcome.start(ctx);
    const screen = ctx.services.need('welcome');
    expect(screen?.isOpen).toBe(true);
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('first');
    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(account.approveAfter);
    (document.querySelector('[data-act="open"]') as HTMLElement).click();
    expect(reload).toHaveBeenCalledTimes(1);
    ctx.life.stop();
    expect(ctx.services.need('welcome')).toBeNull();
  });

  it('with a store stays closed until asked to add one', () => {
    const ctx = fakeContext({ element: document.getElementById('welcome') });
    welcome.start(ctx);
    const screen = ctx.services.need('welcome');
    expect(screen?.isOpen).toBe(false);
    expect(document.getElementById('welcome')?.hidden).toBe(true);
    screen?.open('add');
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('add');
    ctx.life.stop();
  });
});
