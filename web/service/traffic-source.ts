// Where a live visit came from, from the referring address and the campaign's medium.
import type { TrafficSource } from './events';

const searchEngines = ['google', 'bing', 'duckduckgo', 'yahoo', 'ecosia', 'baidu', 'yandex'];
const videoSites = ['youtube', 'tiktok', 'vimeo'];
// X's own domain and its link shortener, anchored at the host's start so that hosts which
// merely end in those letters (netflix.com, microsoft.com) stay referrals.
const socialNetworks = [
  'facebook', 'instagram', 'twitter', '//x.com', '.x.com', '//t.co/', 'reddit', 'linkedin', 'snapchat', 'threads',
];

const hasAny = (hay: string, needles: readonly string[]): boolean => needles.some((n) => hay.includes(n));

/** The first matching rule wins; every pattern is a substring test. */
export function trafficSourceOf(referrer: unknown, utm: unknown): TrafficSource {
  const r = typeof referrer === 'string' ? referrer.toLowerCase() : '';
  const medium = typeof utm === 'object' && utm !== null ? (utm as { medium?: unknown }).medium : undefined;
  const m = typeof medium === 'string' ? medium.toLowerCase() : '';
  if (hasAny(m, ['email', 'newsletter', 'klaviyo']) || r.includes('mail.')) return 'email';
  if (hasAny(m, ['cpc', 'ppc', 'paid']) || m.endsWith('ad') || m.endsWith('ads')) return 'ad';
  if (hasAny(r, searchEngines)) return 'search';
  if (hasAny(r, videoSites)) return 'video';
  if (r.includes('pinterest')) return 'pinboard';
  if (hasAny(r, socialNetworks)) return 'social';
  return r !== '' ? 'referral' : 'direct';
}

/** The referring site's host without "www.", or null when there is none. */
export function referrerHost(referrer: unknown): string | null {
  if (typeof referrer !== 'string' || referrer === '') return null;
  try {
    const host = new URL(referrer).hostname;
    if (host !== '') return host.replace(/^www\./, '') || null;
  } catch {
    // Not an address: read it as a bare host and path below.
  }
  const bare = referrer.replace(/^https?:\/\//, '').replace(/^www\./, '').split('/')[0] ?? '';
  return bare !== '' ? bare : null;
}
