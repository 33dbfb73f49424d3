// The page's picture rule: which picture addresses it shows at all, and the resizing of
// pictures that the store platform serves.
import { pictureDomains } from './store-platform';

const packagedPicture = /^\/stores\/[a-z0-9][a-z0-9/_-]*\.(jpg|png|webp)$/i;

/** The accepted address: an https address or a packaged "/stores/…" picture; else null. */
export function pictureUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  if (value.startsWith('https://')) return value;
  if (packagedPicture.test(value)) return value;
  return null;
}

function onPlatformDomain(host: string): boolean {
  const h = host.toLowerCase();
  return pictureDomains.some((d) => h === d || h.endsWith(`.${d}`));
}

/** The address with `width` set when the store platform serves it; else unchanged. */
export function sizedPictureUrl(address: string, width: number): string {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return address;
  }
  if (!onPlatformDomain(url.hostname) && !url.pathname.includes('/cdn/shop/')) return address;
  url.searchParams.set('width', String(Math.round(width)));
  return url.toString();
}
