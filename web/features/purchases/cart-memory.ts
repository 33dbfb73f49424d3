// What each visitor put in the cart, in memory only: the last 12 products and the last one
// added, so an order without its own product can still show what was bought.
import type { ShopperEvent } from '../../service/events';
import { pictureUrl } from '../../service/picture-url';
import { formatMoney } from '../../ui/format';

export interface CartProduct {
  title: string;
  picture: string | null;
}

export interface LastOrder {
  title: string;
  image: string | null;
  amount: string;
}

const cartKept = 12;

export class CartMemory {
  private readonly carts = new Map<string, CartProduct[]>();
  private readonly lastAdded = new Map<string, CartProduct>();

  cartOf(visitorId: string): readonly CartProduct[] {
    return this.carts.get(visitorId) ?? [];
  }

  /** Notes one played event; an order answers what the last-order board shows. */
  note(event: ShopperEvent): LastOrder | null {
    const id = event.visitor.id;
    const picture = pictureUrl(event.image);
    switch (event.activity) {
      case 'add_to_cart': {
        const product = { title: event.product ?? '', picture };
        this.lastAdded.set(id, product);
        this.carts.set(id, [...this.cartOf(id), product].slice(-cartKept));
        return null;
      }
      case 'remove_from_cart': {
        const cart = [...this.cartOf(id)];
        const at = cart.findIndex((p) => p.title === event.product);
        if (at >= 0) cart.splice(at, 1);
        this.carts.set(id, cart);
        return null;
      }
      case 'leave':
        this.carts.delete(id);
        this.lastAdded.delete(id);
        return null;
      case 'order': {
        this.carts.delete(id);
        const last = this.lastAdded.get(id);
        const amount = typeof event.amount === 'number' && Number.isFinite(event.amount) ? event.amount : 0;
        return { title: event.product ?? last?.title ?? '', image: picture ?? last?.picture ?? null, amount: formatMoney(amount) };
      }
      default:
        return null;
    }
  }
}
