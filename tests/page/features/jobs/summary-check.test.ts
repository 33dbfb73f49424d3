import { describe, expect, it } from 'vitest';
import { assistantPart, createSummaryCheck } from '../../../../web/features/jobs/summary-check';
import type { Balance } from '../../../../web/service/account';
import { DailySummaryCache } from '../../../../web/service/daily-summary-cache';
import type { DailySummary } from '../../../../web/service/daily-summary';
import { memoryStorage } from '../../../../web/settings/storage';

const now = Date.now();
const balance = (over: Partial<Balance> = {}): Balance => ({ allowance: 100, used: 0, extra: 0, resetsOn: 0, freeResets: 0, freeResetsExpire: null, known: true, ...over });

function setUp(answers: Array<Record<string, unknown> | null | Error>, over: { hidden?: boolean; balance?: Balance } = {}) {
  const cache = new DailySummaryCache({ storage: memoryStorage(), now: () => now });
  const applied: DailySummary[] = [];
  let asked = 0;
  let release: () => void = () => {};
  const gate = new Promise<void>((resolve) => (release = resolve));
  const check = createSummaryCheck({
    handle: 'shop',
    client: {
      async summary() {
        asked++;
        await gate;
        const answer = answers.shift() ?? null;
        if (answer instanceof Error) throw answer;
        return answer;
      },
      balance: () => over.balance ?? balance(),
    },
    cache,
    now: () => now,
    hidden: () => over.hidden ?? false,
    apply: (s) => applied.push(s),
  });
  return { check, cache, applied, asked: () => asked, release };
}

describe('the daily summary check', () => {
  it('fetches one at a time, keeps a good answer and hands it on', async () => {
    const s = setUp([{ date: '2026-07-09', findings: [{ kind: 'sold_out', key: 'k', visitors: 3 }] }]);
    const first = s.check.check();
    const second = s.check.check();
    expect(s.check.running).toBe(true);
    s.release();
    await Promise.all([first, second]);
    expect(s.asked()).toBe(1);
    expect(s.applied.map((x) => x.date)).toEqual(['2026-07-09']);
    expect(s.cache.get()?.date).toBe('2026-07-09');
  });

  it('asks nothing while the page is hidden', async () => {
    const s = setUp([], { hidden: true });
    s.release();
    await s.check.check();
    expect(s.asked()).toBe(0);
  });

  it.each([
    ['a refused answer', { date: 'soon' }],
    ['no answer', null],
    ['a failure', new Error('offline: no network')],
  ])('keeps what it had after %s', async (_why, answer) => {
    const s = setUp([answer]);
    s.release();
    await s.check.check();
    expect(s.applied).toEqual([]);
    expect(s.check.running).toBe(false);
    expect(s.cache.get()).toBeNull();
  });

  it('files yesterday under the summary’s date for the assistant', () => {
    const figures = { visitors: 1, carts: 2, orders: 3, revenue: 4 };
    const summary = { date: '2026-07-09', yesterday: figures, today_so_far: null, findings: [] } as unknown as DailySummary;
    expect(assistantPart(summary)).toEqual({ findings: [], yesterday: { ...figures, day: '2026-07-09' }, today: null });
  });
});
