import { describe, expect, it } from 'vitest';
import { arrangeBarLook, pickedThing } from '../../../../web/features/arrange/arrange-texts';

const pickFirst = 'Pick something in the shop first';

describe('the arrange bar', () => {
  it('with nothing picked', () => {
    expect(arrangeBarLook(null)).toEqual({
      name: 'Arrange the shop',
      note: 'Drag anything with a teal mark to move it. Press its turn button to turn it.',
      fixed: false,
      turn: { enabled: false, tip: pickFirst },
      remove: { enabled: false, tip: pickFirst },
      carry: { enabled: false, tip: pickFirst, label: 'Move upstairs' },
    });
  });

  it('an accessory that can be turned, removed and carried down', () => {
    const look = arrangeBarLook(pickedThing({ name: 'Potted plant', removable: true, turnable: true, carry: 'down' }));
    expect(look).toEqual({
      name: 'Potted plant',
      note: 'Accessory. Drag it into place, or remove it.',
      fixed: false,
      turn: { enabled: true, tip: 'Give it a quarter turn' },
      remove: { enabled: true, tip: 'Take it out of the shop' },
      carry: { enabled: true, tip: 'Carry it downstairs', label: 'Move downstairs' },
    });
  });

  it('a fixed piece on a wall that stays where it is', () => {
    const look = arrangeBarLook(pickedThing({ name: 'Shop sign', note: 'Your sign.', removable: false, turnable: false, carry: null }));
    expect(look).toMatchObject({
      note: 'Your sign.',
      fixed: true,
      turn: { enabled: false, tip: 'Things on a wall cannot be turned' },
      remove: { enabled: false, tip: 'It can be moved, but it stays in the shop' },
      carry: { enabled: false, tip: 'This one stays where it is: the sign on the roof, the assistants on the shop floor', label: 'Move upstairs' },
    });
  });

  it('carrying up reads upstairs', () => {
    expect(arrangeBarLook(pickedThing({ name: 'Stool', carry: 'up' })).carry).toEqual({ enabled: true, tip: 'Carry it upstairs', label: 'Move upstairs' });
  });

  it.each([null, undefined, 'plant', { note: 'no name' }, [1]])('%j reads as nothing picked', (value) => {
    expect(pickedThing(value)).toBeNull();
  });
});
