// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { JobsDrawer, type JobStamps, type StampKind } from '../../../../web/features/jobs/jobs-drawer';
import { Assistant } from '../../../../web/service/assistant';
import { findingOf, type Finding } from '../../../../web/service/finding-texts';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { memoryStorage } from '../../../../web/settings/storage';
import { event, visitor } from '../../ui/fixtures';

const t0 = Date.UTC(2026, 6, 10, 10);

/** A ledger that pays each kind once per key, as the economy does. */
function ledger() {
  const earned: Array<[StampKind, string, string]> = [];
  const stamps: JobStamps = {
    wasPaid: (kind, key) => earned.some(([k, id]) => k === kind && id === key),
    earn(kind, key, detail) {
      if (stamps.wasPaid(kind, key)) return 0;
      earned.push([kind, key, detail]);
      return kind === 'job_done' ? 3 : 10;
    },
  };
  return { stamps, earned };
}

function setUp(options: { on?: boolean; stamps?: JobStamps | null } = {}) {
  document.body.innerHTML = '<button id="open-jobs"><span id="jobs-badge" hidden></span></button><aside id="jobs" inert></aside>';
  const state = { on: options.on ?? true };
  const calls: Array<string | null> = [];
  const pages: string[] = [];
  const copied: string[] = [];
  const life = new AbortController();
  const assistant = new Assistant('shop', () => drawer.render(), () => 2, { storage: memoryStorage(), now: () => t0 });
  const drawer: JobsDrawer = new JobsDrawer({
    sheet: document.getElementById('jobs') as HTMLElement,
    button: document.getElementById('open-jobs'),
    badge: document.getElementById('jobs-badge'),
    assistant,
    assistantOn: () => state.on,
    stamps: () => (options.stamps === undefined ? null : options.stamps),
    call: (name) => calls.push(name),
    beforeOpen: () => {},
    layout: () => {},
    openPage: (page) => pages.push(page),
    openSettings: () => {},
    refreshSettings: () => {},
    copy: async (text) => void copied.push(text),
    timeText: () => '10:00',
    after: (ms, fn) => void setTimeout(fn, ms),
    signal: life.signal,
  });
  const hit = (kind: string, subject: Record<string, string>, shoppers: number) => {
    for (let i = 0; i < shoppers; i++) assistant.note(event(visitor(`${kind}${i}`), kind, subject, t0));
  };
  const click = (selector: string) => (document.querySelector(selector) as HTMLElement).click();
  return { assistant, drawer, state, calls, pages, copied, hit, click, sheet: document.getElementById('jobs') as HTMLElement };
}

beforeEach(() => setStoreTimeZone('UTC'));
afterEach(() => setStoreTimeZone(null));

describe('the jobs drawer', () => {
  it('lists findings as jobs, with the badge and the calling assistant', () => {
    const { drawer, hit, calls } = setUp();
    drawer.render();
    expect(document.getElementById('jobs-badge')?.hidden).toBe(true);
    expect(document.querySelector('.jobs-empty')?.textContent).toBe('No jobs right now. Nothing is getting in your shoppers’ way.');
    hit('sold_out', { product: 'Hat' }, 3);
    hit('no_results', { query: 'wellies' }, 2);
    expect(document.getElementById('jobs-badge')?.textContent).toBe('2');
    expect(document.getElementById('open-jobs')?.classList.contains('has-jobs')).toBe(true);
    expect([...document.querySelectorAll('.job-row b')].map((b) => b.textContent)).toEqual([
      '3 shoppers wanted “Hat”, and it is sold out', '2 shoppers searched “wellies” and found nothing',
    ]);
    expect([...document.querySelectorAll('.job-row img')].map((i) => i.getAttribute('src'))).toEqual(['/icons/sold_out.png', '/icons/no_results.png']);
    expect(calls.at(-1)).toBe('sold_out');
  });

  it('shows a finding’s guide and its fix page', () => {
    const { drawer, hit, click, pages, sheet } = setUp();
    hit('not_found', { path: '/old' }, 2);
    drawer.setOpen(true);
    expect(sheet.classList.contains('open')).toBe(true);
    expect(sheet.inert).toBe(false);
    click('.job-row');
    expect(drawer.shownFinding).toBe('not_found:/old');
    expect(document.querySelectorAll('.job-steps li')).toHaveLength(4);
    expect(document.querySelector('.job-seen')?.textContent).toBe('Seen today at 10:00 · 2 shoppers');
    const open = document.querySelector('[data-act="open-page"]') as HTMLElement;
    expect(open.textContent).toBe('Open Shopify');
    open.click();
    expect(pages).toEqual(['url-redirects']);
    click('[data-act="back"]');
    expect(drawer.shownFinding).toBeNull();
    expect(document.querySelector('.jobs-list')).not.toBeNull();
  });

  it('pays a job’s stamps once, through done, not done yet and done again', () => {
    const { stamps, earned } = ledger();
    const { drawer, hit, click } = setUp({ stamps });
    hit('sold_out', { product: 'Hat' }, 2);
    drawer.openFinding('sold_out:Hat');
    expect(drawer.jobReward('sold_out:Hat')).toBe(3);
    expect(document.querySelector('[data-act="done"]')?.textContent).toContain('+3');
    click('[data-act="done"]');
    expect(document.querySelector('.job-marked')?.textContent).toBe('Marked done');
    click('[data-act="undo"]');
    expect(document.querySelector('.job-note')?.textContent).toBe('You have already earned this job’s stamps.');
    click('[data-act="done"]');
    expect(earned).toEqual([['job_done', 'sold_out:Hat', '2 shoppers wanted “Hat”, and it is sold out']]);
    expect(drawer.jobReward('sold_out:Hat')).toBe(0);
  });

  it('offers no stamps without a ledger', () => {
    const { drawer, hit } = setUp();
    hit('sold_out', { product: 'Hat' }, 2);
    drawer.openFinding(null);
    expect(drawer.jobReward('sold_out:Hat')).toBe(0);
    expect(document.querySelector('[data-act="done"]')?.textContent).toBe('Mark as done');
  });

  it('clears finished jobs and puts a job away with Not now', () => {
    const { drawer, hit, click, assistant } = setUp();
    hit('sold_out', { product: 'Hat' }, 2);
    hit('rage_click', {}, 2);
    assistant.fixed('sold_out:Hat');
    drawer.setOpen(true);
    expect(document.querySelector('.jobs-done')?.textContent).toBe('1 of 2 done');
    click('[data-act="clear"]');
    expect(document.querySelectorAll('.job-row')).toHaveLength(1);
    click('.job-row');
    click('[data-act="not-now"]');
    expect(drawer.shownFinding).toBeNull();
    expect(document.querySelector('.jobs-empty')).not.toBeNull();
  });

  it('switching the assistant off empties the drawer, clears the badge and stops the calling', () => {
    const { drawer, hit, state, calls } = setUp();
    hit('sold_out', { product: 'Hat' }, 2);
    state.on = false;
    drawer.render();
    expect(document.querySelector('.jobs-empty')?.textContent).toBe('The assistant is switched off.');
    expect(document.getElementById('jobs-badge')?.hidden).toBe(true);
    expect(calls.at(-1)).toBeNull();
  });

  it('shows ten open jobs as 9+', () => {
    const { hit } = setUp();
    for (let i = 0; i < 10; i++) hit('no_results', { query: `q${i}` }, 2);
    expect(document.getElementById('jobs-badge')?.textContent).toBe('9+');
  });

  it('builds a picture only for the four finding kinds', () => {
    document.body.innerHTML = '<aside id="jobs"></aside>';
    const hostile = { ...findingOf('x', 'sold_out', 'Hat', 2), icon: '"><img src=x onerror=alert(1)>' } as unknown as Finding;
    const drawer = new JobsDrawer({
      sheet: document.getElementById('jobs') as HTMLElement, button: null, badge: null,
      assistant: {
        findings: () => [hostile], jobs: () => [{ finding: hostile, done: false }], today: () => ({ visitors: 0, carts: 0, orders: 0 }),
        fixed: () => {}, unfix: () => {}, dismiss: () => {}, clearDone: () => {},
      },
      assistantOn: () => true, stamps: () => null, call: () => {}, beforeOpen: () => {}, layout: () => {}, openPage: () => {},
      openSettings: () => {}, refreshSettings: () => {}, copy: async () => {}, timeText: () => '', after: () => {}, signal: new AbortController().signal,
    });
    drawer.render();
    expect(document.querySelectorAll('.job-row')).toHaveLength(1);
    expect(document.querySelectorAll('img')).toHaveLength(0);
    drawer.openFinding('x');
    expect(document.querySelector('.job-title')).not.toBeNull();
    expect(document.querySelectorAll('img')).toHaveLength(0);
  });

  it('copies the guide’s value and says so for a moment', async () => {
    vi.useFakeTimers();
    try {
      const { drawer, hit, click, copied } = setUp();
      hit('no_results', { query: 'Wellies' }, 2);
      drawer.openFinding('no_results:wellies');
      click('[data-act="copy"]');
      await vi.advanceTimersByTimeAsync(0);
      expect(copied).toEqual(['wellies']);
      expect(document.querySelector('[data-act="copy"]')?.textContent).toBe('Copied');
      await vi.advanceTimersByTimeAsync(1600);
      expect(document.querySelector('[data-act="copy"]')?.textContent).toBe('Copy');
    } finally {
      vi.useRealTimers();
    }
  });
});
