import { describe, expect, it } from 'vitest';
import type { Balance } from '../../../web/service/account';
import {
  checkCostFact, creditMeter, creditTag, hoursAt, planFacts, rateCost, rateWords, storeTypeNote, tickLabel, typeAccessibleName,
  typeTag, updateRow, type TypeStanding,
} from '../../../web/settings/settings-figures';
import { checkRates } from '../../../web/settings/settings';
import type { PageUpdateStatus } from '../../../web/settings/update-progress';

describe('rate cards', () => {
  it.each([
    [0, 'Every hour', '1 credit an hour'],
    [1, 'Every half hour', '2 credits an hour'],
    [2, 'Every 20 minutes', '3 credits an hour'],
    [3, 'Every 10 minutes', '6 credits an hour'],
    [5, 'Every minute', '60 credits an hour'],
    [6, 'Every 30 seconds', '120 credits an hour'],
    [8, 'Every 5 seconds', '720 credits an hour'],
    [9, 'Every second', '3,300 credits an hour'],
  ])('rate %i reads “%s”, %s', (index, words, cost) => {
    expect([rateWords(index), rateCost(index)]).toEqual([words, cost]);
  });

  it('ticks', () => {
    expect(checkRates.map(tickLabel)).toEqual(['60m', '30m', '20m', '10m', '5m', '1m', '30s', '10s', '5s', '1s']);
  });

  it('credits last by the hour at a rate', () => {
    expect([hoursAt(120, 5), hoursAt(3300, 9), hoursAt(-5, 5)]).toEqual([2, 1, 0]);
  });

  it('the fact on what a check costs names the two usual rates', () => {
    expect(checkCostFact()).toBe(
      'Each check brings back everything since the last one, however busy your store was, so only the speed changes the cost: ' +
      'checking every minute is 60 credits an hour, every 10 minutes is 6. Nothing is spent while watching is paused.');
  });
});

describe('credit tags and the meter', () => {
  it.each<[number | null, number, string]>([
    [null, 50, 'Not reported yet'],
    [0, 50, 'Out of credits'],
    [-3, 50, 'Out of credits'],
    [50, 50, 'Running low'],
    [1, 50, 'Running low'],
    [51, 50, 'Healthy'],
    [10, 0, 'Healthy'],
  ])('%s credits with a warning at %s: %s', (credits, low, tag) => {
    expect(creditTag(credits, low)).toBe(tag);
  });

  it.each<[number | null, number, number, object | null]>([
    [500, 1000, 50, { fill: 0.5, mark: 0.05 }],
    [1500, 1000, 50, { fill: 1, mark: 0.05 }],
    [500, 0, 50, null],
    [null, 1000, 50, null],
  ])('meter of %s of %s', (credits, allowance, low, meter) => {
    expect(creditMeter(credits, allowance, low)).toEqual(meter);
  });
});

describe('the month’s plan', () => {
  const date = (at: number) => `day ${at}`;
  const balance = (b: Partial<Balance>): Balance =>
    ({ allowance: 1000, used: 250, extra: 0, resetsOn: 0, freeResets: 0, freeResetsExpire: null, ...b });

  it.each<[string, Balance | null, object]>([
    ['unknown', null, {
      plan: 'Pellax reports it with the next check.', extra: 'Pellax reports it with the next check.',
      freeResets: 'If your store has any left, they are in your store’s Pellax settings. A reset refills this month’s plan straight away.', freeButton: 'See in Pellax',
    }],
    ['marked not known', balance({ known: false }), { plan: 'Pellax reports it with the next check.' }],
    ['used, with a reset date', balance({ resetsOn: 7 }), { plan: '250 of 1,000 requests used. Resets on day 7' }],
    ['used beyond the allowance is capped', balance({ used: 1400 }), { plan: '1,000 of 1,000 requests used' }],
    ['extra requests', balance({ extra: 2000 }), { extra: '2,000 left. Used only after this month\'s plan runs out.' }],
    ['no extra', balance({}), { extra: 'None yet. Bought on top of your plan and used only after it runs out.' }],
    ['free resets with an expiry', balance({ freeResets: 2, freeResetsExpire: 9 }), {
      freeResets: '2 available, until day 9. A reset refills this month\'s plan straight away.', freeButton: 'Use one in Pellax',
    }],
    ['free resets without expiry', balance({ freeResets: 1 }), { freeResets: '1 available. A reset refills this month\'s plan straight away.' }],
    ['none left', balance({ freeResets: 0 }), { freeResets: 'None left. Your plan refills by itself on the reset date.', freeButton: null }],
  ])('%s', (_name, b, expected) => {
    expect(planFacts(b, date)).toMatchObject(expected);
  });
});

describe('store types', () => {
  it.each<[TypeStanding, string, string]>([
    ['own', 'Your store’s own', 'Fashion: Your store’s own'],
    ['free', 'Free', 'Fashion: Free'],
    ['bought', 'Owned', 'Fashion: Owned'],
    ['choice', 'Free choice', 'Fashion: Free choice'],
    ['locked', '150 credits', 'Fashion: 150 credits'],
  ])('%s', (standing, tag, name) => {
    expect([typeTag(standing), typeAccessibleName('Fashion', standing)]).toEqual([tag, name]);
  });

  it('the note depends on a free choice being open', () => {
    expect(storeTypeNote(true)).toBe('Your store came in as General, so one other type is yours free. That choice is made once.');
    expect(storeTypeNote(false)).toBe('Your store’s own type and General are free. Any other is 150 credits, paid once and kept for ever.');
  });
});

describe('the Updates row in every state', () => {
  const prefsOn = { autoCheck: true, autoDownload: true };
  it.each<[PageUpdateStatus, string | null, boolean, boolean, string, string | null]>([
    [{ state: 'off' }, null, false, false, 'This copy doesn’t update itself. Copies installed from the Pellax Vudi download page do.', null],
    [{ state: 'idle' }, 'Check for updates', false, false, '', 'check'],
    [{ state: 'checking' }, 'Checking…', false, true, 'Looking for a new version…', null],
    [{ state: 'current' }, 'Check for updates', false, false, 'You’re on the latest version.', 'check'],
    [{ state: 'failed' }, 'Check for updates', false, false, 'Couldn’t check right now. Try again later.', 'check'],
    [{ state: 'available', version: '1.4' }, 'Download update', true, false, 'Version 1.4 is available.', 'download'],
    [{ state: 'downloading', version: '1.4', received: 1, total: 2 }, 'Downloading…', false, true, 'Downloading version 1.4. You can keep watching your shop.', null],
    [{ state: 'ready', version: '1.4' }, 'Restart to update', true, false, 'Version 1.4 is downloaded. Restart to install it.', 'restart'],
    [{ state: 'installing', version: '1.4' }, 'Installing…', false, true, 'Installing version 1.4. Pellax Vudi opens again by itself.', null],
    [{ state: 'install-failed', version: '1.4' }, 'Try again', true, false, 'Version 1.4 couldn’t be installed.', 'restart'],
    [{ state: 'download-failed', version: '1.4' }, 'Try again', false, false, 'Version 1.4 couldn’t be downloaded.', 'download'],
  ])('%j', (status, button, primary, disabled, line, runs) => {
    expect(updateRow(status, prefsOn)).toMatchObject({ button, primary, disabled, line, runs });
  });

  it.each<[string, PageUpdateStatus, object | null, object]>([
    ['off: switches disabled', { state: 'off' }, { autoCheck: false, autoDownload: true }, { switchesDisabled: true, downloadRowHidden: false }],
    ['preferences not known: disabled', { state: 'idle' }, null, { switchesDisabled: true, downloadRowHidden: false, line: '' }],
    ['checks off: the download row hides and idle says so', { state: 'idle' }, { autoCheck: false, autoDownload: true },
      { switchesDisabled: false, downloadRowHidden: true, line: 'Automatic checks are off.' }],
    ['checks on', { state: 'current' }, { autoCheck: true, autoDownload: false }, { switchesDisabled: false, downloadRowHidden: false }],
  ])('%s', (_name, status, prefs, expected) => {
    expect(updateRow(status, prefs as never)).toMatchObject(expected);
  });
});
