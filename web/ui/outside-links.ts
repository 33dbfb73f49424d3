// Every address the page opens outside itself: the service's pages in the store platform's
// admin, buying credits, the service's listing in the app store and a store's own site. They
// open in the default browser: inside the application through the host, which opens only
// https addresses; in a plain browser in a new tab that cannot reach back to the page.
import type { TypedHost } from '../host/typed-host';
import { adminHost, appStoreHost } from '../service/store-platform';

/** Gives the service's base address in the admin for a store handle, or nothing. */
export type ServiceBaseProvider = (handle: string) => string | null | undefined;

const adminRoot = `https://${adminHost}/`;
const adminStorePrefix = `https://${adminHost}/store/`;

let adminHandle: string | null = null;
let baseProvider: ServiceBaseProvider | null = null;

/** Keeps the active store's handle and, when given, where its service pages start. */
export function setAdminStore(handle: string | null, provider?: ServiceBaseProvider | null): void {
  adminHandle = handle || null;
  if (provider !== undefined) baseProvider = provider;
}

/** The service's pages in the admin for the active store, or null without a store. */
export function serviceAdminBase(): string | null {
  const given = adminHandle && baseProvider ? baseProvider(adminHandle) : null;
  if (typeof given === 'string' && given.startsWith(adminStorePrefix)) return given;
  if (adminHandle) return `${adminStorePrefix}${encodeURIComponent(adminHandle)}/apps/pellax`;
  return null;
}

/** The service's settings page, asking to buy `credits` when given; the admin itself without a store. */
export function serviceSettingsUrl(credits?: number): string {
  const base = serviceAdminBase();
  if (!base) return adminRoot;
  return `${base}/app/settings/mcp${credits === undefined ? '' : `?buy=${credits}`}`;
}

export const servicePages = {
  home: '/app',
  synonyms: '/app/tools/search/synonyms',
  'back-in-stock': '/app/tools/merchandising/back-in-stock',
  journey: '/app/analytics/journey-sessions',
} as const;

export type ServicePage = keyof typeof servicePages | 'url-redirects';

/** One of the service's pages; "url-redirects" is the store's own menus in the admin. */
export function servicePageUrl(page: ServicePage = 'home'): string {
  if (page === 'url-redirects') {
    return adminHandle ? `${adminStorePrefix}${encodeURIComponent(adminHandle)}/content/menus` : adminRoot;
  }
  const base = serviceAdminBase();
  if (!base) return adminRoot;
  const path = Object.prototype.hasOwnProperty.call(servicePages, page) ? servicePages[page] : servicePages.home;
  return `${base}${path}`;
}

/** The service's listing in the app store; `content` says where the merchant came from. */
export function installUrl(content: 'welcome' | 'not-installed'): string {
  const query = new URLSearchParams({
    utm_source: 'kelvane',
    utm_medium: 'desktop-app',
    utm_campaign: 'install-pellax',
    utm_content: content,
  });
  return `https://${appStoreHost}/pellax?${query.toString()}`;
}

/** The home page of a store's own site, or null for anything that is not a plain domain with a dot. */
export function storeSiteUrl(domain: unknown): string | null {
  if (typeof domain !== 'string') return null;
  const d = domain.trim().toLowerCase();
  if (!/^[a-z0-9-]+(\.[a-z0-9-]+)+$/.test(d)) return null;
  return `https://${d}/`;
}

/** Where links open: the application's host, or a plain browser's window. */
export interface LinkOpener {
  host: Pick<TypedHost, 'invoke'> | null;
  win: Pick<Window, 'open'> | null;
}

let opener: LinkOpener = { host: null, win: typeof window === 'undefined' ? null : window };

/** The page says once at start whether it runs inside the application. */
export function setLinkOpener(next: LinkOpener): void {
  opener = next;
}

export function openLink(url: string): void {
  if (opener.host) {
    // The host refuses anything but https; there is nothing to tell the merchant about it.
    opener.host.invoke('open_url', { url }).catch(() => {});
    return;
  }
  opener.win?.open(url, '_blank', 'noopener,noreferrer');
}

export function openBuyCredits(credits: number): void {
  openLink(serviceSettingsUrl(credits));
}

export function openServicePage(page: ServicePage = 'home'): void {
  openLink(servicePageUrl(page));
}

export function openStoreSite(domain: unknown): void {
  const url = storeSiteUrl(domain);
  if (url) openLink(url);
}
