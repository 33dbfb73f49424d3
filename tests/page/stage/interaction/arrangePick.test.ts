import { describe, expect, it } from 'vitest';
import { describeLoose, type LooseFacts } from '../../../../web/stage/interaction/arrangePick';

const thing = (over: Partial<LooseFacts>): LooseFacts => ({ name: 'Thing', kind: 'floor', removable: true, floor: 0, options: {}, ...over });

describe('what the arrange bar says of a loose thing', () => {
  it.each([
    ['a kerb thing', thing({ kind: 'street', options: { kerb: true } }), false,
      { note: 'Parks at the kerb, and drives off with each order. Slide it along the street to move its spot.', removable: true, turnable: false, carry: null }],
    ['a street thing', thing({ kind: 'street' }), true,
      { note: 'Part of your street. It can be moved anywhere on your paving, turned or removed.', turnable: true, carry: null }],
    ['a floor thing made for outdoors', thing({ options: { outdoor: true } }), false,
      { note: 'Part of your street. It can be moved anywhere on your paving, turned or removed.', turnable: true, carry: null }],
    ['a floor thing on the ground floor of a shop with an upper floor', thing({}), true, { note: '', turnable: true, carry: 'up' }],
    ['a floor thing upstairs', thing({ floor: 1 }), true, { note: '', carry: 'down' }],
    ['a wall thing', thing({ kind: 'back' }), true, { note: '', turnable: false, carry: 'up' }],
    ['a floor thing without an upper floor', thing({}), false, { carry: null }],
    ['the store sign', thing({ name: 'Store sign', kind: 'back', removable: false }), true,
      { name: 'Store sign', note: 'Shows your store. It can be moved along the wall, not removed.', removable: false, turnable: false, carry: null }],
  ] as const)('%s', (_name, facts, upstairs, expected) => {
    expect(describeLoose(facts, upstairs)).toMatchObject(expected);
  });
});
