import { describe, expect, it } from 'vitest';
import { TopProducts } from '../../../web/service/top-products';

const pic = (n: string) => `https://cdn.example.com/${n}.jpg`;

describe('TopProducts.note', () => {
  it.each([
    [{ activity: 'product_view', handle: 'mug', image: pic('mug') }, true],
    [{ activity: 'order', product: 'Blue mug', image: '/stores/demo/mug.jpg' }, true],
    [{ activity: 'search', handle: 'mug', image: pic('mug') }, false],
    [{ activity: 'add_to_cart', handle: 'mug', image: 'http://cdn.example.com/mug.jpg' }, false],
    [{ activity: 'add_to_cart', handle: 'mug' }, false],
    [{ activity: 'add_to_cart', image: pic('mug') }, false],
    [{ activity: 'toString', handle: 'mug', image: pic('mug') }, false],
  ])('%j counts: %s', (event, counted) => {
    expect(new TopProducts().note(event as never)).toBe(counted);
  });
});

describe('TopProducts.top', () => {
  it('ranks by score, ties in the order first counted, titled by the product', () => {
    const top = new TopProducts();
    top.note({ activity: 'product_view', handle: 'a', image: pic('a1') });
    top.note({ activity: 'product_click', handle: 'b', product: 'Bee', image: pic('b') });
    top.note({ activity: 'add_to_cart', handle: 'c', product: 'Sea', image: pic('c') });
    top.note({ activity: 'wishlist', handle: 'a', product: 'Ay', image: pic('a2') });
    top.note({ activity: 'video', handle: 'b', image: pic('b') });
    top.note({ activity: 'order', product: 'Dee', image: pic('d') });
    expect(top.top(10)).toEqual([
      { title: 'Dee', image: pic('d') },
      { title: 'Ay', image: pic('a2') },
      { title: 'Sea', image: pic('c') },
      { title: 'Bee', image: pic('b') },
    ]);
    expect(top.top(2).map((p) => p.title)).toEqual(['Dee', 'Ay']);
    expect(top.top(0)).toEqual([]);
  });

  it('titles a product seen without a name by its handle', () => {
    const top = new TopProducts();
    top.note({ activity: 'order', handle: 'plain-mug', image: pic('m') });
    expect(top.top(1)).toEqual([{ title: 'plain-mug', image: pic('m') }]);
  });
});
