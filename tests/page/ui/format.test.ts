import { afterEach, describe, expect, it } from 'vitest';
import {
  agoShort, displayName, escapeHtml, formatCount, formatHours, formatMoney, formatPrice, setCurrency, shortId,
} from '../../../web/ui/format';
import { pictureUrl, sizedPictureUrl } from '../../../web/service/picture-url';

describe('escapeHtml', () => {
  it.each([
    ['plain words', 'plain words'],
    ['<script>alert(1)</script>', '&#60;script&#62;alert(1)&#60;/script&#62;'],
    ['Tom & Jerry', 'Tom &#38; Jerry'],
    ['"quoted" and \'single\'', '&#34;quoted&#34; and &#39;single&#39;'],
    ['&#60; already', '&#38;#60; already'],
    ['" onmouseover="x', '&#34; onmouseover=&#34;x'],
    ['', ''],
    ['caf\u00e9 \u2019 \u{1f600}', 'caf\u00e9 \u2019 \u{1f600}'],
  ])('%j becomes %j', (input, want) => {
    expect(escapeHtml(input)).toBe(want);
  });

  it.each([[null, ''], [undefined, ''], [42, '42']])('%j becomes %j', (input, want) => {
    expect(escapeHtml(input)).toBe(want);
  });
});

describe('money and counts', () => {
  afterEach(() => setCurrency(null));

  it.each([
    [1234.5, '$1,235', '$1,234.50'],
    [0, '$0', '$0.00'],
    ['12', '$0', '$0.00'],
    [NaN, '$0', '$0.00'],
    [-3.2, '-$3', '-$3.20'],
    [1e6, '$1,000,000', '$1,000,000.00'],
  ])('without a currency %j is %s and %s', (value, money, price) => {
    expect(formatMoney(value)).toBe(money);
    expect(formatPrice(value)).toBe(price);
  });

  it.each([
    ['EUR', 1234.5, '€1,235', '€1,234.50'],
    ['JPY', 1234.5, '¥1,235', '¥1,235'],
    ['USD', 5, '$5', '$5.00'],
    ['eur', 5, '$5', '$5.00'],
    ['EURO', 5, '$5', '$5.00'],
    [7, 5, '$5', '$5.00'],
  ])('currency %j formats %j as %s and %s', (code, value, money, price) => {
    setCurrency(code);
    expect(formatMoney(value)).toBe(money);
    expect(formatPrice(value)).toBe(price);
  });

  it.each([[1234567, '1,234,567'], [3.6, '4'], [undefined, '0']])('counts %j as %s', (value, want) => {
    expect(formatCount(value)).toBe(want);
  });
});

describe('shortId', () => {
  it.each([
    ['ABCdef123', 6, 'abcdef'],
    ['a1b2c3d4e5', 8, 'a1b2c3d4'],
    ['Visitor', 6, 'visito'],
  ])('an id beginning with letters or digits shows them: %s', (id, n, want) => {
    expect(shortId(id, n)).toBe(want);
  });

  // The second word is (FNV-1a(id) XOR 2654435769) × 16777619 mod 2^32; these pin that reading.
  it.each([
    ['', '811c9dc58e18af34'],
    ['a', 'e40c292c005fda8f'],
    ['gid://shopify/Customer/42', '3a83604d3b84db1c'],
    ['-abc', 'ef4807c81cb40be3'],
    ['ab-cdef', '14cbf859ab8073a0'],
    ['staff-1', '0e97795f91e16a12'],
    ['\u00e9t\u00e9', 'a39e1b7bd3a67766'],
  ])('hashes %j to %s', (id, sixteen) => {
    expect(shortId(id, 16)).toBe(sixteen);
    expect(shortId(id)).toBe(sixteen.slice(0, 6));
    expect(shortId(id, 8)).toBe(sixteen.slice(0, 8));
  });
});

describe('displayName', () => {
  const v = (name: string | null, signedIn?: boolean) => ({ id: 'gid://x/1', name, signedIn });
  const tail = shortId('gid://x/1');

  it.each([
    [v('Ada Lovelace'), false, 'Ada Lovelace'],
    [v('  '), false, `Guest ${tail}`],
    [v(null), false, `Guest ${tail}`],
    [v(null, true), false, `Customer ${tail}`],
    [v('Ada Lovelace'), true, `Customer ${tail}`],
    [v(null), true, `Guest ${tail}`],
  ])('%j with hidden details %s reads %j', (visitor, hide, want) => {
    expect(displayName(visitor, hide)).toBe(want);
  });

  it('shows six characters of a plain id', () => {
    expect(displayName({ id: 'ABCDEF99', name: null }, false)).toBe('Guest abcdef');
  });
});

describe('agoShort', () => {
  const now = 1_000_000_000;
  it.each([
    [0, 'now'], [4.4, 'now'], [4.6, '5s'], [59, '59s'], [60, '1m'], [3599, '59m'], [3600, '1h'], [90000, '25h'],
    [-30, 'now'],
  ])('%i s ago reads %s', (seconds, want) => {
    expect(agoShort(now - seconds * 1000, now)).toBe(want);
  });
});

describe('formatHours', () => {
  it.each([
    ['x', 'no time'], [NaN, 'no time'], [0, 'no time'], [-2, 'no time'], [Infinity, 'no time'],
    [0.001, 'about 1 minute'], [1 / 60, 'about 1 minute'], [0.5, 'about 30 minutes'], [0.999, 'about 60 minutes'],
    [1, 'about 1 hour'], [1.2, 'about 1 hour'], [1.3, 'about 1.5 hours'], [9.8, 'about 10 hours'],
    [10, 'about 10 hours'], [47.4, 'about 47 hours'], [48, 'about 2 days'], [100, 'about 4 days'],
  ])('%j hours reads %j', (hours, want) => {
    expect(formatHours(hours)).toBe(want);
  });
});

describe('picture rule', () => {
  it.each([
    ['https://cdn.example.com/a.jpg', 'https://cdn.example.com/a.jpg'],
    ['/stores/fashion/shirt-1.jpg', '/stores/fashion/shirt-1.jpg'],
    ['/stores/fashion.jpg', '/stores/fashion.jpg'],
    ['/stores/.hidden.jpg', null],
    ['/STORES/Pets/Dog_2.WEBP', '/STORES/Pets/Dog_2.WEBP'],
    ['http://example.com/a.jpg', null],
    ['javascript:alert(1)', null],
    ['data:image/png;base64,AAAA', null],
    ['/stores/../secret.jpg', null],
    ['/stores/-a.jpg', null],
    ['/stores/a.gif', null],
    ['stores/a.jpg', null],
    ['//evil.example/a.jpg', null],
    [42, null],
  ])('%j is %j', (address, want) => {
    expect(pictureUrl(address)).toBe(want);
  });

  it.each([
    ['https://cdn.shopify.com/s/files/a.jpg?v=1', 96, 'https://cdn.shopify.com/s/files/a.jpg?v=1&width=96'],
    ['https://cdn.shopify.com/a.jpg?width=800', 64, 'https://cdn.shopify.com/a.jpg?width=64'],
    ['https://store.example/cdn/shop/products/a.jpg', 96, 'https://store.example/cdn/shop/products/a.jpg?width=96'],
    ['https://img.example.com/a.jpg', 96, 'https://img.example.com/a.jpg'],
    ['https://notshopify.com/a.jpg', 96, 'https://notshopify.com/a.jpg'],
    ['/stores/a.jpg', 96, '/stores/a.jpg'],
  ])('sizes %s at %i as %s', (address, width, want) => {
    expect(sizedPictureUrl(address, width)).toBe(want);
  });
});
