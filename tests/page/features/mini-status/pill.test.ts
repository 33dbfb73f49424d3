import { describe, expect, it } from 'vitest';
import { pillLook } from '../../../../web/features/mini-status/pill';

describe('the small view’s status pill', () => {
  it.each([
    [true, 'live', 'live', 'Live', 'Your store is being watched right now'],
    [true, 'out', 'out', 'Out of credits', 'Watching has stopped: no credits left'],
    [true, 'paused', 'paused', 'Paused', 'Watching is paused in the main window'],
    [true, 'sleeping', 'paused', 'Paused', 'Watching is paused in the main window'],
    [true, null, 'paused', 'Paused', 'Watching is paused in the main window'],
    [true, { state: 'live' }, 'paused', 'Paused', 'Watching is paused in the main window'],
    [false, 'live', 'none', 'Not connected', 'Connect a store to start watching'],
    [false, 'out', 'none', 'Not connected', 'Connect a store to start watching'],
  ])('with a store %s, payload %j', (hasStore, payload, state, text, tip) => {
    expect(pillLook(hasStore, payload)).toEqual({ state, text, tip });
  });
});
