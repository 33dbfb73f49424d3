// @vitest-environment happy-dom
// A first start without a store, inside the application and in a plain browser: the welcome
// screen covers the page, nothing is watched and the rail never says "Live".
import { describe, expect, it, vi } from 'vitest';
import type { HostBridge } from '../../../web/bridge';
import { bootedPagePerTest } from './start-view';

const booted = bootedPagePerTest({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });

/** A host with no connection stored, which records what the page invokes. */
function merchantHost(invoked: string[]): HostBridge {
  return {
    invoke: async (name) => {
      invoked.push(name);
      if (name === 'pellax_status') return { connected: false };
      if (name === 'pellax_connect') return new Promise(() => {});
      if (name === 'update_status') return { state: 'off' };
      if (name === 'update_prefs') return { autoCheck: true, autoDownload: true };
      return null;
    },
    listen: async () => () => {},
    emit: async () => null,
  };
}

describe('a first start without a store', () => {
  it.each([
    ['inside the application', true],
    ['in a plain browser', false],
  ])('%s shows the welcome screen and watches nothing', async (_where, inApp) => {
    const invoked: string[] = [];
    const page = await booted.start('', { bridge: inApp ? merchantHost(invoked) : null });
    await vi.advanceTimersByTimeAsync(70_000);
    expect(page.need('welcome')?.isOpen).toBe(true);
    expect(document.body.classList.contains('welcoming')).toBe(true);
    expect(document.querySelector('.wl-card')?.getAttribute('data-mode')).toBe('first');
    expect(page.need('watch')).toBeNull();
    expect(document.getElementById('status-text')?.textContent).not.toBe('Live');
    expect(document.getElementById('status')?.hasAttribute('data-state')).toBe(false);
    (document.querySelector('[data-act="connect"]') as HTMLElement).click();
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.wl-step')?.textContent).toBe('Finish in your browser');
    if (inApp) expect(invoked.filter((n) => n.startsWith('pellax_'))).toEqual(['pellax_status', 'pellax_connect']);
  });
});
