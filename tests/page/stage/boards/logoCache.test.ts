import { describe, expect, it } from 'vitest';
import { LogoCache, logoCacheLimit, visibleBox } from '../../../../web/stage/boards/logoCache';

const settled = () => new Promise((r) => setTimeout(r, 0));

describe('visibleBox', () => {
  const grid = (rows: string[]) => (x: number, y: number) => (rows[y]![x] === '#' ? 255 : rows[y]![x] === '.' ? 12 : 0);
  it.each([
    [['....', '.##.', '....'], { x: 1, y: 1, w: 2, h: 1 }],
    [['#...', '....', '...#'], { x: 0, y: 0, w: 4, h: 3 }],
    [['....', '....'], null],
  ])('finds the box of pixels above alpha 12 (%#)', (rows, box) => {
    expect(visibleBox(grid(rows), rows[0]!.length, rows.length)).toEqual(box);
  });
});

describe('logo cache', () => {
  it('loads each address once and answers at once when cached', async () => {
    const loads: string[] = [];
    const cache = new LogoCache((url) => { loads.push(url); return Promise.resolve(`logo:${url}`); });
    const got: string[] = [];
    cache.with('a', (l) => got.push(l));
    cache.with('a', (l) => got.push(l));
    await settled();
    expect(got).toEqual(['logo:a', 'logo:a']);
    cache.with('a', (l) => got.push(l));
    expect(got).toHaveLength(3);
    expect(loads).toEqual(['a']);
  });

  it('never holds more than its limit', async () => {
    const loads: string[] = [];
    const cache = new LogoCache((url) => { loads.push(url); return Promise.resolve(url); });
    for (let i = 0; i < logoCacheLimit * 2 + 3; i++) {
      cache.with(`logo-${i}`, () => {});
      await settled();
      expect(cache.size).toBeLessThanOrEqual(logoCacheLimit);
    }
    expect(logoCacheLimit).toBe(16);
    // the first logo was dropped when the cache started again, so it loads anew
    cache.with('logo-0', () => {});
    expect(loads.filter((u) => u === 'logo-0')).toHaveLength(2);
  });

  it('never calls back for a logo that fails, and may try it again', async () => {
    let fail = true;
    const cache = new LogoCache((url) => (fail ? Promise.reject(new Error('no')) : Promise.resolve(url)));
    let called = 0;
    cache.with('x', () => called++);
    await settled();
    expect(called).toBe(0);
    fail = false;
    cache.with('x', () => called++);
    await settled();
    expect(called).toBe(1);
  });
});
