import { describe, expect, it } from 'vitest';
import { orderIdentityNumber, orderNumberOf } from '../../../web/service/order-identity';
import { OrderBuyers, orderWaitMs } from '../../../web/service/order-buyers';

describe('orderIdentityNumber', () => {
  it.each([
    ['gid://shopify/Order/1001', '1001'],
    ['gid://shopify/OrderIdentity/77', '77'],
    ['gid://shopify/Customer/1001', null],
    ['gid://shopify/Order/1001/x', null],
    ['gid://shopify/Order/', null],
    ['gid://other/Order/1001', null],
    ['x-gid://shopify/Order/1001', null],
    ['visitor-1001', null],
  ])('%j gives %j', (key, number) => {
    expect(orderIdentityNumber(key)).toBe(number);
  });
});

describe('orderNumberOf', () => {
  it.each([
    ['gid://shopify/Order/1001', '1001'],
    ['abc-17', '17'],
    ['no-digits', 'no-digits'],
    [4321, '4321'],
    ['', null],
    [null, null],
    [undefined, null],
  ])('%j gives %j', (id, number) => {
    expect(orderNumberOf(id)).toBe(number);
  });
});

describe('OrderBuyers', () => {
  it('holds an event until its buyer is known, in the order they came', () => {
    const book = new OrderBuyers<string>();
    book.wait('a', '1001', 0);
    book.wait('b', '1002', 10);
    book.wait('c', '1001', 20);
    expect(book.release(1000)).toEqual([]);
    book.enter('1001', 'visitor-1');
    expect(book.release(2000)).toEqual(['a', 'c']);
    expect(book.buyerOf('1001')).toBe('visitor-1');
    expect(book.waiting.map((w) => w.e)).toEqual(['b']);
  });

  it('lets an event wait 180 s and no longer', () => {
    const book = new OrderBuyers<string>();
    book.wait('a', '5', 1000);
    expect(book.release(1000 + orderWaitMs)).toEqual([]);
    expect(book.waiting).toHaveLength(1);
    expect(book.release(1001 + orderWaitMs)).toEqual([]);
    expect(book.waiting).toHaveLength(0);
    book.enter('5', 'v');
    expect(book.release(1002 + orderWaitMs)).toEqual([]);
  });

  it('keeps the 2,500 buyers entered last once past 5,000', () => {
    const book = new OrderBuyers<string>();
    for (let i = 0; i < 5000; i++) book.enter(String(i), `v${i}`);
    book.enter('0', 'again');
    book.cap();
    expect(book.buyers.size).toBe(5000);
    book.enter('5000', 'v5000');
    book.cap();
    expect(book.buyers.size).toBe(2500);
    expect(book.buyerOf('0')).toBe('again');
    expect(book.buyerOf('2501')).toBe(null);
    expect(book.buyerOf('2502')).toBe('v2502');
    expect(book.buyerOf('5000')).toBe('v5000');
  });
});
