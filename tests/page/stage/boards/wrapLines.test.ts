import { describe, expect, it } from 'vitest';
import { wrapLines } from '../../../../web/stage/boards/wrapLines';

// one unit per character keeps the cases readable
const measure = (t: string) => [...t].length;

describe('wrapLines', () => {
  it.each([
    ['summer sale on now', 10, 3, false, ['summer', 'sale on', 'now']],
    ['summer sale on now', 20, 3, false, ['summer sale on now']],
    ['one two three four five six', 9, 2, false, ['one two', 'three…']],
    ['/collections/summer-linen/products', 14, 3, true, ['/collections/', 'summer-linen/', 'products']],
    ['/collections/summer-linen/products', 14, 3, false, ['/collections/…']],
    ['/a/b/c/d/e/f/g/h/i/j', 4, 2, true, ['/a/', 'b/c…']],
    ['supercalifragilistic', 8, 3, false, ['superca…']],
    ['ab', 1, 1, false, ['ab…']],
    ['', 10, 3, false, []],
    ['  padded  words  ', 8, 3, false, ['padded', 'words']],
  ])('%j in %i wide, %i lines, marks %s', (text, width, most, marks, lines) => {
    const out = wrapLines(measure, text, width, most, marks);
    expect(out).toEqual(lines);
  });

  it('keeps every line within the width unless only two characters are left', () => {
    const out = wrapLines(measure, 'the quick brown fox jumps over the lazy dog again and again', 7, 4);
    expect(out).toHaveLength(4);
    for (const line of out) expect(measure(line)).toBeLessThanOrEqual(7);
    expect(out[3]!.endsWith('…')).toBe(true);
  });
});
