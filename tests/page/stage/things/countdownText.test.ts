import { describe, expect, it } from 'vitest';
import { countdownText, signLines } from '../../../../web/stage/seasons/countdownText';
import { snowmanCard } from '../../../../web/stage/seasons/holidayPieces';

describe('the snowman sign', () => {
  // 2026: Black Friday 27 November, Cyber Monday 30 November.
  // 2024: Black Friday 29 November, Cyber Monday 2 December.
  it.each([
    [null, '11-27', 'Happy holidays'],
    ['', '11-27', 'Happy holidays'],
    ['not a day', '11-27', 'Happy holidays'],
    ['2026-11-20', '11-27', 'Black Friday in 7 days'],
    ['2026-11-25', '11-27', 'Black Friday in 2 days'],
    ['2026-11-26', '11-27', 'Black Friday tomorrow'],
    ['2026-11-27', '11-27', 'Black Friday'],
    ['2026-11-28', '11-27', 'Cyber Monday in 2 days'],
    ['2026-11-29', '11-27', 'Cyber Monday in 1 day'],
    ['2026-11-30', '11-27', 'Cyber Monday'],
    ['2026-12-01', '11-27', '24 days to Christmas'],
    ['2026-12-23', '11-27', '2 days to Christmas'],
    ['2026-12-24', '11-27', 'Christmas Eve'],
    ['2026-12-25', '11-27', 'Merry Christmas'],
    ['2026-12-26', '11-27', 'Boxing Day'],
    ['2026-12-27', '11-27', 'Happy new year'],
    ['2026-12-31', '11-27', 'Happy new year'],
    // Cyber Monday in December.
    ['2024-11-29', '11-29', 'Black Friday'],
    ['2024-11-30', '11-29', 'Cyber Monday in 2 days'],
    ['2024-12-01', '11-29', 'Cyber Monday in 1 day'],
    ['2024-12-02', '11-29', 'Cyber Monday'],
    ['2024-12-03', '11-29', '22 days to Christmas'],
    // 2025: Black Friday 28 November, Cyber Monday 1 December.
    ['2025-11-30', '11-28', 'Cyber Monday in 1 day'],
    ['2025-12-01', '11-28', 'Cyber Monday'],
    ['2025-12-02', '11-28', '23 days to Christmas'],
  ])('on %s with Black Friday on %s reads %s', (day, friday, text) => {
    expect(countdownText(day, friday)).toBe(text);
  });

  it.each([
    ['Black Friday', ['Black Friday']],
    ['Christmas Eve', ['Christmas Eve']],
    ['Black Friday in 7 days', ['Black Friday', 'in 7 days']],
    ['24 days to Christmas', ['24 days to', 'Christmas']],
    ['Cyber Monday in 1 day', ['Cyber Monday', 'in 1 day']],
    ['Happy new year', ['Happy new year']],
    ['Averyveryverylongword', ['Averyveryverylongword']],
  ])('%s is set as %j', (text, lines) => {
    expect(signLines(text)).toEqual(lines);
  });

  it('the card gives the sign’s text as today’s row', () => {
    expect(snowmanCard('Boxing Day').rows).toEqual([['Today', 'Boxing Day']]);
  });
});
