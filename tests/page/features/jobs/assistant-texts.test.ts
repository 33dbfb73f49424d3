import { describe, expect, it } from 'vitest';
import type { DailyReport, FollowUp } from '../../../../web/service/assistant';
import { findingOf } from '../../../../web/service/finding-texts';
import {
  badgeText, dailyReportNotice, dailyReportText, fixFollowUpNotice, followUpText, seenText, writeAccessNotice,
} from '../../../../web/features/jobs/assistant-texts';
import { takeWriteAccessTurn, writeToldKey } from '../../../../web/features/jobs/write-access-told';
import { memoryStorage } from '../../../../web/settings/storage';

describe('the badge', () => {
  it.each([
    [0, null],
    [1, '1'],
    [9, '9'],
    [10, '9+'],
    [42, '9+'],
  ])('%i open jobs read %s', (n, text) => expect(badgeText(n)).toBe(text));
});

describe('when a finding was seen', () => {
  const time = (at: number) => `${String(Math.floor(at / 60)).padStart(2, '0')}:${String(at % 60).padStart(2, '0')}`;
  it.each([
    [0, 0, 1, 'Seen today · 1 shopper'],
    [600, 600, 2, 'Seen today at 10:00 · 2 shoppers'],
    [600, 725, 3, 'Seen today between 10:00 and 12:05 · 3 shoppers'],
  ])('first %i, last %i', (first, last, count, words) => {
    expect(seenText({ first, last, count }, time)).toBe(words);
  });
});

describe('the morning report', () => {
  const report = (over: Partial<DailyReport>): DailyReport => ({
    day: '2026-07-10', visitors: 1, carts: 0, orders: 0, revenue: 0, top: null, watched: true, ...over,
  });

  it.each([
    ['one order says its worth', report({ visitors: 12, carts: 3, orders: 1, revenue: 40 }), 'Friday, Jul 10: 12 visitors, 3 added to cart, 1 order worth $40. Nothing got in your shoppers’ way.'],
    ['no orders, no worth', report({}), 'Friday, Jul 10: 1 visitor, 0 added to cart, 0 orders. Nothing got in your shoppers’ way.'],
    ['a day known only from the service', report({ visitors: 1200, watched: false }), 'Friday, Jul 10: 1,200 visitors, 0 added to cart, 0 orders.'],
    ['a top finding', report({ top: findingOf('sold_out:Hat', 'sold_out', 'Hat', 3) }), 'Friday, Jul 10: 1 visitor, 0 added to cart, 0 orders. One thing got in the way: 3 shoppers wanted “hat”, and it is sold out.'],
  ])('%s', (_why, r, text) => {
    expect(dailyReportText(r)).toBe(text);
  });

  it('offers the fix only with a top finding', () => {
    const opened: string[] = [];
    const withTop = dailyReportNotice(report({ top: findingOf('sold_out:Hat', 'sold_out', 'Hat', 3) }), (id) => opened.push(id));
    expect(withTop.actions.map((a) => a.label)).toEqual(['See how to fix it', 'Open my shop']);
    withTop.actions[0]?.run();
    expect(opened).toEqual(['sold_out:Hat']);
    expect(dailyReportNotice(report({}), () => {}).actions.map((a) => [a.label, a.main])).toEqual([['Open my shop', true]]);
  });
});

describe('the follow-up of a fix', () => {
  const followUp = (before: number, since: number): FollowUp => ({
    finding: findingOf('no_results:wellies', 'no_results', 'wellies', since), before, since, fixedOn: '2026-07-03',
  });

  it.each([
    [5, 0, 10, 'That fix worked', 'On Jul 3 you went to fix this: shoppers searched “wellies” and found nothing. Before, 5 shoppers hit it. Since then, none have. You earned 10 stamps for a fix that worked.', ['Good']],
    [5, 3, 0, 'That fix is helping', 'On Jul 3 you went to fix this: shoppers searched “wellies” and found nothing. Before, 5 shoppers hit it. Since then, 3 have.', ['Good']],
    [5, 5, 0, 'That fix has not helped yet', 'On Jul 3 you went to fix this: shoppers searched “wellies” and found nothing. Before, 5 shoppers hit it. Since then, 5 have. It may be worth another look in Pellax.', ['Open Pellax', 'Not now']],
    [1, 1, 0, 'That fix has not helped yet', 'On Jul 3 you went to fix this: shoppers searched “wellies” and found nothing. Before, 1 shopper hit it. Since then, 1 has. It may be worth another look in Pellax.', ['Open Pellax', 'Not now']],
  ])('before %i, since %i', (before, since, earned, title, text, actions) => {
    const notice = fixFollowUpNotice(followUp(before, since), earned, () => {});
    expect(notice.title).toBe(title);
    expect(notice.text).toBe(text);
    expect(notice.actions.map((a) => a.label)).toEqual(actions);
  });

  it('sends a broken link to the store platform’s admin', () => {
    const f: FollowUp = { finding: findingOf('not_found:/old', 'not_found', '/old', 4), before: 2, since: 4, fixedOn: '2026-07-03' };
    expect(followUpText(f, 0)).toBe('On Jul 3 you went to fix this: shoppers landed on a broken link: /old. Before, 2 shoppers hit it. Since then, 4 have. It may be worth another look in your Shopify admin.');
    const pages: string[] = [];
    const notice = fixFollowUpNotice(f, 0, (page) => pages.push(page));
    expect(notice.actions[0]?.label).toBe('Open Shopify');
    notice.actions[0]?.run();
    expect(pages).toEqual(['url-redirects']);
  });
});

describe('the write-access warning', () => {
  it('comes once per store day, under one key', () => {
    const storage = memoryStorage();
    expect(takeWriteAccessTurn(storage, '2026-07-10')).toBe(true);
    expect(takeWriteAccessTurn(storage, '2026-07-10')).toBe(false);
    expect(takeWriteAccessTurn(storage, '2026-07-11')).toBe(true);
    expect([...storage.map.keys()]).toEqual([writeToldKey]);
  });

  it('names the stores', () => {
    expect(writeAccessNotice(['North', 'South'], () => {}).text.startsWith('North, South gave this app “Read and write” access in Pellax.')).toBe(true);
  });
});
