import { describe, expect, it } from 'vitest';
import { hostBridge } from '../../web/bridge';

describe('the host bridge', () => {
  const fn = (): undefined => undefined;
  it.each([
    ['no bridge', {}, false],
    ['a bridge that is not an object', { vudiBridge: 'yes' }, false],
    ['a bridge without emit', { vudiBridge: { invoke: fn, listen: fn } }, false],
    ['a bridge with a member that is no function', { vudiBridge: { invoke: fn, listen: fn, emit: 1 } }, false],
    ['the whole bridge', { vudiBridge: { invoke: fn, listen: fn, emit: fn } }, true],
  ])('%s', (_name, win, found) => {
    expect(hostBridge(win) !== null).toBe(found);
  });
});
