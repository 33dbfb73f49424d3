import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../../web/settings/storage';
import { QualityGovernor, clampQuality, qualityKey, qualityLook, savedQuality } from '../../../../web/stage/view/renderQuality';

const shown = { hidden: false, street: false, focused: true };

/** Feeds frames of one gap for a span of time; answers every level change with its time. */
function feed(g: QualityGovernor, gap: number, ms: number, scene = shown, from = 0): Array<[number, number]> {
  const changes: Array<[number, number]> = [];
  for (let t = from + gap; t <= from + ms; t += gap) {
    const level = g.frame(gap, scene);
    if (level !== null) changes.push([t, level]);
  }
  return changes;
}

describe('automatic quality', () => {
  it('slow frames for more than 6 s step one level cheaper, then 8 s pass without changes', () => {
    const g = new QualityGovernor();
    // 6.1 s to the first step, 8 s settled, 6.1 s again.
    expect(feed(g, 100, 30_000)).toEqual([[6100, 1], [20_200, 2]]);
    expect(g.settled).toBe(0);
  });

  it.each([
    ['a stall of 300 ms counts as a good frame', 300],
    ['a quick frame of 20 ms counts as good', 20],
  ])('%s', (_name, gap) => {
    const g = new QualityGovernor();
    feed(g, gap, 30_000);
    expect(g.quality).toBe(0);
    expect(g.slow).toBe(0);
  });

  it('frames far apart that took long to draw themselves count as slow', () => {
    const g = new QualityGovernor();
    const changes: number[] = [];
    for (let i = 0; i < 12; i++) {
      const level = g.frame(3000, shown, 500);
      if (level !== null) changes.push(i);
    }
    // Three frames of 3 s make 9 s of slow frames; then 8 s settle (three frames) and again.
    expect(changes).toEqual([2, 8]);
    const stall = new QualityGovernor();
    for (let i = 0; i < 30; i++) stall.frame(3000, shown, 10);
    expect(stall.quality).toBe(0);
  });

  it('good frames pay back slow time at half speed', () => {
    const g = new QualityGovernor();
    feed(g, 100, 5_000);
    expect(g.slow).toBe(5_000);
    feed(g, 20, 2_000);
    expect(g.slow).toBe(4_000);
    expect(g.steady).toBe(2_000);
  });

  it('a minute of good frames steps one level fuller, and never past 0', () => {
    const g = new QualityGovernor();
    g.quality = 2;
    const changes = feed(g, 20, 140_000);
    expect(changes).toEqual([[60_020, 1], [128_040, 0]]);
    expect(feed(g, 20, 200_000)).toEqual([]);
  });

  it('never goes cheaper than 4', () => {
    const g = new QualityGovernor();
    g.quality = 4;
    expect(feed(g, 100, 60_000)).toEqual([]);
  });

  it.each([
    ['held', { ...shown }, true],
    ['hidden', { ...shown, hidden: true }, false],
    ['on the street', { ...shown, street: true }, false],
    ['without focus', { ...shown, focused: false }, false],
  ])('changes nothing while %s', (_name, scene, hold) => {
    const g = new QualityGovernor();
    g.hold = hold;
    expect(feed(g, 100, 30_000, scene)).toEqual([]);
    expect(g.slow).toBe(0);
  });

  it('a rebuild holds changes off for 15 s', () => {
    const g = new QualityGovernor();
    g.rebuilt();
    expect(feed(g, 100, 15_000)).toEqual([]);
    expect(feed(g, 100, 6_200, shown, 15_000)).toEqual([[21_100, 1]]);
  });
});

describe('levels', () => {
  it.each([
    [7, 4], [-1, 0], [2.4, 2], [2.6, 3], [Number.NaN, 0],
  ])('%s clamps to %s', (level, want) => {
    expect(clampQuality(level)).toBe(want);
  });

  it.each([
    [0, true, true, 2],
    [1, false, true, 2],
    [2, false, false, 2],
    [3, false, false, 1.5],
    [4, false, false, 1.25],
  ])('level %s: figure shadows %s, shadow maps %s, pixel ratio %s on a dense screen', (level, figures, maps, ratio) => {
    expect(qualityLook(level, 3)).toEqual({ figureShadows: figures, shadowMaps: maps, pixelRatio: ratio });
  });

  it('never raises the pixel ratio above the screen’s', () => {
    expect(qualityLook(0, 1).pixelRatio).toBe(1);
  });
});

describe('the saved level', () => {
  const now = 1_800_000_000_000;
  const day = 86_400_000;
  it.each([
    ['a level saved yesterday', { q: 3, at: now - day }, 3],
    ['level 0', { q: 0, at: now - day }, null],
    ['a level saved 7 days ago', { q: 2, at: now - 7 * day }, null],
    ['a level saved just under 7 days ago', { q: 2, at: now - 7 * day + 1 }, 2],
    ['a date in the future', { q: 2, at: now + day }, null],
    ['a fraction', { q: 2.5, at: now - day }, null],
    ['a level beyond 4', { q: 9, at: now - day }, null],
    ['a text level', { q: '3', at: now - day }, null],
    ['no date', { q: 3 }, null],
  ])('%s', (_name, record, want) => {
    const storage = memoryStorage();
    storage.setItem(qualityKey, JSON.stringify(record));
    expect(savedQuality(storage, now)).toBe(want);
  });

  it('ignores what cannot be read', () => {
    const storage = memoryStorage();
    storage.setItem(qualityKey, '{nope');
    expect(savedQuality(storage, now)).toBeNull();
    expect(savedQuality(null, now)).toBeNull();
    expect(savedQuality({ getItem() { throw new Error('refused'); }, setItem() {} }, now)).toBeNull();
  });
});
