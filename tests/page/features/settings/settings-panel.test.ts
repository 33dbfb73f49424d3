// @vitest-environment happy-dom
// The settings dialog on the page's own markup: its tabs, what each control writes, the
// dimmed sections, reset, the Updates section and the dot on its tab.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSettingsPanel, type SettingsPanel } from '../../../../web/features/settings/settings-panel';
import type { UpdatePrefs } from '../../../../web/host/values';
import type { SettingsHooks } from '../../../../web/settings/settings-hooks';
import { SettingsStore } from '../../../../web/settings/settings-store';
import { memoryStorage } from '../../../../web/settings/storage';
import type { PageUpdateStatus } from '../../../../web/settings/update-progress';
import { bodyHtml } from '../../views/start-view';

function rig(over: Partial<SettingsHooks> = {}) {
  const calls: string[] = [];
  const state = {
    credits: 120 as number | null,
    update: { state: 'idle' } as PageUpdateStatus,
    prefs: { autoCheck: true, autoDownload: true } as UpdatePrefs | null,
    reset: null as (() => void) | null,
  };
  const hooks: SettingsHooks = {
    credits: () => state.credits,
    allowance: () => 1000,
    balance: () => null,
    stamps: () => null,
    jobReward: () => 3,
    typeStanding: (t) => (t === 'fashion' ? 'own' : t === 'general' ? 'free' : 'locked'),
    pickType: (t) => void calls.push(`pick ${t}`),
    jobs: () => [
      { finding: { id: 'no_results:socks', title: 'Searches for “socks” found nothing', icon: 'no_results' }, done: false },
      { finding: { id: 'not_found:/x', title: 'A broken link', icon: 'not_found' }, done: true },
    ],
    today: () => ({ visitors: 1200, carts: 30, orders: 4 }),
    openFinding: (id) => void calls.push(`finding ${id}`),
    confirmReset: (run) => { calls.push('confirm reset'); state.reset = run; },
    buyCredits: () => void calls.push('buy'),
    openServiceSettings: () => void calls.push('service settings'),
    askNotifyPermission: () => void calls.push('ask'),
    previewSound: (name) => void calls.push(`preview ${name}`),
    update: () => state.update,
    updatePrefs: () => state.prefs,
    setUpdatePrefs: (p) => { calls.push(`prefs ${JSON.stringify(p)}`); state.prefs = p; },
    checkUpdate: () => void calls.push('check'),
    downloadUpdate: () => void calls.push('download'),
    restartToUpdate: () => void calls.push('restart'),
    sawUpdates: () => void calls.push('saw'),
    updateProgress: () => null,
    dateText: (at) => `day ${at}`,
    ...over,
  };
  const store = new SettingsStore(memoryStorage());
  const aborter = new AbortController();
  const dialog = document.getElementById('settings') as HTMLDialogElement;
  const panel: SettingsPanel = createSettingsPanel(dialog, hooks, store, aborter.signal);
  return { panel, store, calls, state, dialog, stop: () => aborter.abort() };
}

const q = <T extends HTMLElement = HTMLElement>(sel: string) => document.querySelector(`#settings ${sel}`) as T;
const text = (sel: string) => q(sel)?.textContent ?? null;
const checked = (sel: string) => q(sel).getAttribute('aria-checked');
const input = (key: string, value: number) => {
  const el = q<HTMLInputElement>(`input[data-range="${key}"]`);
  el.value = String(value);
  el.dispatchEvent(new Event('input', { bubbles: true }));
};

beforeEach(() => {
  document.body.innerHTML = bodyHtml;
});
afterEach(() => {
  vi.useRealTimers();
});

describe('tabs', () => {
  it('opens on speed the first time, then on the tab shown last; arrows move and wrap', () => {
    const r = rig();
    expect([r.panel.isOpen, r.panel.showing]).toEqual([false, null]);
    r.panel.open();
    expect([r.panel.isOpen, r.panel.showing, text('#set-title')]).toEqual([true, 'speed', 'Speed']);
    expect(Array.from(document.querySelectorAll('#settings [role="tab"]'), (t) => t.textContent)).toEqual(
      ['Speed', 'Credits', 'Shoppers', 'Notifications', 'Sounds', 'Look', 'Assistant', 'Updates']);
    expect(text('.set-version')).toBe('Pellax Vudi 0.2.0-beta.4');
    q('#set-tab-speed').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp', bubbles: true }));
    expect([r.panel.showing, text('#set-title'), r.calls]).toEqual(['updates', 'Updates', ['saw']]);
    q('#set-tab-updates').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
    expect(r.panel.showing).toBe('speed');
    q('#set-tab-credits').click();
    expect([text('#set-title'), q('#set-panel-credits').hidden, q('#set-panel-speed').hidden]).toEqual(['Credits and stamps', false, true]);
    expect(q('#set-tab-credits').tabIndex).toBe(0);
    r.panel.close();
    r.panel.open();
    expect(r.panel.showing).toBe('credits');
  });

  it('the Updates dot and its accessible name', () => {
    const r = rig();
    r.panel.markUpdates(true);
    r.panel.open('speed');
    expect([q('#set-tab-updates .tab-dot').hidden, q('#set-tab-updates').getAttribute('aria-label')]).toEqual([false, 'Updates: news not yet seen']);
    r.panel.markUpdates(false);
    expect([q('#set-tab-updates .tab-dot').hidden, q('#set-tab-updates').getAttribute('aria-label')]).toEqual([true, 'Updates']);
  });

  it('closes after its closing moment and gives the focus back', () => {
    vi.useFakeTimers();
    const r = rig();
    const button = document.getElementById('open-settings') as HTMLElement;
    button.focus();
    r.panel.open();
    r.panel.close();
    expect([r.dialog.classList.contains('closing'), r.panel.isOpen]).toEqual([true, false]);
    vi.advanceTimersByTime(160);
    expect([r.dialog.open, document.activeElement]).toEqual([false, button]);
  });
});

describe('speed and credits', () => {
  it.each([
    [5, 'Every minute', '60 credits an hour'],
    [9, 'Every second', '3,300 credits an hour'],
  ])('rate %i', (rate, words, cost) => {
    const r = rig();
    r.store.set({ rateOpen: rate });
    r.panel.open('speed');
    expect(text('[data-fig="rateOpen-top"] b')).toBe(words);
    expect(text('[data-fig="rateOpen-top"] span')).toBe(cost);
    expect(q('[data-fig="rateOpen-ticks"] .on').textContent).toBe(rate === 5 ? '1mrecommended' : '1s');
  });

  it.each<[number | null, string]>([
    [120, 'Shoppers appear within a minute of arriving. At this speed your 120 credits last about 2 hours.'],
    [0, 'Shoppers appear within a minute of arriving. You are out of credits.'],
    [null, 'Shoppers appear within a minute of arriving. Pellax reports your credits with the next check.'],
  ])('with %s credits the line reads “%s”', (credits, line) => {
    const r = rig();
    r.state.credits = credits;
    r.panel.open('speed');
    expect(text('[data-fig="rateOpen-line"]')).toBe(line);
  });

  it('the slider writes the rate on every input', () => {
    const r = rig();
    r.panel.open('speed');
    input('rateHidden', 1);
    expect(r.store.get().rateHidden).toBe(1);
    expect(text('[data-fig="rateHidden-top"] b')).toBe('Every half hour');
  });

  it('the low-credit slider keeps to 10 to 300, and a stored 50 reads 50', () => {
    const r = rig();
    r.panel.open('credits');
    const slider = q<HTMLInputElement>('input[data-range="lowCredits"]');
    expect([slider.min, slider.max, slider.step, slider.value, text('[data-fig="lowCredits-value"]')]).toEqual(['10', '300', '10', '50', '50']);
    expect(slider.getAttribute('aria-label')).toBe('Warn me when credits drop to');
  });

  it('the summary: credits, tag, meter and how long they last; unknown shows dashes', () => {
    const r = rig();
    r.state.credits = 40;
    r.panel.open('credits');
    expect(text('.credit-big')).toBe('40credits leftRunning low');
    expect(q('.meter > i').getAttribute('style')).toContain('width:4.0%');
    expect(text('.credit-lasts')).toBe('Window open: about 40 minutesMinimized: about 6.5 hours');
    r.state.credits = null;
    r.panel.refresh();
    expect(text('.credit-big')).toBe('–credits leftNot reported yet');
    expect(q('.meter').children.length).toBe(0);
    expect(text('.credit-lasts')).toBe('Window open: –Minimized: –');
    expect(text('[data-fig="stamps"]')).toContain('Nothing yet. Your first stamps are one finished job or one order away.');
    q('[data-act="buy"]').click();
    q('[data-act="service"]').click();
    expect(r.calls).toEqual(['buy', 'service settings']);
  });
});

describe('switches and their sections', () => {
  it('a switch flips its setting; a kind writes the whole record; notify on asks at once', () => {
    const r = rig();
    r.panel.open('notifications');
    q('[data-notify="leave"]').click();
    expect(r.store.get().notifyOn).toMatchObject({ leave: false, order: true, enter: true });
    expect(checked('[data-notify="leave"]')).toBe('false');
    q('[data-set="notify"]').click();
    expect(r.store.get().notify).toBe(false);
    expect(q('[data-dim="notify"]').classList.contains('dim')).toBe(true);
    q('[data-notify="order"]').click();
    expect(r.store.get().notifyOn.order).toBe(true);
    expect(r.calls).toEqual([]);
    q('[data-set="notify"]').click();
    expect(r.calls).toEqual(['ask']);
  });

  it('sound off dims the volume and sounds, and their previews no longer respond', () => {
    const r = rig();
    r.panel.open('sounds');
    q('[data-preview="coin"]').click();
    q('[data-sound="bell"]').click();
    expect(r.store.get().sounds.bell).toBe(false);
    input('volume', 30);
    expect([r.store.get().volume, text('[data-fig="volume-value"]')]).toEqual([0.3, '30%']);
    q('[data-set="sound"]').click();
    expect(q('[data-dim="sound"]').classList.contains('dim')).toBe(true);
    q('[data-preview="coin"]').click();
    q('[data-sound="bell"]').click();
    expect(r.calls).toEqual(['preview coin']);
    expect(r.store.get().sounds.bell).toBe(false);
    expect(q('[data-preview="bell"]').getAttribute('aria-label')).toBe('Play the Visitor walks in sound');
  });

  it('shoppers and the look', () => {
    const r = rig();
    r.panel.open('shoppers');
    q('[data-set="hideDetails"]').click();
    input('maxShoppers', 12);
    expect([r.store.get().hideDetails, r.store.get().maxShoppers]).toEqual([true, 12]);
    r.panel.open('look');
    q('[data-look="village"]').click();
    expect([r.store.get().look, checked('[data-look="village"]'), checked('[data-look="soft-clay"]')]).toEqual(['village', 'true', 'false']);
    expect(q('[data-type="beauty"]').getAttribute('aria-label')).toBe('Beauty: 150 credits');
    expect(q('[data-type="fashion"]').getAttribute('aria-label')).toBe('Fashion: Your store’s own');
    expect(text('[data-fig="type-note"]')).toBe('Your store’s own type and General are free. Any other is 150 credits, paid once and kept for ever.');
    q('[data-type="general"]').click();
    expect(r.calls).toEqual(['pick general']);
  });

  it('reset asks first, keeps the store type and sets both update choices on', () => {
    const r = rig();
    r.state.prefs = { autoCheck: false, autoDownload: false };
    r.store.set({ storeType: 'pets', volume: 0.2, sound: false });
    r.panel.open();
    q('[data-act="reset"]').click();
    expect(r.store.get().volume).toBe(0.2);
    r.state.reset?.();
    expect(r.store.get()).toMatchObject({ storeType: 'pets', volume: 0.7, sound: true });
    expect(r.calls).toEqual(['confirm reset', 'prefs {"autoCheck":true,"autoDownload":true}']);
  });
});

describe('assistant', () => {
  it('lists today’s jobs; an open job closes the dialog and opens its finding 220 ms later', () => {
    vi.useFakeTimers();
    const r = rig();
    r.panel.open('assistant');
    expect(text('[data-fig="jobs"] .set-card-head')).toBe('Jobs for today1 of 2 done');
    expect(text('[data-fig="jobs"] .set-hint')).toBe('1,200 visitors, 30 added to cart, 4 orders so far.');
    expect(q('[data-job="no_results:socks"] .tag').dataset.tip).toBe('Marking it done earns 3 stamps');
    q('[data-job="no_results:socks"]').click();
    expect(r.panel.isOpen).toBe(false);
    vi.advanceTimersByTime(219);
    expect(r.calls).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(r.calls).toEqual(['finding no_results:socks']);
  });

  it('with the assistant off there are no rows', () => {
    const r = rig();
    r.store.set({ assistant: false });
    r.panel.open('assistant');
    expect(text('[data-fig="jobs"] .set-card-head')).toBe('Jobs for today0 of 0 done');
    expect(text('[data-fig="jobs"]')).toContain('The assistant is switched off.');
  });
});

describe('the Updates section', () => {
  it('off: the button is hidden and both switches are disabled', () => {
    const r = rig();
    r.state.update = { state: 'off' };
    r.panel.open('updates');
    expect(q('[data-act="update"]').hidden).toBe(true);
    expect([q<HTMLButtonElement>('[data-pref="autoCheck"]').disabled, q<HTMLButtonElement>('[data-pref="autoDownload"]').disabled]).toEqual([true, true]);
    expect([checked('[data-pref="autoCheck"]'), checked('[data-pref="autoDownload"]')]).toEqual(['false', 'false']);
    q('[data-pref="autoCheck"]').click();
    expect(r.calls).toEqual(['saw']);
  });

  it('flips a preference, hides the download row with checks off, and runs the button by state', () => {
    const r = rig();
    r.panel.open('updates');
    q('[data-pref="autoCheck"]').click();
    expect(r.calls.at(-1)).toBe('prefs {"autoCheck":false,"autoDownload":true}');
    // the update controller redraws the dialog on every change of the preferences
    r.panel.refresh();
    expect(q('[data-row="autoDownload"]').hidden).toBe(true);
    expect(text('[data-fig="update-line"]')).toBe('Automatic checks are off.');
    for (const [status, call] of [
      [{ state: 'idle' }, 'check'],
      [{ state: 'available', version: '1.4' }, 'download'],
      [{ state: 'ready', version: '1.4' }, 'restart'],
      [{ state: 'download-failed', version: '1.4' }, 'download'],
    ] as const) {
      r.state.update = status;
      r.panel.refreshUpdate();
      q('[data-act="update"]').click();
      expect(r.calls.at(-1)).toBe(call);
    }
    expect(q('[data-fig="update-line"] .nowrap').textContent).toBe('1.4');
  });

  it('while installing, the bar is indeterminate and the size line says it is quick', () => {
    const r = rig();
    r.state.update = { state: 'installing', version: '1.4' };
    r.panel.open('updates');
    expect(q('[data-fig-box="progress"]').hidden).toBe(false);
    expect(q('[data-fig-box="progress"] .up-bar').classList.contains('unknown')).toBe(true);
    expect([text('[data-fig="progress-pct"]'), text('[data-fig="progress-size"]')]).toEqual(['', 'This takes a few seconds.']);
    expect(q<HTMLButtonElement>('[data-act="update"]').disabled).toBe(true);
  });
});
