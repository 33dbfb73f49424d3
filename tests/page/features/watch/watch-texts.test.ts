import { describe, expect, it } from 'vitest';
import { ActivityError, faultOf } from '../../../../web/service/activity-error';
import type { Balance } from '../../../../web/service/account';
import { setStoreTimeZone } from '../../../../web/service/store-clock';
import { creditPackFor, hoursOfCredits } from '../../../../web/features/watch/credit-math';
import { fastRateNotice, lowCreditsNotice, slowedDownNotice } from '../../../../web/features/watch/watch-notices';
import { creditsBoxTexts, speedCardTexts, type WatchSnapshot } from '../../../../web/features/watch/watch-texts';

const balance: Balance = { allowance: 1000, used: 0, extra: 0, resetsOn: Date.UTC(2026, 10, 1, 12), freeResets: 0, freeResetsExpire: null };
const snap = (over: Partial<WatchSnapshot> = {}): WatchSnapshot => ({
  credits: 600, creditsKnown: true, balance, waitNote: null, userPaused: false, heldPaused: false, rateOpen: 5, lowCredits: 50, ...over,
});

describe('speed card', () => {
  it.each([
    { over: {}, status: 'live', text: 'Live', hint: 'Checks every minute · lasts about 10 hours', button: 'pause' },
    { over: { waitNote: 'Pellax did not answer' }, status: 'live', text: 'Waiting', hint: 'Pellax did not answer', button: 'pause' },
    { over: { userPaused: true }, status: 'paused', text: 'Paused', hint: 'Checks every minute · lasts about 10 hours', button: 'resume' },
    { over: { heldPaused: true }, status: 'paused', text: 'Paused', hint: 'Checks every minute · lasts about 10 hours', button: 'resume' },
    { over: { credits: 0, userPaused: true }, status: 'out', text: 'Out of credits', hint: 'Watching starts again when you have credits', button: 'resume' },
    { over: { credits: 0, creditsKnown: false }, status: 'live', text: 'Live', hint: 'Checks every minute', button: 'pause' },
  ])('$over: $text', ({ over, status, text, hint, button }) => {
    const t = speedCardTexts(snap(over));
    expect([t.status, t.statusText, t.hint, t.button]).toEqual([status, text, hint, button]);
    expect(t.buttonDisabled).toBe(status === 'out');
    expect(t.cost).toBe(status === 'out' ? '' : '60 credits an hour');
  });

  it.each([
    { rateOpen: 0, cost: '1 credit an hour', every: 'every hour' },
    { rateOpen: 9, cost: '3,300 credits an hour', every: 'every second' },
    { rateOpen: 7, cost: '360 credits an hour', every: 'every 10 seconds' },
  ])('rate $rateOpen costs $cost', ({ rateOpen, cost, every }) => {
    const t = speedCardTexts(snap({ rateOpen }));
    expect(t.cost).toBe(cost);
    expect(t.rateValueText).toBe(every);
    expect(t.rateFraction).toBeCloseTo(rateOpen / 9);
    expect(t.costTip.endsWith(' Each check is one credit.')).toBe(true);
  });
});

describe('credits box', () => {
  it.each([
    { over: { credits: 1234 }, number: '1,234', word: 'credits', low: false, out: false, meter: 100 },
    { over: { credits: 50 }, number: '50', word: 'running low', low: true, out: false, meter: 5 },
    { over: { credits: 0 }, number: '0', word: 'credits left', low: false, out: true, meter: 0 },
    { over: { creditsKnown: false }, number: '–', word: 'credits', low: false, out: false, meter: 0 },
  ])('$over', ({ over, number, word, low, out, meter }) => {
    const t = creditsBoxTexts(snap(over));
    expect([t.number, t.word, t.low, t.out, t.meter]).toEqual([number, word, low, out, meter]);
  });

  it('tips and the reset date in the store’s time zone', () => {
    setStoreTimeZone('Pacific/Auckland');
    expect(creditsBoxTexts(snap()).reset).toBe('Resets Nov 2');
    setStoreTimeZone('America/Los_Angeles');
    expect(creditsBoxTexts(snap()).reset).toBe('Resets Nov 1');
    setStoreTimeZone(null);
    expect(creditsBoxTexts(snap()).tip).toBe('Credits last about 10 hours at this speed');
    expect(creditsBoxTexts(snap({ credits: 0 })).tip).toBe('Out of credits: watching is paused');
    expect(creditsBoxTexts(snap({ creditsKnown: false }))).toMatchObject({ tip: 'Pellax reports your credits with the next check', reset: '' });
    expect(creditsBoxTexts(snap({ balance: { ...balance, allowance: 0 } })).meter).toBe(0);
  });
});

describe('credit arithmetic', () => {
  it.each([
    // open, hidden → pack: a week at 8 h open and 16 h hidden
    { open: 0, hidden: 0, pack: 500 },
    { open: 5, hidden: 3, pack: 5000 },
    { open: 4, hidden: 3, pack: 2000 },
    { open: 6, hidden: 3, pack: 12000 },
    { open: 9, hidden: 9, pack: 12000 },
  ])('rates $open/$hidden buy the $pack pack', ({ open, hidden, pack }) => {
    expect(creditPackFor(open, hidden)).toBe(pack);
  });

  it('hours of credits never go below zero', () => {
    expect(hoursOfCredits(-5, 60)).toBe(0);
    expect(hoursOfCredits(3300, 1)).toBe(1);
  });
});

describe('fault of a poll failure', () => {
  it.each([
    { error: new ActivityError('busy', 10, 'busy: slow down'), word: 'busy', wait: 10 },
    { error: new ActivityError(' burst ', null, 'x'), word: 'burst', wait: 0 },
    { error: { why: 'quota', wait: '30' }, word: 'quota', wait: 0 },
    { error: { why: 'burst', wait: Number.POSITIVE_INFINITY }, word: 'burst', wait: 0 },
    { error: new Error('no word'), word: 'failed', wait: 0 },
    { error: 'offline: text', word: 'failed', wait: 0 },
    { error: null, word: 'failed', wait: 0 },
    { error: { why: '' }, word: 'failed', wait: 0 },
  ])('$error.why → $word', ({ error, word, wait }) => {
    expect(faultOf(error)).toEqual({ word, wait });
  });
});

describe('notice texts', () => {
  const fast = (key: 'rateOpen' | 'rateHidden', old: number, creditsKnown = true) =>
    fastRateNotice({ key, old, credits: 6600, creditsKnown, keep: () => {}, goFast: () => {} });

  it('the fast-rate question from the open rate at a non-default step', () => {
    const n = fast('rateOpen', 6);
    expect(n.title).toBe('Check your store every second?');
    expect(n.text).toBe(
      'Each check is one credit, so checking every second costs up to 3,300 credits an hour. Your 6,600 credits would last about 2 hours. ' +
      'Once this month’s plan is used up, checks spend the extra requests you bought, and the app then slows back down by itself. ' +
      'Pellax allows 60 requests a minute per store for every app together, so while this runs, Claude, ChatGPT and other apps connected to this store may be turned away. ' +
      'Checking every 30 seconds costs 120 an hour, and every minute (recommended) costs 60.',
    );
    expect(n.hint).toBe('Esc keeps checking every 30 seconds.');
  });

  it('the fast-rate question while minimized from the default step, credits unknown', () => {
    const n = fast('rateHidden', 3, false);
    expect(n.text.startsWith('Each check is one credit, so checking every second while minimized costs up to 3,300 credits an hour. Once')).toBe(true);
    expect(n.text.endsWith('Checking every 10 minutes costs 6 an hour.')).toBe(true);
  });

  it('low credits and slowed down', () => {
    expect(lowCreditsNotice(1200, 7, () => {}, () => {}).text.startsWith(
      '1,200 credits left. Each check on your store is one credit, so checking every 10 seconds they last about 3.5 hours.',
    )).toBe(true);
    expect(slowedDownNotice().text).toBe(
      'This month’s plan is used up, so each check now spends extra requests you bought. Checking every second would use them fast, so the app now checks every minute. You can still choose every 5 seconds or slower in Settings.',
    );
  });
});
