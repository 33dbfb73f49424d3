import { describe, expect, it } from 'vitest';
import { bootStoreGone } from '../../../../web/features/store-gone/account-reload';

describe('the reload rule for a store that left the account', () => {
  it.each([
    ['a', ['a', 'b'], false],
    ['a', ['b'], true],
    ['a', [], true],
    [null, [], false],
    [null, ['new-store'], false],
  ] as const)('booted on %s with %j: %s', (boot, handles, reload) => {
    expect(bootStoreGone(boot, handles)).toBe(reload);
  });
});
