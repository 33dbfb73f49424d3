import { describe, expect, it } from 'vitest';
import { addUpstairs, freshLayout, grow, shrink } from '../../../../web/stage/layout';
import { maxDepth } from '../../../../web/stage/layout/layoutTables';
import { freeFloorPoint } from '../../../../web/stage/paths/spots';
import { landingPoint, workEntry } from '../../../../web/stage/interaction/buildingWork';

describe('building work entries', () => {
  it('a fresh 14 × 11 shop', () => {
    const layout = freshLayout();
    expect(workEntry(layout, 'tiles-wide')).toEqual({
      id: 'tiles-wide', name: 'Floor tiles: wider shop', group: 'Building', price: 44, owned: false, building: true,
      note: '11 tiles, 4 credits each. Makes the shop 15 × 11.',
    });
    expect(workEntry(layout, 'tiles-deep')).toMatchObject({ price: 56, note: '14 tiles, 4 credits each. Makes the shop 14 × 12.' });
    expect(workEntry(layout, 'tiles-deep').removal).toBeUndefined();
    expect(workEntry(layout, 'upstairs')).toMatchObject({ price: 150, note: 'A second storey with stairs, for your accessories.' });
  });

  it('a strip laid and taken out again is free to lay, and offers its removal while laid', () => {
    const layout = freshLayout();
    grow(layout, 'deep');
    expect(workEntry(layout, 'tiles-deep').removal).toEqual({
      label: 'Remove a strip', ask: 'Take out 14 tiles?', note: 'The shop becomes 14 × 11. Anything on them moves to clear floor. Laying them again is free.',
    });
    shrink(layout, 'deep');
    expect(workEntry(layout, 'tiles-deep')).toMatchObject({ price: 0, note: '14 tiles, already paid for. Makes the shop 14 × 12 again.' });
  });

  it('at the largest depth', () => {
    const layout = freshLayout();
    while (layout.shopDepth < maxDepth) grow(layout, 'deep');
    expect(workEntry(layout, 'tiles-deep')).toMatchObject({ price: 0, done: 'Largest size', note: `The shop is 14 × ${maxDepth} tiles.` });
  });

  it('the upper floor built, and paid before', () => {
    const layout = freshLayout();
    addUpstairs(layout);
    expect(workEntry(layout, 'upstairs')).toMatchObject({ done: 'Built', note: 'Carry accessories up and down while arranging.', removal: { label: 'Remove', ask: 'Take out the upper floor?' } });
    layout.upstairs = false;
    expect(workEntry(layout, 'upstairs')).toMatchObject({ price: 0, note: 'Already paid for. Builds the second storey and its stairs again.' });
  });
});

describe('landing', () => {
  const layout = freshLayout();
  it.each([
    ['a free point stays', [5.5, 6.5]],
    ['beyond the floor comes inside', [30, 6.5]],
    ['on a blocked tile finds a free point round it', [7.5, 4.5]],
    ['on the counter finds a free point', [12.2, 2.2]],
  ] as const)('%s', (_name, [x, z]) => {
    const [lx, lz] = landingPoint(layout, x, z);
    expect(freeFloorPoint(layout, lx, lz)).toBe(true);
    expect(lx).toBeLessThanOrEqual(layout.shopWidth - 0.6);
    if (freeFloorPoint(layout, x, z)) expect([lx, lz]).toEqual([x, z]);
  });
});
