import { describe, expect, it } from 'vitest';
import { handleFromService, handleTitle, normalizeHandle, parseStoreAddress } from '../../../web/service/store-address';

describe('reading a typed store address', () => {
  it.each([
    ['blue-fox', 'blue-fox'],
    ['  Blue-Fox  ', 'blue-fox'],
    ['blue-fox.myshopify.com', 'blue-fox'],
    ['https://blue-fox.myshopify.com', 'blue-fox'],
    ['http://Blue-Fox.MyShopify.com/products/hat?x=1', 'blue-fox'],
    ['https://admin.shopify.com/store/blue-fox', 'blue-fox'],
    ['admin.shopify.com/store/blue-fox/apps/pellax', 'blue-fox'],
    ['https://admin.shopify.com/store/', null],
    ['https://admin.shopify.com/settings', null],
    ['blue-fox.myshopify.com.evil.example', null],
    ['blue-fox.myshopify.company', null],
    ['www.bluefox.com', null],
    ['-blue-fox', null],
    ['blue fox', null],
    ['blue_fox', null],
    ['', null],
    ['   ', null],
    ['ftp://blue-fox.myshopify.com', null],
    ['9lives', '9lives'],
    // A handle becomes a storage key and a command argument: the host takes at most 100 characters.
    ['a'.repeat(100), 'a'.repeat(100)],
    ['a'.repeat(101), null],
    [`${'a'.repeat(101)}.myshopify.com`, null],
  ])('%j → %j', (typed, handle) => {
    expect(parseStoreAddress(typed)).toBe(handle);
  });
});

describe('handles', () => {
  it.each([
    [' Blue-Fox.MyShopify.com ', 'blue-fox'],
    ['blue-fox', 'blue-fox'],
    ['myshopify.com', 'myshopify.com'],
    ['blue-fox.myshopify.com/', 'blue-fox.myshopify.com/'],
  ])('normalises %j to %j', (text, handle) => {
    expect(normalizeHandle(text)).toBe(handle);
  });

  it.each([
    ['Blue-Fox.myshopify.com', 'blue-fox'],
    ['blue-fox', 'blue-fox'],
    ['../../etc', null],
    ['blue fox', null],
    ['blue-fox/x', null],
    ['', null],
    ['a'.repeat(101), null],
    [42, null],
    [null, null],
  ])('takes %j from the service as %j', (value, handle) => {
    expect(handleFromService(value)).toBe(handle);
  });

  it.each([
    ['blue-fox-shop', 'Blue Fox Shop'],
    ['--blue--fox-', 'Blue Fox'],
    ['9lives', '9lives'],
    ['---', '---'],
  ])('titles %j as %j', (handle, title) => {
    expect(handleTitle(handle)).toBe(title);
  });
});
