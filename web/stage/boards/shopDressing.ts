// What the stage fills the shop with: today's most wanted products in their picture places,
// the last order on the till and the earned trophies on the shelf.
import { PictureSlot } from './pictureSlot';
import { productPlaces, shownProductLimit } from './productPlaces';
import type { ShopFront } from './shopFront';
import type { LastOrderCard, TillBoard } from './tillBoard';

export interface ShownOrder {
  title?: string;
  image?: string | null;
  /** Money as written, or a plain amount. */
  amount?: number | string;
}

export const trophyLabels: Readonly<Record<string, string>> = { first_order: 'First order', record_day: 'Record day', orders_100: '100 orders' };

export interface ShopDressing {
  till: TillBoard | null;
  podium: PictureSlot | null;
  frames: PictureSlot[];
  front: ShopFront | null;
  showProducts(products: ReadonlyArray<{ image?: string | null }>): void;
  showLastOrder(order: ShownOrder | null): void;
  setTrophies(trophies: ReadonlyArray<{ id: string; label?: string }>): void;
  dispose(): void;
}

export function lastOrderCard(order: ShownOrder | null): LastOrderCard | null {
  if (!order) return null;
  const amount = typeof order.amount === 'number' && Number.isFinite(order.amount)
    ? order.amount.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })
    : typeof order.amount === 'string' ? order.amount : '';
  return { title: order.title ?? '', image: typeof order.image === 'string' && order.image ? order.image : null, amount };
}

export function dressShop(parts: Pick<ShopDressing, 'till' | 'podium' | 'frames' | 'front'>, freeRest: () => void = () => {}): ShopDressing {
  return {
    ...parts,
    showProducts(products) {
      const images = products.map((p) => p.image).filter((i): i is string => typeof i === 'string' && !!i).slice(0, shownProductLimit);
      const places = productPlaces(images.length);
      const at = (k: number | null | undefined) => (k ? images[k - 1]! : null);
      parts.front?.board.forEach((slot, i) => slot.show(at(places.board[i])));
      parts.front?.window.forEach((slot, i) => slot.show(at(places.window[i])));
      parts.frames.forEach((slot, i) => slot.show(at(places.frames[i])));
      parts.podium?.show(at(places.podium));
    },
    showLastOrder(order) {
      parts.till?.show(lastOrderCard(order));
    },
    setTrophies(trophies) {
      parts.front?.shelf.set(trophies.map((t) => ({ id: t.id, label: t.label ?? trophyLabels[t.id] ?? '' })));
    },
    dispose() {
      freeRest();
    },
  };
}
