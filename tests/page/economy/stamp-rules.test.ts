import { describe, expect, it } from 'vitest';
import { isStampKind, paidKey, stampKindOrder, stampRules } from '../../../web/economy/stamp-rules';

describe('stampRules', () => {
  it('lists every kind exactly once in the panel order', () => {
    expect([...stampKindOrder].sort()).toEqual(Object.keys(stampRules).sort());
    expect(new Set(stampKindOrder).size).toBe(stampKindOrder.length);
  });

  it.each([
    ['first_store', 10], ['job_done', 3], ['fix_worked', 10], ['first_order', 1],
    ['record_day', 10], ['three_days', 5], ['trophy', 5], ['season_piece', 1],
  ] as const)('%s pays %i', (kind, stamps) => {
    expect(stampRules[kind].stamps).toBe(stamps);
  });

  it.each([
    ['trophy', true], ['three_days', true], ['toString', false], ['__proto__', false], ['', false], [3, false], [null, false],
  ])('isStampKind(%j) is %s', (value, known) => {
    expect(isStampKind(value)).toBe(known);
  });

  it('joins kind and key with a colon', () => {
    expect(paidKey('first_order', '2026-11-27')).toBe('first_order:2026-11-27');
  });
});
