// The steps of one demo visit, from `enter` to `leave`, built at random.
import { chance, pick, wholeBelow, type Random } from './chance';
import {
  bundleText, cartOfferText, demoAccountHost, demoCatalogue, demoProducts, shippingProtection, upsellText,
  type DemoProduct,
} from './demo-store';
import type { ShopperEvent, Visitor } from './events';

/** One journey step: an event without its time and visitor. */
export type DemoStep = Omit<ShopperEvent, 't' | 'visitor'>;

const cents = (x: number): number => Math.round(x * 100) / 100;

/** Builds one journey; the visit's cart and wish list live only while it is built. */
class JourneyBuilder {
  readonly steps: DemoStep[] = [];
  private readonly cart: DemoProduct[] = [];
  private readonly wished: DemoProduct[] = [];
  private protectedOrder = false;

  constructor(private readonly random: Random) {}

  private chance(p: number): boolean {
    return chance(this.random, p);
  }

  private pick<T>(list: readonly T[]): T {
    return pick(this.random, list);
  }

  private add(step: DemoStep): void {
    this.steps.push(step);
  }

  private productFields(p: DemoProduct): Pick<DemoStep, 'product' | 'handle' | 'image' | 'detail'> {
    return { product: p.title, handle: p.handle, image: p.image, detail: p.title };
  }

  scroll(): void {
    const percent = this.pick([50, 75, 100]);
    this.add({ activity: 'scroll', percent, detail: `${percent}%` });
  }

  viewProduct(p: DemoProduct, click: boolean): void {
    if (click) this.add({ activity: 'product_click', ...this.productFields(p) });
    this.add({ activity: 'product_view', ...this.productFields(p), price: p.price });
    if (this.chance(0.08)) {
      this.add({ activity: 'sold_out', ...this.productFields(p) });
      if (this.chance(0.5)) this.add({ activity: 'back_in_stock', ...this.productFields(p) });
      return;
    }
    if (this.chance(0.3)) this.scroll();
    if (this.chance(0.18)) this.add({ activity: 'video', ...this.productFields(p) });
    if (this.chance(0.22)) this.add({ activity: 'size_guide' });
    if (this.chance(0.65)) {
      this.option(p);
      if (this.chance(0.3)) this.option(p);
    }
    if (this.chance(0.06)) {
      this.add({ activity: 'rage_click', ...this.productFields(p) });
      if (this.chance(0.5)) this.add({ activity: 'reload' });
    }
    if (this.chance(0.12)) this.add({ activity: 'upsell', detail: upsellText });
    if (this.chance(0.1)) this.add({ activity: 'bundle', detail: bundleText });
    if (this.chance(0.16)) {
      this.add({ activity: 'wishlist', ...this.productFields(p) });
      this.wished.push(p);
    }
    if (this.chance(0.4)) {
      this.add({ activity: 'add_to_cart', ...this.productFields(p), price: p.price });
      this.cart.push(p);
      if (this.chance(0.45)) this.add({ activity: 'cart_drawer' });
      if (this.chance(0.2)) this.add({ activity: 'cart_offer', detail: cartOfferText });
    }
  }

  private option(p: DemoProduct): void {
    const option = `${this.pick(p.colours)} / ${this.pick(p.sizes)}`;
    this.add({ activity: 'option', option, detail: option });
  }

  /** One browsing turn; answers whether the visit goes on browsing. */
  browse(): boolean {
    const x = this.random();
    if (x < 0.5) {
      const collection = this.pick(demoCatalogue.collections);
      this.add({ activity: 'collection', collection, detail: collection });
      if (this.chance(0.4)) {
        const first = this.pick(demoCatalogue.filters);
        this.add({ activity: 'filter', filter: first, detail: first });
        if (this.chance(0.35)) {
          const second = this.pick(demoCatalogue.filters.filter((f) => f !== first));
          this.add({ activity: 'filter', filter: second, detail: second });
        }
        if (this.chance(0.3)) this.add({ activity: 'filter_remove', filter: first, detail: first });
      }
      if (this.chance(0.25)) {
        const sort = this.pick(demoCatalogue.sorts);
        this.add({ activity: 'sort_change', sort, detail: sort });
      }
      if (this.chance(0.45)) this.scroll();
      if (this.chance(0.25)) this.add({ activity: 'next_page', page: 2, detail: 'Page 2' });
      if (this.chance(0.3)) {
        const colour = this.pick(this.pick(demoProducts).colours);
        this.add({ activity: 'variant_preview', option: colour, detail: colour });
      }
      this.viewProduct(this.pick(demoProducts), true);
      return true;
    }
    if (x < 0.72) {
      if (this.chance(0.3)) {
        const query = this.pick(demoCatalogue.emptyWords);
        this.add({ activity: 'no_results', query, results: 0, detail: query });
        return this.chance(0.5);
      }
      const { word, results: usual } = this.pick(demoCatalogue.searchWords);
      const results = Math.max(1, usual + Math.floor((this.random() - 0.5) * 12));
      const activity = this.chance(0.7) ? 'search' : 'instant_search';
      this.add({ activity, query: word, results, detail: word });
      if (this.chance(0.6)) this.add({ activity: 'search_results', query: word, detail: word });
      if (this.chance(0.3)) this.scroll();
      this.viewProduct(this.pick(demoProducts), true);
      return true;
    }
    if (x < 0.82) {
      this.add({ activity: 'best_sellers' });
      this.viewProduct(this.pick(demoProducts), true);
      return true;
    }
    if (x < 0.9) {
      this.add({ activity: 'promotion', detail: this.pick(demoCatalogue.offers) });
      this.viewProduct(this.pick(demoProducts), true);
      return true;
    }
    const p = this.pick(demoProducts);
    this.add({ activity: 'recommendation', ...this.productFields(p) });
    this.viewProduct(p, false);
    return true;
  }

  /** Up to `turns` browsing turns, stopping after one that says not to go on. */
  browseTurns(turns: number): void {
    for (let i = 0; i < turns; i++) if (!this.browse()) return;
  }

  /** Answers false when the visit ends on the landing page. */
  land(visitor: Visitor): boolean {
    const y = this.random();
    if (y < 0.13) {
      const path = this.pick(demoCatalogue.brokenPaths);
      this.add({ activity: 'not_found', path, detail: path });
      if (this.chance(0.55)) return false;
      this.add({ activity: 'homepage' });
    } else if (visitor.referrer === demoAccountHost) {
      this.add({ activity: 'cart_page' });
      if (this.chance(0.5)) this.add({ activity: 'homepage' });
    } else if (y < 0.35 && visitor.utm) {
      this.viewProduct(this.pick(demoProducts), false);
    } else if (y < 0.85) {
      this.add({ activity: 'homepage' });
      if (this.chance(0.3)) this.scroll();
    }
    return true;
  }

  afterBrowsing(): void {
    const lastWished = this.wished[this.wished.length - 1];
    if (lastWished && this.chance(0.3)) this.add({ activity: 'wishlist_remove', ...this.productFields(lastWished) });
    if (this.cart.length === 0 || !this.chance(0.6)) return;
    this.add({ activity: 'cart_page' });
    this.protectedOrder = true;
    if (this.chance(0.3)) {
      this.add({ activity: 'remove_from_cart', product: shippingProtection.product, detail: shippingProtection.product });
      this.protectedOrder = false;
    }
    if (this.cart.length > 1 && this.chance(0.3)) {
      const [gone] = this.cart.splice(wholeBelow(this.random, this.cart.length), 1) as [DemoProduct];
      this.add({ activity: 'remove_from_cart', ...this.productFields(gone), price: gone.price });
    }
    if (!this.chance(0.8)) return;
    this.add({ activity: 'checkout' });
    if (!this.chance(0.75)) return;
    const total = this.cart.reduce((sum, p) => sum + p.price, 0) + (this.protectedOrder ? shippingProtection.price : 0);
    const first = this.cart[0] as DemoProduct;
    this.add({ activity: 'order', ...this.productFields(first), price: first.price, amount: cents(total) });
    this.cart.length = 0;
    this.protectedOrder = false;
    if (!this.chance(0.35)) return;
    if (this.chance(0.4)) this.add({ activity: 'homepage' });
    if (this.browse() && this.chance(0.4)) this.browse();
  }
}

/** The steps of one visit of `visitor`: always `enter` first and `leave` last. */
export function demoJourney(visitor: Visitor, random: Random): DemoStep[] {
  const journey = new JourneyBuilder(random);
  const steps = journey.steps;
  steps.push({ activity: 'enter' });
  if (journey.land(visitor)) {
    journey.browseTurns(1 + wholeBelow(random, 3));
    journey.afterBrowsing();
  }
  steps.push({ activity: 'leave' });
  return steps;
}
