import { describe, expect, it } from 'vitest';
import { productPlaces } from '../../../../web/stage/boards/productPlaces';

describe('productPlaces', () => {
  it.each([
    [0, { board: [null, null, null], podium: null, window: [null, null], frames: [null, null, null] }],
    [1, { board: [1, null, null], podium: 1, window: [1, null], frames: [1, null, null] }],
    [2, { board: [1, 2, null], podium: 1, window: [1, 2], frames: [1, 2, null] }],
    [3, { board: [1, 2, 3], podium: 1, window: [1, 2], frames: [1, 2, 3] }],
    [4, { board: [1, 2, 3], podium: 1, window: [4, 1], frames: [3, 4, 1] }],
    [5, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [2, 3, 4] }],
    [6, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [1, 2, 3] }],
    [7, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [7, 1, 2] }],
    [8, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [7, 8, 1] }],
    [9, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [7, 8, 9] }],
    [14, { board: [1, 2, 3], podium: 1, window: [4, 5], frames: [7, 8, 9] }],
  ])('%i products', (n, places) => {
    expect(productPlaces(n)).toEqual(places);
  });
});
