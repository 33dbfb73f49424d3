import { describe, expect, it } from 'vitest';
import { referrerHost, trafficSourceOf } from '../../../web/service/traffic-source';

describe('trafficSourceOf', () => {
  const cases: [string, unknown, unknown, string][] = [
    ['a newsletter medium', 'https://www.google.com/', { medium: 'Newsletter' }, 'email'],
    ['a web mail host', 'https://mail.example-post.com/inbox', null, 'email'],
    ['a mail host of a search company', 'https://mail.google.com/', undefined, 'email'],
    ['a paid medium on a social referrer', 'https://facebook.com/', { medium: 'paid_social' }, 'ad'],
    ['a cpc medium', '', { medium: 'CPC' }, 'ad'],
    ['a medium ending in ads', '', { medium: 'fb_ads' }, 'ad'],
    ['a medium ending in ad', '', { medium: 'display-ad' }, 'ad'],
    ['a search engine', 'https://duckduckgo.com/', { medium: 'organic' }, 'search'],
    ['a video site', 'https://m.youtube.com/watch', null, 'video'],
    ['a pinboard', 'https://pinterest.com/pin/1', null, 'pinboard'],
    ['X', 'https://x.com/', null, 'social'],
    ['X link shortener', 'https://t.co/abc', null, 'social'],
    ['a host that only ends in x.com', 'https://netflix.com/', null, 'referral'],
    ['a host that only holds t.co', 'https://microsoft.com/', null, 'referral'],
    ['reddit', 'https://old.reddit.com/r/mugs', null, 'social'],
    ['another site', 'https://blog.example.org/post', { source: 'blog' }, 'referral'],
    ['no referrer', '', { source: 'x' }, 'direct'],
    ['a referrer that is not text', 42, null, 'direct'],
  ];
  it.each(cases)('%s', (_, referrer, utm, source) => {
    expect(trafficSourceOf(referrer, utm)).toBe(source);
  });
});

describe('referrerHost', () => {
  it.each([
    ['https://www.google.com/search?q=a', 'google.com'],
    ['http://shop.example.org:8080/x', 'shop.example.org'],
    ['www.example.org/path', 'example.org'],
    ['example.org', 'example.org'],
    ['https://www./', null],
    ['/', null],
    ['', null],
    [null, null],
  ])('%j gives %j', (referrer, host) => {
    expect(referrerHost(referrer)).toBe(host);
  });
});
