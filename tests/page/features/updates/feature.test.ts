// @vitest-environment happy-dom
// The update card on the page's own markup: drawn from the host's status, its buttons, the
// settings button's dot, and the host's commands behind them.
import { beforeEach, describe, expect, it } from 'vitest';
import { updates } from '../../../../web/features/updates/feature';
import type { TypedHost } from '../../../../web/host/typed-host';
import { fakeContext } from '../../app/fake-context';
import { bodyHtml } from '../../views/start-view';

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

function start(status: unknown) {
  const invoked: string[] = [];
  const host = {
    invoke: (name: string) => {
      invoked.push(name);
      if (name === 'update_status') return Promise.resolve(status);
      if (name === 'update_prefs') return Promise.resolve({ autoCheck: true, autoDownload: true });
      if (name === 'download_update') return Promise.resolve({ state: 'downloading', version: '2.0', received: 0, total: null });
      return new Promise(() => {});
    },
  } as unknown as TypedHost;
  const ctx = fakeContext({ host, element: document.getElementById('update-card') });
  updates.start(ctx);
  return { ctx, invoked };
}

const $ = (id: string) => document.getElementById(id) as HTMLElement;

beforeEach(() => {
  document.body.innerHTML = bodyHtml;
});

describe('the update card', () => {
  it('shows an available update and downloads from its button', async () => {
    const { ctx, invoked } = start({ state: 'available', version: '2.0' });
    await flush();
    expect($('update-card').hidden).toBe(false);
    expect([$('uc-title').textContent, $('uc-sub').textContent, $('uc-act').textContent]).toEqual(['Update available', 'Version 2.0', 'Download']);
    expect($('update-card').dataset.state).toBe('available');
    $('uc-act').click();
    await flush();
    expect(invoked).toContain('download_update');
    expect($('uc-title').textContent).toBe('Updating Pellax Vudi');
    expect($('up-bar').classList.contains('unknown')).toBe(true);
    expect($('uc-act').hidden).toBe(true);
    ctx.life.stop();
  });

  it('follows the bus, and closing it leaves the dot on the settings button', async () => {
    const { ctx } = start({ state: 'idle' });
    await flush();
    expect($('update-card').hidden).toBe(true);
    ctx.bus.emit('update-status', { state: 'downloading', version: '2.0', received: 500_000, total: 1_000_000 });
    expect([$('uc-pct').textContent, $('uc-size').textContent, $('up-bar').getAttribute('aria-valuenow')]).toEqual(['50%', '0.5 MB of 1.0 MB', '50']);
    $('uc-close').click();
    expect($('update-card').dataset.state).toBe('note');
    expect($('open-settings').classList.contains('set-dot')).toBe(true);
    expect($('open-settings').getAttribute('aria-label')).toBe('Settings: an update is downloading');
    ctx.life.stop();
  });

  it('in a plain browser the card stays hidden', () => {
    const ctx = fakeContext({ element: document.getElementById('update-card') });
    updates.start(ctx);
    expect($('update-card').hidden).toBe(true);
    expect(ctx.services.need('updates')?.state).toEqual({ state: 'off' });
    ctx.life.stop();
  });
});
