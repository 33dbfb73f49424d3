import { describe, expect, it } from 'vitest';
import type { UpdatePrefs, UpdateStatus } from '../../../web/host/values';
import type { CardLook } from '../../../web/settings/update-card-look';
import { UpdateController, type UpdateHost, type UpdatePanelLink } from '../../../web/settings/update-controller';
import type { PageUpdateStatus } from '../../../web/settings/update-progress';
import type { Notice } from '../../../web/ui/notice';

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A controller on a scripted host, a fake clock with timers, a panel, notices and a recording view. */
function rig(opts: { reduced?: boolean } = {}) {
  let now = 0;
  const timers: Array<{ at: number; fn: () => void; live: boolean }> = [];
  const frames: Array<() => void> = [];
  const calls: string[] = [];
  const answers: { [K in keyof UpdateHost]?: () => Promise<unknown> } = {};
  const host: UpdateHost = {
    status: () => { calls.push('status'); return (answers.status?.() ?? Promise.resolve({ state: 'idle' })) as Promise<UpdateStatus>; },
    prefs: () => { calls.push('prefs'); return (answers.prefs?.() ?? Promise.resolve({ autoCheck: true, autoDownload: false })) as Promise<UpdatePrefs>; },
    setPrefs: (p) => { calls.push(`setPrefs ${JSON.stringify(p)}`); return answers.setPrefs?.() ?? Promise.resolve(p); },
    check: () => { calls.push('check'); return (answers.check?.() ?? Promise.resolve({ state: 'current' })) as Promise<UpdateStatus>; },
    download: () => { calls.push('download'); return (answers.download?.() ?? Promise.resolve({ state: 'idle' })) as Promise<UpdateStatus>; },
    restart: () => { calls.push('restart'); return answers.restart?.() ?? new Promise(() => {}); },
  };
  const panel = {
    isOpen: false,
    showing: null as string | null,
    marks: [] as boolean[],
    refreshes: [] as string[],
    refresh() { this.refreshes.push('all'); },
    refreshUpdate() { this.refreshes.push('update'); },
    markUpdates(flag: boolean) { this.marks.push(flag); },
  };
  const notices = { isOpen: false, shown: [] as Notice[], show(n: Notice) { this.shown.push(n); } };
  const view = {
    card: null as CardLook | null,
    note: null as string | null,
    leaving: false,
    dot: false,
    tip: 'Settings',
    drawCard(look: CardLook | null) { this.card = look; this.note = null; },
    drawNote(title: string) { this.note = title; },
    setLeaving(on: boolean) { this.leaving = on; },
    setDot(dot: boolean, tip: string) { this.dot = dot; this.tip = tip; },
  };
  let withPanel = true;
  const c = new UpdateController({
    host,
    now: () => now,
    afterTwoFrames: (fn) => frames.push(fn),
    after: (ms, fn) => { const t = { at: now + ms, fn, live: true }; timers.push(t); return t; },
    cancel: (t) => void ((t as { live: boolean }).live = false),
    reducedMotion: () => opts.reduced ?? false,
    panel: () => (withPanel ? (panel as unknown as UpdatePanelLink) : null),
    notices: () => notices,
    view,
  });
  const advance = (ms: number) => {
    const until = now + ms;
    for (;;) {
      const due = timers.filter((t) => t.live && t.at <= until).sort((a, b) => a.at - b.at)[0];
      if (!due) break;
      due.live = false;
      now = due.at;
      due.fn();
    }
    now = until;
  };
  const runFrames = () => { for (const f of frames.splice(0)) f(); };
  return { c, calls, answers, panel, notices, view, advance, runFrames, noPanel: () => void (withPanel = false) };
}

const ready: PageUpdateStatus = { state: 'ready', version: '2.0' };
const downloading = (received: number): PageUpdateStatus => ({ state: 'downloading', version: '2.0', received, total: 1000 });

describe('taking in statuses', () => {
  it('asks the host at start and keeps the preferences', async () => {
    const r = rig();
    r.answers.status = async () => ({ state: 'available', version: '2.0' });
    r.c.start();
    await flush();
    expect(r.calls).toEqual(['status', 'prefs']);
    expect(r.c.state).toEqual({ state: 'available', version: '2.0' });
    expect(r.c.prefs).toEqual({ autoCheck: true, autoDownload: false });
    expect(r.view.card?.title).toBe('Update available');
  });

  it('a download moving on refreshes only the Updates section of an open dialog', () => {
    const r = rig();
    r.panel.isOpen = true;
    r.c.applyUpdateStatus(downloading(1));
    r.c.applyUpdateStatus(downloading(2));
    r.c.applyUpdateStatus({ state: 'downloading', version: '2.1', received: 3, total: 10 });
    r.c.applyUpdateStatus(ready);
    expect(r.panel.refreshes).toEqual(['all', 'update', 'all', 'all']);
  });

  it.each([
    ['check', (c: UpdateController) => c.checkUpdate()],
    ['download', (c: UpdateController) => c.downloadUpdate()],
  ] as const)('a rejected %s shows failed, whatever its text', async (name, act) => {
    const r = rig();
    r.answers[name] = () => Promise.reject(new Error('offline: no network'));
    act(r.c);
    await flush();
    expect(r.c.state).toEqual({ state: 'failed' });
  });

  it.each([null, 'ready', {}, { state: 7 }])('a status answer without a state word (%j) leaves the card as it was', async (answer) => {
    const r = rig();
    r.answers.status = async () => answer;
    r.c.start();
    await flush();
    expect(r.c.state).toEqual({ state: 'off' });
    r.c.applyUpdateStatus(ready);
    r.c.applyUpdateStatus(answer as unknown as PageUpdateStatus);
    expect(r.c.state).toEqual(ready);
  });

  it('a check takes the host’s answer', async () => {
    const r = rig();
    r.c.checkUpdate();
    await flush();
    expect(r.c.state).toEqual({ state: 'current' });
  });
});

describe('restarting into the update', () => {
  it('shows installing first, asks the host two frames later, and a rejection shows install-failed', async () => {
    const r = rig();
    r.c.applyUpdateStatus(ready);
    r.c.putAwayUpdateCard();
    r.answers.restart = () => Promise.reject(new Error('failed: could not replace'));
    r.c.restartToUpdate();
    expect(r.c.state).toEqual({ state: 'installing', version: '2.0' });
    expect(r.c.putAway.has('2.0')).toBe(false);
    expect(r.calls).not.toContain('restart');
    r.runFrames();
    expect(r.calls).toContain('restart');
    await flush();
    expect(r.c.state).toEqual({ state: 'install-failed', version: '2.0' });
    // and again from there
    r.c.cardAction();
    expect(r.c.state.state).toBe('installing');
  });

  it.each<PageUpdateStatus>([{ state: 'available', version: '2.0' }, { state: 'idle' }, downloading(5)])('nothing happens in %j', (status) => {
    const r = rig();
    r.c.applyUpdateStatus(status);
    r.c.restartToUpdate();
    r.runFrames();
    expect(r.c.state).toEqual(status);
    expect(r.calls).not.toContain('restart');
  });

  it('the card’s button downloads when available', () => {
    const r = rig();
    r.c.applyUpdateStatus({ state: 'download-failed', version: '2.0' });
    r.c.cardAction();
    expect(r.calls).toEqual(['download']);
  });
});

describe('preferences', () => {
  it('a saved change shows at once and stays', async () => {
    const r = rig();
    r.c.prefs = { autoCheck: true, autoDownload: true };
    r.c.setUpdatePrefs({ autoCheck: false, autoDownload: true });
    expect(r.c.prefs).toEqual({ autoCheck: false, autoDownload: true });
    await flush();
    expect(r.c.prefs).toEqual({ autoCheck: false, autoDownload: true });
    expect(r.calls).toEqual(['setPrefs {"autoCheck":false,"autoDownload":true}']);
  });

  it('a rejected save puts the old preferences back and redraws', async () => {
    const r = rig();
    r.c.prefs = { autoCheck: true, autoDownload: true };
    r.answers.setPrefs = () => Promise.reject(new Error('failed: disk full'));
    r.c.setUpdatePrefs({ autoCheck: true, autoDownload: false });
    expect(r.c.prefs?.autoDownload).toBe(false);
    await flush();
    expect(r.c.prefs).toEqual({ autoCheck: true, autoDownload: true });
    expect(r.panel.refreshes).toEqual(['all', 'all']);
  });
});

describe('putting the card away', () => {
  it('a note for four seconds, a 300 ms fade, then the card is gone and the dot shows until seen', () => {
    const r = rig();
    r.c.applyUpdateStatus(downloading(100));
    r.c.putAwayUpdateCard();
    expect(r.view.note).toBe('Still downloading in the background');
    expect(r.view.dot).toBe(true);
    expect(r.view.tip).toBe('Settings: an update is downloading');
    r.c.applyUpdateStatus(downloading(200));
    expect(r.view.note).toBe('Still downloading in the background');
    r.advance(3999);
    expect(r.view.leaving).toBe(false);
    r.advance(1);
    expect(r.view.leaving).toBe(true);
    r.advance(300);
    expect([r.view.leaving, r.view.note, r.view.card]).toEqual([false, null, null]);
    // the Updates tab is shown: seen
    r.c.sawUpdates();
    expect([r.view.dot, r.view.tip, r.panel.marks.at(-1)]).toEqual([false, 'Settings', false]);
    // news: it is ready now
    r.c.applyUpdateStatus(ready);
    expect([r.view.dot, r.view.tip, r.panel.marks.at(-1)]).toEqual([true, 'Settings: an update is ready', true]);
  });

  it.each<[PageUpdateStatus, string]>([
    [ready, 'The update is waiting for you'],
    [{ state: 'available', version: '2.0' }, 'Update put away'],
  ])('the note for %j reads “%s”', (status, title) => {
    const r = rig();
    r.c.applyUpdateStatus(status);
    r.c.putAwayUpdateCard();
    expect(r.view.note).toBe(title);
  });

  it('with reduced motion the card is hidden at once', () => {
    const r = rig({ reduced: true });
    r.c.applyUpdateStatus(ready);
    r.c.putAwayUpdateCard();
    expect([r.view.note, r.view.card]).toEqual([null, null]);
  });

  it('without a version there is nothing to put away', () => {
    const r = rig();
    r.c.applyUpdateStatus({ state: 'failed' });
    r.c.putAwayUpdateCard();
    expect([r.view.note, r.c.putAway.size]).toEqual([null, 0]);
  });

  it('while the Updates tab shows, news is seen as it comes', () => {
    const r = rig();
    r.c.applyUpdateStatus(downloading(1));
    r.c.putAwayUpdateCard();
    r.panel.isOpen = true;
    r.panel.showing = 'updates';
    r.c.applyUpdateStatus(ready);
    expect(r.view.dot).toBe(false);
  });

  it('restarting from a put-away version brings the card back installing', () => {
    const r = rig();
    r.c.applyUpdateStatus(ready);
    r.c.putAwayUpdateCard();
    r.advance(4300);
    expect(r.view.card).toBeNull();
    r.c.restartToUpdate();
    expect(r.view.card?.title).toBe('Installing the update');
  });
});

describe('the notices', () => {
  it('ready: offered once per version, with the restart and the hint for this host', () => {
    const r = rig();
    r.c.applyUpdateStatus(ready);
    r.c.applyUpdateStatus(ready);
    expect(r.notices.shown).toHaveLength(1);
    const n = r.notices.shown[0] as Notice;
    expect([n.kind, n.icon, n.title, n.text, n.hint]).toEqual([
      'info', 'spark', 'A new version is ready',
      'Pellax Vudi 2.0 has been downloaded. Restart to install it. Your shop and settings stay as they are.',
      'Later: it installs by itself when you quit Pellax Vudi',
    ]);
    expect(n.actions.map((a) => [a.label, Boolean(a.main)])).toEqual([['Restart now', true], ['Later', false]]);
    n.actions[0]?.run();
    expect(r.c.state.state).toBe('installing');
  });

  it('a ready status while the dialog is open shows no notice, now or later', () => {
    const r = rig();
    r.panel.isOpen = true;
    r.c.applyUpdateStatus(ready);
    r.panel.isOpen = false;
    r.advance(60_000);
    r.c.applyUpdateStatus(ready);
    expect(r.notices.shown).toEqual([]);
  });

  it('waits 30 seconds while another notice is open', () => {
    const r = rig();
    r.notices.isOpen = true;
    r.c.applyUpdateStatus(ready);
    r.advance(29_999);
    expect(r.notices.shown).toHaveLength(0);
    r.notices.isOpen = false;
    r.advance(1);
    expect(r.notices.shown).toHaveLength(1);
  });

  it('available: its texts, and a retry only while still available', () => {
    const r = rig();
    r.c.applyUpdateStatus({ state: 'available', version: '2.0' });
    const n = r.notices.shown[0] as Notice;
    expect([n.title, n.text, n.hint]).toEqual([
      'A new version is available',
      'Pellax Vudi 2.0 is available. Download it now? Your shop and settings stay as they are.',
      'Later: Settings → Updates has it whenever you want it',
    ]);
    n.actions[0]?.run();
    expect(r.calls).toEqual(['download']);

    const late = rig();
    late.notices.isOpen = true;
    late.c.applyUpdateStatus({ state: 'available', version: '2.0' });
    late.c.applyUpdateStatus(downloading(1));
    late.notices.isOpen = false;
    late.advance(30_000);
    expect(late.notices.shown).toEqual([]);
  });
});
