import { describe, expect, it } from 'vitest';
import { floorLook } from '../../../../web/features/floor-switch/floor-look';

describe('the floor switch', () => {
  it.each([
    [false, 0, { shown: false, name: 'Shop floor', checked: 0 }],
    [true, 0, { shown: true, name: 'Shop floor', checked: 0 }],
    [true, 1, { shown: true, name: 'Upstairs', checked: 1 }],
  ])('upstairs %s, level %i', (hasUpstairs, level, look) => {
    expect(floorLook(hasUpstairs, level)).toEqual(look);
  });
});
