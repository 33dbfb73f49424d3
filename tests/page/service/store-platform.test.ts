import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { adminHost, appStoreHost, pictureDomains, shopDomain, shopDomainSuffix } from '../../../web/service/store-platform';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const cmake = readFileSync(`${root}CMakeLists.txt`, 'utf8');

/** The default of a build setting `set(NAME "value" CACHE STRING ...)`, or null. */
function buildSetting(text: string, name: string): string | null {
  const m = new RegExp(`set\\(\\s*${name}\\s+"([^"]*)"\\s+CACHE\\s+STRING`).exec(text);
  return m ? (m[1] as string) : null;
}

describe('the store platform', () => {
  it('has the same admin and app-store hosts as the host\'s link opener', () => {
    expect(buildSetting(cmake, 'VUDI_STORE_ADMIN_HOST')).toBe(adminHost);
    expect(buildSetting(cmake, 'VUDI_STORE_APPS_HOST')).toBe(appStoreHost);
  });

  it('reads a setting the way the build writes it, and finds a changed one', () => {
    const changed = cmake.replace(`"${adminHost}"`, '"admin.example.com"');
    expect(buildSetting(changed, 'VUDI_STORE_ADMIN_HOST')).toBe('admin.example.com');
    expect(buildSetting(cmake, 'VUDI_NO_SUCH_SETTING')).toBeNull();
  });

  it.each([adminHost, appStoreHost, shopDomain, ...pictureDomains])('%s is a plain host name', (host) => {
    expect(host).toMatch(/^[a-z0-9-]+(\.[a-z0-9-]+)+$/);
  });

  it('cuts the shop domain with its dot', () => {
    expect(shopDomainSuffix).toBe(`.${shopDomain}`);
  });
});
