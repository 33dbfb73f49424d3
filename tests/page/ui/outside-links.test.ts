import { afterEach, describe, expect, it, vi } from 'vitest';
import { creditPacks } from '../../../web/features/watch/credit-math';
import {
  installUrl,
  openBuyCredits,
  openLink,
  openStoreSite,
  serviceAdminBase,
  servicePageUrl,
  serviceSettingsUrl,
  setAdminStore,
  setLinkOpener,
  storeSiteUrl,
} from '../../../web/ui/outside-links';
import { storeMark } from '../../../web/ui/store-mark';

afterEach(() => {
  setAdminStore(null, null);
  setLinkOpener({ host: null, win: null });
});

const admin = 'https://admin.shopify.com';

describe('the service’s pages in the admin', () => {
  it('without a store every page is the admin itself', () => {
    setAdminStore(null, () => `${admin}/store/x/apps/pellax`);
    expect(serviceAdminBase()).toBeNull();
    expect(serviceSettingsUrl()).toBe(`${admin}/`);
    expect(serviceSettingsUrl(500)).toBe(`${admin}/`);
    expect(servicePageUrl('journey')).toBe(`${admin}/`);
    expect(servicePageUrl('url-redirects')).toBe(`${admin}/`);
  });

  it('takes the service’s own base for the store when it lies in the admin under /store/', () => {
    setAdminStore('fern', (h) => `${admin}/store/${h}/apps/pellax-2`);
    expect(serviceSettingsUrl()).toBe(`${admin}/store/fern/apps/pellax-2/app/settings/mcp`);
    expect(serviceSettingsUrl(2000)).toBe(`${admin}/store/fern/apps/pellax-2/app/settings/mcp?buy=2000`);
    expect(servicePageUrl()).toBe(`${admin}/store/fern/apps/pellax-2/app`);
    expect(servicePageUrl('synonyms')).toBe(`${admin}/store/fern/apps/pellax-2/app/tools/search/synonyms`);
    expect(servicePageUrl('back-in-stock')).toBe(`${admin}/store/fern/apps/pellax-2/app/tools/merchandising/back-in-stock`);
    expect(servicePageUrl('journey')).toBe(`${admin}/store/fern/apps/pellax-2/app/analytics/journey-sessions`);
    expect(servicePageUrl('url-redirects')).toBe(`${admin}/store/fern/content/menus`);
  });

  it.each([
    ['nothing', null],
    ['another host', 'https://evil.example/store/fern/apps/pellax'],
    ['the admin outside /store/', `${admin}/apps/pellax`],
    ['plain http', 'http://admin.shopify.com/store/fern/apps/pellax'],
  ])('a base that is %s gives way to the handle’s own', (_what, given) => {
    setAdminStore('fern', () => given);
    expect(serviceAdminBase()).toBe(`${admin}/store/fern/apps/pellax`);
  });

  it('keeps the provider when only the handle changes, and encodes the handle', () => {
    setAdminStore('a', (h) => `${admin}/store/${h}/apps/own`);
    setAdminStore('b');
    expect(serviceAdminBase()).toBe(`${admin}/store/b/apps/own`);
    setAdminStore('a b', null);
    expect(serviceAdminBase()).toBe(`${admin}/store/a%20b/apps/pellax`);
  });

  it('offers four credit packs', () => {
    expect(creditPacks).toEqual([500, 2000, 5000, 12000]);
  });
});

describe('the app-store listing', () => {
  it.each(['welcome', 'not-installed'] as const)('from %s', (content) => {
    const url = new URL(installUrl(content));
    expect(url.origin + url.pathname).toBe('https://apps.shopify.com/pellax');
    expect(Object.fromEntries(url.searchParams)).toEqual({
      utm_source: 'kelvane', utm_medium: 'desktop-app', utm_campaign: 'install-pellax', utm_content: content,
    });
  });
});

describe('a store’s own site', () => {
  it.each([
    ['fern.myshopify.com', 'https://fern.myshopify.com/'],
    ['  Shop.Example.COM ', 'https://shop.example.com/'],
    ['my-shop.co.uk', 'https://my-shop.co.uk/'],
    ['localhost', null],
    ['my shop.com', null],
    ['shop.com/path', null],
    ['evil.com#@x', null],
    ['javascript:alert(1)', null],
    ['.com', null],
    ['shop..com', null],
    ['', null],
    [null, null],
  ])('%j opens %j', (domain, url) => {
    expect(storeSiteUrl(domain)).toBe(url);
  });
});

describe('opening a link', () => {
  it('inside the application through the host’s open_url, its refusal kept quiet', async () => {
    const invoke = vi.fn(async () => { throw new Error('only https addresses are opened'); });
    const open = vi.fn();
    setLinkOpener({ host: { invoke } as never, win: { open } });
    setAdminStore('fern', null);
    openBuyCredits(500);
    openStoreSite('fern.example.com');
    openStoreSite('no dot');
    await Promise.resolve();
    expect(invoke.mock.calls).toEqual([
      ['open_url', { url: `${admin}/store/fern/apps/pellax/app/settings/mcp?buy=500` }],
      ['open_url', { url: 'https://fern.example.com/' }],
    ]);
    expect(open).not.toHaveBeenCalled();
  });

  it('in a plain browser in a new tab without an opener', () => {
    const open = vi.fn();
    setLinkOpener({ host: null, win: { open } });
    openLink('https://apps.shopify.com/pellax');
    expect(open).toHaveBeenCalledWith('https://apps.shopify.com/pellax', '_blank', 'noopener,noreferrer');
  });
});

describe('a store’s mark', () => {
  it.each([
    [{ name: 'Fern', logo: '/l.png' }, '<img class="store-mark" src="/l.png" alt="" draggable="false">'],
    [{ name: 'fern', logo: null }, '<span class="store-mark letter" aria-hidden="true">F</span>'],
    [{ name: '  ', logo: null }, '<span class="store-mark letter" aria-hidden="true">S</span>'],
    [{ name: '<b>', logo: '"><script>' }, '<img class="store-mark" src="&#34;&#62;&#60;script&#62;" alt="" draggable="false">'],
    [{ name: '<b>', logo: null }, '<span class="store-mark letter" aria-hidden="true">&#60;</span>'],
    [{ name: '\u202Eella Rose', logo: null }, '<span class="store-mark letter" aria-hidden="true">E</span>'],
  ])('%j', (store, markup) => {
    expect(storeMark(store)).toBe(markup);
  });
});
