// Product pictures in the main view: each replayed event gets its product's picture before the
// shop and the small view see it, and the shop's boards show the most wanted products, redrawn
// a moment after the ranking or the daily summary changes.
import type { Feature } from '../../app/page-context';
import { sendToWindows } from '../../app/to-windows';
import { dailySummary } from '../../service/daily-summary-cache';
import type { ShopperEvent } from '../../service/events';
import { ProductPictures } from '../../service/product-pictures';
import { TopProducts } from '../../service/top-products';
import { pageStorage } from '../../settings/storage';
import { fillPictures } from '../../ui/pictures';
import { PictureFinder } from './picture-finder';
import { productsShown, productsToShow } from './products-to-show';

export const productsAfterMs = 2_500;

export interface PicturesService {
  findPicture(event: ShopperEvent): void;
  /** Redraws the products on show once calls stop for a moment. */
  scheduleProducts(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    pictures: PicturesService;
  }
}

export const pictures: Feature = {
  name: 'pictures',
  start(ctx) {
    const { view, activeStore, services, life, host, bus, doc } = ctx;
    if (view !== 'main' || !activeStore) return;
    const lookup = new ProductPictures(activeStore.domain, {
      storage: pageStorage(),
      setTimer: (fn, ms) => life.after(ms, fn),
      clearTimer: (t) => life.cancel(t as number),
    });
    const top = new TopProducts();
    let timer: number | null = null;
    const scheduleProducts = () => {
      if (timer !== null) life.cancel(timer);
      timer = life.after(productsAfterMs, () => {
        timer = null;
        services.need('shop')?.stage?.showProducts(productsToShow(dailySummary()?.most_wanted ?? [], top.top(productsShown)));
      });
    };
    const finder = new PictureFinder({
      pictures: lookup,
      noteTop: (event) => top.note(event),
      scheduleProducts,
      answered: (handle, url) => {
        services.need('shop')?.stage?.productImage(handle, url);
        fillPictures(handle, url, doc);
        bus.emit('picture', { handle, url });
        sendToWindows(host, 'vantor-picture', { handle, url: url ?? '' });
      },
    });
    life.onStop(services.provide('pictures', { findPicture: (event) => finder.find(event), scheduleProducts }));
  },
};
