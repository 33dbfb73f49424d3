import { afterEach, describe, expect, it, vi } from 'vitest';
import { pictureDomain, ProductPictures, productPicture, type FetchLike } from '../../../web/service/product-pictures';
import { memoryStorage } from '../../../web/settings/storage';

/** A fake store: each request waits until the test answers it. */
function fakeStore() {
  const asked: Array<{ url: string; init: RequestInit; answer(body: unknown, ok?: boolean): void; fail(): void }> = [];
  const fetch: FetchLike = (url, init) => new Promise((resolve, reject) => {
    asked.push({
      url, init,
      answer: (body, ok = true) => resolve({ ok, json: () => Promise.resolve(body) as Promise<never> }),
      fail: () => reject(new Error('offline')),
    });
    init.signal?.addEventListener('abort', () => reject(new Error('aborted')));
  });
  return { asked, fetch };
}
const withPicture = (src: string) => ({ product: { image: { src } } });
const settle = () => new Promise((r) => setImmediate(r));

describe('pictureDomain', () => {
  it.each([
    ['Shop-One.myshopify.com', 'shop-one.myshopify.com'],
    ['shop.example.co', 'shop.example.co'],
    ['bramble-and-button.example.com', null],
    ['localhost', null],
    ['shop.example.c0', null],
    ['shop.example.com/x', null],
    ['', null],
    [42, null],
  ])('%j gives %j', (domain, want) => {
    expect(pictureDomain(domain)).toBe(want);
  });
});

describe('productPicture', () => {
  it.each([
    [withPicture('https://cdn.example.com/a.jpg'), 'https://cdn.example.com/a.jpg'],
    [{ product: { image: null, images: [{ src: 'https://cdn.example.com/b.jpg' }, { src: 'https://x/c.jpg' }] } }, 'https://cdn.example.com/b.jpg'],
    [{ product: { images: [] } }, null],
    [withPicture('http://cdn.example.com/a.jpg'), null],
    [withPicture('data:image/png;base64,AA'), null],
    [{ product: 'x' }, null],
    [null, null],
    ['text', null],
  ])('%j gives %j', (answer, want) => {
    expect(productPicture(answer)).toBe(want);
  });
});

describe('ProductPictures', () => {
  afterEach(() => vi.useRealTimers());

  it('asks the store’s own product data, without credentials or referrer', async () => {
    const store = fakeStore();
    const finder = new ProductPictures('Shop.Example.com', { storage: memoryStorage(), fetch: store.fetch });
    const found = finder.find('blue mug/å');
    await settle();
    expect(store.asked[0]!.url).toBe('https://shop.example.com/products/blue%20mug%2F%C3%A5.json');
    expect(store.asked[0]!.init).toMatchObject({ credentials: 'omit', referrerPolicy: 'no-referrer' });
    store.asked[0]!.answer(withPicture('https://cdn.example.com/mug.jpg'));
    expect(await found).toBe('https://cdn.example.com/mug.jpg');
    expect(finder.peek('blue mug/å')).toBe('https://cdn.example.com/mug.jpg');
  });

  it('joins two asks for one handle into one request', async () => {
    const store = fakeStore();
    const finder = new ProductPictures('shop.example.com', { storage: null, fetch: store.fetch });
    const a = finder.find('mug');
    const b = finder.find('mug');
    await settle();
    expect(store.asked).toHaveLength(1);
    store.asked[0]!.answer(withPicture('https://cdn.example.com/mug.jpg'));
    expect(await Promise.all([a, b])).toEqual(['https://cdn.example.com/mug.jpg', 'https://cdn.example.com/mug.jpg']);
  });

  it('does not ask again for a product without a picture until reload', async () => {
    const store = fakeStore();
    const storage = memoryStorage();
    const finder = new ProductPictures('shop.example.com', { storage, fetch: store.fetch });
    const first = finder.find('mug');
    await settle();
    store.asked[0]!.answer({ product: { images: [] } });
    expect(await first).toBeNull();
    expect(finder.peek('mug')).toBeNull();
    expect(await finder.find('mug')).toBeNull();
    expect(store.asked).toHaveLength(1);
    expect(storage.map.size).toBe(0);
    expect(new ProductPictures('shop.example.com', { storage, fetch: store.fetch }).peek('mug')).toBeUndefined();
  });

  it('runs three requests at once; the fourth starts when one finishes', async () => {
    const store = fakeStore();
    const finder = new ProductPictures('shop.example.com', { storage: null, fetch: store.fetch });
    const found = ['a', 'b', 'c', 'd', 'e'].map((h) => finder.find(h));
    await settle();
    expect(store.asked.map((r) => r.url.split('/').pop())).toEqual(['a.json', 'b.json', 'c.json']);
    store.asked[1]!.fail();
    await settle();
    expect(store.asked.map((r) => r.url.split('/').pop())).toEqual(['a.json', 'b.json', 'c.json', 'd.json']);
    store.asked[0]!.answer({}, false);
    store.asked[2]!.answer('not a product');
    await settle();
    expect(store.asked).toHaveLength(5);
    store.asked[3]!.answer(withPicture('https://cdn.example.com/d.jpg'));
    store.asked[4]!.answer(withPicture('https://cdn.example.com/e.jpg'));
    expect(await Promise.all(found)).toEqual([null, null, null, 'https://cdn.example.com/d.jpg', 'https://cdn.example.com/e.jpg']);
  });

  it('gives up on a request after 8 seconds', async () => {
    vi.useFakeTimers();
    const store = fakeStore();
    const finder = new ProductPictures('shop.example.com', { storage: null, fetch: store.fetch });
    const found = finder.find('slow');
    await vi.advanceTimersByTimeAsync(7_999);
    expect(store.asked[0]!.init.signal!.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(store.asked[0]!.init.signal!.aborted).toBe(true);
    expect(await found).toBeNull();
  });

  it('answers none at once without a usable domain', async () => {
    const store = fakeStore();
    for (const domain of ['bramble-and-button.example.com', 'localhost', null]) {
      expect(await new ProductPictures(domain, { storage: null, fetch: store.fetch }).find('mug')).toBeNull();
    }
    expect(store.asked).toHaveLength(0);
  });

  it('reads its cache, dropping refused addresses, and writes the 400 newest pictures', async () => {
    const storage = memoryStorage();
    const old = Object.fromEntries(Array.from({ length: 400 }, (_, i) => [`p${i}`, `https://cdn.example.com/${i}.jpg`]));
    storage.setItem('vantor.pics.v1.shop.example.com', JSON.stringify({ ...old, bad: 'http://cdn.example.com/x.jpg', worse: 'data:x' }));
    const store = fakeStore();
    const finder = new ProductPictures('shop.example.com', { storage, fetch: store.fetch });
    expect(finder.peek('p3')).toBe('https://cdn.example.com/3.jpg');
    expect(finder.peek('bad')).toBeUndefined();
    expect(await finder.find('p3')).toBe('https://cdn.example.com/3.jpg');
    const found = finder.find('new');
    await settle();
    store.asked[0]!.answer(withPicture('https://cdn.example.com/new.jpg'));
    await found;
    const saved = JSON.parse(storage.map.get('vantor.pics.v1.shop.example.com')!) as Record<string, string>;
    expect(Object.keys(saved)).toHaveLength(400);
    expect(saved.p0).toBeUndefined();
    expect(saved.new).toBe('https://cdn.example.com/new.jpg');
  });
});
