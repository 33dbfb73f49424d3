import { describe, expect, it } from 'vitest';
import { cardLook, settingsButtonTip, settingsDot } from '../../../web/settings/update-card-look';
import {
  UpdateSamples, barLook, timeLeftText, updateKey, updateProgress, type PageUpdateStatus,
} from '../../../web/settings/update-progress';

const downloading = (received: number, total: number | null, version = '1.2.0'): PageUpdateStatus =>
  ({ state: 'downloading', version, received, total });

describe('time left', () => {
  it.each([
    [0, 'A few seconds left'],
    [9.9, 'A few seconds left'],
    [10, 'About 10 seconds left'],
    [10.1, 'About 20 seconds left'],
    [45, 'About 50 seconds left'],
    [54.9, 'About 60 seconds left'],
    [55, 'About a minute left'],
    [89.9, 'About a minute left'],
    [90, 'About 2 minutes left'],
    [95, 'About 2 minutes left'],
    [149.9, 'About 2 minutes left'],
    [150, 'About 3 minutes left'],
    [3599, 'About 60 minutes left'],
    [3600, 'More than an hour left'],
  ])('%s s: %s', (seconds, text) => {
    expect(timeLeftText(seconds)).toBe(text);
  });
});

/** Progress after samples at the given (ms, bytes) moments, read at the last one. */
function progressAfter(steps: Array<[number, PageUpdateStatus]>) {
  const samples = new UpdateSamples();
  for (const [t, s] of steps) samples.note(s, t);
  const [t, s] = steps.at(-1) as [number, PageUpdateStatus];
  return updateProgress(s, t, samples);
}

describe('download progress', () => {
  it.each<[string, Array<[number, PageUpdateStatus]>, object]>([
    ['a first sample: share and size, no speed yet', [[0, downloading(12_300_000, 48_000_000)]],
      { share: 0.25625, percent: '25%', size: '12.3 MB of 48.0 MB', speed: '', left: '' }],
    ['all bytes in: never 100 %', [[0, downloading(48_000_000, 48_000_000)]], { share: 1, percent: '99%' }],
    ['more than announced: capped', [[0, downloading(50_000_000, 48_000_000)]], { share: 1, percent: '99%' }],
    ['under two seconds of samples: no speed', [[0, downloading(0, 10_000_000)], [1999, downloading(2_000_000, 10_000_000)]],
      { speed: '', left: '' }],
    ['two seconds at 1 MB/s', [[0, downloading(0, 10_000_000)], [2000, downloading(2_000_000, 10_000_000)]],
      { speed: '1.0 MB/s', left: 'A few seconds left' }],
    ['slow: KB/s and minutes', [[0, downloading(0, 10_000_000)], [4000, downloading(400_000, 10_000_000)]],
      { speed: '100 KB/s', left: 'About 2 minutes left' }],
    ['a trickle reads at least 1 KB/s', [[0, downloading(0, 10_000_000)], [4000, downloading(100, 10_000_000)]],
      { speed: '1 KB/s', left: 'More than an hour left' }],
    ['no bytes moved: no speed', [[0, downloading(500, 10_000_000)], [5000, downloading(500, 10_000_000)]], { speed: '', left: '' }],
    ['unknown length: size alone, speed but never time left',
      [[0, downloading(0, null)], [3000, downloading(3_000_000, null)]],
      { share: null, percent: '', size: '3.0 MB', speed: '1.0 MB/s', left: '' }],
    ['a zero length counts as unknown', [[0, downloading(1_000_000, 0)]], { share: null, percent: '', size: '1.0 MB' }],
    ['going backwards starts the samples over', [[0, downloading(0, 10_000_000)], [3000, downloading(3_000_000, 10_000_000)], [4000, downloading(1_000, 10_000_000)]],
      { speed: '', left: '' }],
    ['a new version starts the samples over', [[0, downloading(0, 10_000_000, '1.0.0')], [3000, downloading(3_000_000, 10_000_000, '1.0.1')]],
      { speed: '' }],
    ['old samples drop after six seconds, the speed follows the recent rate',
      [[0, downloading(0, 100_000_000)], [1000, downloading(0, 100_000_000)], [7000, downloading(1_000_000, 100_000_000)], [9000, downloading(5_000_000, 100_000_000)]],
      { speed: '2.0 MB/s' }],
  ])('%s', (_name, steps, expected) => {
    expect(progressAfter(steps)).toMatchObject(expected);
  });

  it('only a download has progress, and other states forget the samples', () => {
    const samples = new UpdateSamples();
    samples.note(downloading(5, 10), 0);
    samples.note({ state: 'ready', version: '1.2.0' }, 1);
    expect([samples.version, samples.list]).toEqual([null, []]);
    expect(updateProgress({ state: 'ready', version: '1.2.0' }, 0, samples)).toBeNull();
  });

  it.each([
    ['no progress, not installing', null, false, { hidden: true, unknown: false, fill: '', value: null }],
    ['installing', null, true, { hidden: false, unknown: true, fill: '', value: null }],
    ['unknown length', { share: null }, false, { hidden: false, unknown: true, fill: '', value: null }],
    ['a known share', { share: 0.4257 }, false, { hidden: false, unknown: false, fill: '42.6%', value: 42 }],
  ])('the bar: %s', (_name, progress, installing, look) => {
    expect(barLook(progress as never, installing)).toEqual(look);
  });
});

describe('the card by state', () => {
  const none = new Set<string>();
  it.each<[PageUpdateStatus, object | null]>([
    [{ state: 'off' }, null],
    [{ state: 'idle' }, null],
    [{ state: 'checking' }, null],
    [{ state: 'current' }, null],
    [{ state: 'failed' }, null],
    [{ state: 'available', version: '2.0' }, { title: 'Update available', sub: 'Version 2.0', action: 'Download', icon: 'download', actionHidden: false, size: '' }],
    [{ state: 'download-failed', version: '2.0' }, { title: 'Update didn’t download', action: 'Try again', icon: 'download' }],
    [{ state: 'ready', version: '2.0' }, { title: 'Update ready', action: 'Restart to update', icon: 'refresh', size: 'Your shop and settings stay as they are.', left: '' }],
    [{ state: 'installing', version: '2.0' }, { title: 'Installing the update', action: 'Installing…', actionHidden: true, actionDisabled: true, closeHidden: true, size: 'Pellax Vudi opens again by itself.', bar: { hidden: false, unknown: true, fill: '', value: null } }],
    [{ state: 'install-failed', version: '2.0' }, { title: 'Update didn’t install', action: 'Try again', icon: 'refresh', closeHidden: false }],
  ])('%j', (status, look) => {
    const made = cardLook(status, updateProgress(status, 0, new UpdateSamples()), none);
    if (look === null) expect(made).toBeNull();
    else expect(made).toMatchObject(look);
  });

  it('a download: no action, its progress, and a word on the time until it is known', () => {
    const s = downloading(1_000_000, 4_000_000);
    const look = cardLook(s, updateProgress(s, 0, new UpdateSamples()), none);
    expect(look).toMatchObject({ title: 'Updating Pellax Vudi', actionHidden: true, percent: '25%', size: '1.0 MB of 4.0 MB', left: 'Working out the time left…' });
    const unknown = downloading(1_000_000, null);
    expect(cardLook(unknown, updateProgress(unknown, 0, new UpdateSamples()), none)).toMatchObject({ percent: '', left: '' });
  });

  it('a put-away version shows no card', () => {
    expect(cardLook({ state: 'ready', version: '2.0' }, null, new Set(['2.0']))).toBeNull();
    expect(cardLook({ state: 'ready', version: '2.1' }, null, new Set(['2.0']))).not.toBeNull();
  });
});

describe('the settings button’s dot', () => {
  it.each<[string, PageUpdateStatus, string[], string, boolean, string]>([
    ['a put-away download not yet seen', downloading(1, 2), ['1.2.0'], '', true, 'Settings: an update is downloading'],
    ['seen in the Updates tab', downloading(1, 2), ['1.2.0'], '1.2.0 downloading', false, 'Settings'],
    ['moved on to ready after being seen', { state: 'ready', version: '1.2.0' }, ['1.2.0'], '1.2.0 downloading', true, 'Settings: an update is ready'],
    ['a card still showing', { state: 'ready', version: '1.2.0' }, [], '', false, 'Settings'],
    ['put away, now failing to download', { state: 'download-failed', version: '1.2.0' }, ['1.2.0'], '', true, 'Settings: see Updates'],
    ['no version', { state: 'failed' }, ['1.2.0'], '', false, 'Settings'],
  ])('%s', (_name, status, putAway, seen, dot, tip) => {
    const shown = settingsDot(status, new Set(putAway), seen);
    expect([shown, settingsButtonTip(status, shown)]).toEqual([dot, tip]);
  });

  it.each<[PageUpdateStatus, string]>([
    [{ state: 'idle' }, ''],
    [{ state: 'ready', version: '3.1' }, '3.1 ready'],
    [{ state: 'install-failed', version: '3.1' }, '3.1 install-failed'],
  ])('the key of %j is “%s”', (status, key) => {
    expect(updateKey(status)).toBe(key);
  });
});
