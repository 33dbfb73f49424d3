// The small view reloads only when the other window switched the active store.
import { describe, expect, it } from 'vitest';
import { activeHandleIn, mustReload } from '../../../../web/features/mini-reload/reload-rule';

const record = (active: unknown, ...handles: string[]) => JSON.stringify({ stores: handles.map((handle) => ({ handle, name: handle })), active });

describe('the reload rule', () => {
  it.each([
    ['the same store, its record changed', 'vantor.pellax.v1', record('north', 'north', 'south'), 'north', false],
    ['another active store', 'vantor.pellax.v1', record('south', 'north', 'south'), 'north', true],
    ['another store in the demo record', 'vantor.stores.v1', record('south', 'north', 'south'), 'north', true],
    ['no active store: the first one counts', 'vantor.pellax.v1', record(null, 'north', 'south'), 'north', false],
    ['an active handle not among the stores: the first one counts', 'vantor.pellax.v1', record('gone', 'south'), 'north', true],
    ['no store left', 'vantor.pellax.v1', record(null), 'north', true],
    ['the record removed', 'vantor.pellax.v1', null, 'north', true],
    ['bad JSON reads as no store', 'vantor.pellax.v1', '{"stores": [', 'north', true],
    ['bad JSON on a page without a store', 'vantor.pellax.v1', 'not json', null, false],
    ['a first store on a page without one', 'vantor.stores.v1', record('north', 'north'), null, true],
    ['another key', 'kelvane.settings.v1', record('south', 'south'), 'north', false],
    ['storage cleared (no key)', null, null, 'north', false],
  ])('%s', (_name, key, text, current, reload) => {
    expect(mustReload(key, text, current)).toBe(reload);
  });

  it('reads the handle of the active store, not of any member', () => {
    expect(activeHandleIn(JSON.stringify({ stores: [{ handle: 'a' }, { name: 'no handle' }, { handle: 'b' }], active: 'b' }))).toBe('b');
    expect(activeHandleIn(JSON.stringify({ stores: 'none', active: 'b' }))).toBeNull();
  });
});
