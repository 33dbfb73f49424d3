import { describe, expect, it } from 'vitest';
import { scenePictureUrl } from '../../../../web/stage/boards/scenePictureUrl';

describe('scenePictureUrl', () => {
  it.each([
    ['https://cdn.shopify.com/s/files/1/shirt.jpg', 'https://cdn.shopify.com/s/files/1/shirt.jpg?width=256'],
    ['https://cdn.shopify.com/s/files/1/shirt.jpg?v=3&width=1200', 'https://cdn.shopify.com/s/files/1/shirt.jpg?v=3&width=256'],
    ['https://fern.example/cdn/shop/files/pot.png', 'https://fern.example/cdn/shop/files/pot.png?width=256'],
    ['https://pictures.example/pot.png?width=900', 'https://pictures.example/pot.png?width=900'],
    ['/stores/fashion/shirt.jpg', '/stores/fashion/shirt.jpg'],
    ['not an address', 'not an address'],
  ])('%s is asked as %s', (given, asked) => {
    expect(scenePictureUrl(given)).toBe(asked);
  });
});
