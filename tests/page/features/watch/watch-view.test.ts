// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Balance } from '../../../../web/service/account';
import { createWatchView } from '../../../../web/features/watch/watch-view';
import type { WatchSnapshot } from '../../../../web/features/watch/watch-texts';

const indexHtml = readFileSync(join(process.cwd(), 'web', 'index.html'), 'utf8');
const bodyHtml = (indexHtml.match(/<body>([\s\S]*)<\/body>/) as RegExpMatchArray)[1] as string;
const balance: Balance = { allowance: 1000, used: 0, extra: 0, resetsOn: 0, freeResets: 0, freeResetsExpire: null };
const snap = (over: Partial<WatchSnapshot> = {}): WatchSnapshot => ({
  credits: 40, creditsKnown: true, balance, waitNote: null, userPaused: false, heldPaused: false, rateOpen: 5, lowCredits: 50, ...over,
});
const el = (id: string) => document.getElementById(id) as HTMLElement;

beforeEach(() => {
  document.body.innerHTML = bodyHtml;
});

describe('the watch view', () => {
  it('draws the speed card and a pause button that follows the status', () => {
    const view = createWatchView(document);
    view.showStatus(snap({ rateOpen: 7 }));
    expect((el('rate') as HTMLInputElement).value).toBe('7');
    expect(el('rate').getAttribute('aria-valuetext')).toBe('every 10 seconds');
    expect(el('status').dataset.state).toBe('live');
    expect(el('status-text').textContent).toBe('Live');
    expect(el('rate-cost').textContent).toBe('360 credits an hour');
    expect(el('pause').getAttribute('aria-pressed')).toBe('false');
    expect(el('pause').dataset.tip).toBe('Pause watching. Nothing is spent while paused.');
    const liveIcon = el('pause').firstElementChild;
    view.showStatus(snap({ rateOpen: 6 }));
    // Not redrawn while it offers the same.
    expect(el('pause').firstElementChild).toBe(liveIcon);
    view.showStatus(snap({ userPaused: true }));
    expect(el('pause').getAttribute('aria-label')).toBe('Resume');
    expect(el('pause').querySelector('svg')?.getAttribute('width')).toBe('14');
    view.showStatus(snap({ credits: 0 }));
    expect((el('pause') as HTMLButtonElement).disabled).toBe(true);
    expect(el('status-text').textContent).toBe('Out of credits');
    expect(el('rate-hint').textContent).toBe('Watching starts again when you have credits');
  });

  it('draws the credits box in both number places', () => {
    const view = createWatchView(document);
    view.showCredits(snap());
    expect(el('c-left').textContent).toBe('40');
    expect(el('m-credits').textContent).toBe('40');
    expect(el('c-word').textContent).toBe('running low');
    expect(el('credits').classList.contains('low')).toBe(true);
    expect(el('c-meter').style.getPropertyValue('--p')).toBe('4%');
    view.showCredits(snap({ credits: 0 }));
    expect([el('credits').classList.contains('low'), el('credits').classList.contains('out')]).toEqual([false, true]);
    view.showCredits(snap({ creditsKnown: false }));
    expect(el('c-left').textContent).toBe('–');
    expect(el('credits').dataset.tip).toBe('Pellax reports your credits with the next check');
  });
});
