// A number rises into place when it changes, never on its first value and never when the
// system asks for reduced motion.
import { describe, expect, it, vi } from 'vitest';
import { riseIn, statWriter, type StatElement } from '../../../../web/features/stats/set-stat';

const element = (text = '\u2013') => {
  const el = { textContent: text as string | null, animate: vi.fn() };
  return el satisfies StatElement;
};

describe('setStat', () => {
  it('writes the first value plainly and animates each later change', () => {
    const setStat = statWriter(() => false);
    const el = element();
    setStat(el, '3');
    expect(el.textContent).toBe('3');
    expect(el.animate).not.toHaveBeenCalled();
    setStat(el, '4');
    expect(el.textContent).toBe('4');
    expect(el.animate).toHaveBeenCalledTimes(1);
    expect(el.animate).toHaveBeenCalledWith(riseIn.keyframes, riseIn.options);
    expect(riseIn.options).toMatchObject({ duration: 260, easing: 'cubic-bezier(.2,.8,.2,1)' });
  });

  it('does nothing when the text is already shown', () => {
    const setStat = statWriter(() => false);
    const el = element();
    setStat(el, '3');
    setStat(el, '3');
    expect(el.animate).not.toHaveBeenCalled();
  });

  it('first writes are counted per element', () => {
    const setStat = statWriter(() => false);
    const a = element();
    const b = element();
    setStat(a, '1');
    setStat(b, '1');
    setStat(b, '2');
    expect(a.animate).not.toHaveBeenCalled();
    expect(b.animate).toHaveBeenCalledTimes(1);
  });

  it('never animates under reduced motion', () => {
    const setStat = statWriter(() => true);
    const el = element();
    for (const text of ['1', '2', '3']) setStat(el, text);
    expect(el.textContent).toBe('3');
    expect(el.animate).not.toHaveBeenCalled();
  });

  it('a missing element is left alone', () => {
    expect(() => statWriter(() => false)(null, '1')).not.toThrow();
  });
});
