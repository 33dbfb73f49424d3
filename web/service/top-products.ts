// The products seen in this page's events, ranked by how strongly shoppers wanted them.
import type { ShopperEvent } from './events';
import { pictureUrl } from './picture-url';

/** How much one event of a kind counts towards a product; other kinds count nothing. */
export const productScores: Readonly<Record<string, number>> = {
  product_view: 1,
  product_click: 1,
  video: 1,
  wishlist: 2,
  add_to_cart: 3,
  order: 5,
};

interface Ranked {
  title: string;
  picture: string;
  score: number;
}

export class TopProducts {
  private readonly ranked = new Map<string, Ranked>();

  /** Counts an event with a score, an accepted picture and a product; answers whether it did. */
  note(event: Pick<ShopperEvent, 'activity' | 'product' | 'handle' | 'image'>): boolean {
    const score = Object.hasOwn(productScores, event.activity) ? productScores[event.activity]! : 0;
    const picture = pictureUrl(event.image);
    const named = (text: unknown) => (typeof text === 'string' && text !== '' ? text : null);
    const key = named(event.handle) ?? named(event.product);
    if (score <= 0 || picture === null || key === null) return false;
    const entry = this.ranked.get(key) ?? { title: named(event.product) ?? key, picture, score: 0 };
    entry.score += score;
    entry.picture = picture;
    if (named(event.product)) entry.title = event.product!;
    this.ranked.set(key, entry);
    return true;
  }

  /** Up to n products, highest score first; equal scores in the order first counted. */
  top(n: number): Array<{ title: string; image: string }> {
    return [...this.ranked.values()]
      .map((entry, order) => ({ entry, order }))
      .sort((a, b) => b.entry.score - a.entry.score || a.order - b.order)
      .slice(0, Math.max(0, Math.floor(n)))
      .map(({ entry }) => ({ title: entry.title, image: entry.picture }));
  }
}
