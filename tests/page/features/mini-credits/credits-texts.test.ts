import { describe, expect, it } from 'vitest';
import { creditsTexts } from '../../../../web/features/mini-credits/credits-texts';

describe('the small view’s credits', () => {
  it.each([
    [null, '\u2013', 'Pellax reports your credits with the next check'],
    [1, '1', '1 Pellax credit left'],
    [0, '0', '0 Pellax credits left'],
    [1234, '1,234', '1,234 Pellax credits left'],
  ])('%s credits', (credits, number, tip) => {
    expect(creditsTexts(credits)).toEqual({ number, tip });
  });
});
