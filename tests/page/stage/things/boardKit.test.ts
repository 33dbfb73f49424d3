import { describe, expect, it } from 'vitest';
import { boardNumber, ellipsis, fitText, hourRange, monthShort } from '../../../../web/stage/things/boardKit';

// Every character is 10 units wide at size 20, scaled with the font size.
const fakeContext = () => {
  const c = {
    font: '',
    measureText: (text: string) => ({ width: text.length * (Number(/(\d+)px/.exec(c.font)?.[1] ?? 20) / 2) }),
  };
  return c as unknown as CanvasRenderingContext2D;
};

describe('hour ranges', () => {
  it.each([[0, '12–1 am'], [2, '2–3 am'], [11, '11 am–12 pm'], [12, '12–1 pm'], [14, '2–3 pm'], [23, '11 pm–12 am']])('%s gives %s', (h, text) => {
    expect(hourRange(h)).toBe(text);
  });
});

describe('fitting texts', () => {
  it.each([
    ['fits at once', 'abc', 100, 20, 20],
    ['shrinks until it fits', 'abcdefghij', 60, 20, 12],
    ['stops at 9', 'abcdefghijklmnopqrstuvwxyz', 10, 20, 9],
  ])('%s', (_name, text, width, size, used) => {
    const c = fakeContext();
    expect(fitText(c, text, width, size)).toBe(used);
    expect(c.font).toBe(`700 ${used}px 'Plus Jakarta Sans', system-ui, sans-serif`);
  });

  it('uses the weight it is given', () => {
    const c = fakeContext();
    fitText(c, 'a', 100, 14, 800);
    expect(c.font).toBe("800 14px 'Plus Jakarta Sans', system-ui, sans-serif");
  });

  it.each([
    ['short', 100, 'short'],
    ['a long text', 60, 'a lon…'],
    ['ab  cd', 40, 'ab…'],
    ['abc', 5, '…'],
  ])('shortens %s to %s', (text, width, out) => {
    const c = fakeContext();
    c.font = '700 20px x';
    expect(ellipsis(c, text, width)).toBe(out);
  });
});

describe('numbers and months', () => {
  it.each([[1234, '1,234'], [99999, '99,999'], [0, '0'], [Number.NaN, '0']])('%s reads %s', (n, text) => {
    expect(boardNumber(n)).toBe(text);
  });
  it('shortens months to three letters', () => {
    expect([0, 11, 12].map(monthShort)).toEqual(['Jan', 'Dec', 'Jan']);
  });
});
