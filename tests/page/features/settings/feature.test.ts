// @vitest-environment happy-dom
// The settings feature on a page: what opens the dialog, and the update card's dot cleared by
// the Updates tab, through the services alone.
import { beforeEach, describe, expect, it } from 'vitest';
import { settingsPanel } from '../../../../web/features/settings/feature';
import { updates } from '../../../../web/features/updates/feature';
import { fakeContext } from '../../app/fake-context';
import { bodyHtml } from '../../views/start-view';

beforeEach(() => {
  document.body.innerHTML = bodyHtml;
});

describe('the settings feature', () => {
  it('opens from the settings button, the credits box and the stamps button', () => {
    const ctx = fakeContext({ element: document.getElementById('settings') });
    settingsPanel.start(ctx);
    const panel = ctx.services.need('settings-panel');
    document.getElementById('credits')?.click();
    expect(panel?.showing).toBe('credits');
    panel?.close();
    document.getElementById('stamps')?.click();
    expect(panel?.showing).toBe('credits');
    ctx.life.stop();
    expect((document.getElementById('settings') as HTMLDialogElement).open).toBe(false);
  });

  it('the demo store’s balance fills the plan; the store’s own type is free', () => {
    const ctx = fakeContext({ element: document.getElementById('settings') });
    settingsPanel.start(ctx);
    ctx.services.need('settings-panel')?.open('credits');
    expect(document.querySelector('[data-fig="plan"]')?.textContent).toMatch(/requests used/);
    ctx.services.need('settings-panel')?.open('look');
    const own = ctx.activeStore?.type ?? '';
    expect(document.querySelector(`[data-type="${own}"]`)?.getAttribute('aria-label')).toMatch(/: Your store’s own$/);
    ctx.life.stop();
  });

  it('the Updates tab clears the dot of a put-away card until the status moves on', () => {
    const ctx = fakeContext({ element: document.getElementById('settings') });
    settingsPanel.start(ctx);
    updates.start({ ...ctx, element: document.getElementById('update-card') });
    const controller = ctx.services.need('updates');
    const button = document.getElementById('open-settings') as HTMLElement;
    controller?.applyUpdateStatus({ state: 'downloading', version: '2.0', received: 1, total: 10 });
    controller?.putAwayUpdateCard();
    expect(button.classList.contains('set-dot')).toBe(true);
    expect(document.querySelector('#set-tab-updates')).toBeNull();
    ctx.services.need('settings-panel')?.open('updates');
    expect(button.classList.contains('set-dot')).toBe(false);
    ctx.services.need('settings-panel')?.close();
    controller?.applyUpdateStatus({ state: 'ready', version: '2.0' });
    expect(button.classList.contains('set-dot')).toBe(true);
    expect(document.querySelector('#set-tab-updates .tab-dot')?.hasAttribute('hidden')).toBe(false);
    ctx.life.stop();
  });
});
