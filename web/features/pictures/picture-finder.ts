// Finds the product picture of each replayed event before the shop and the small view see it:
// an accepted picture is kept and counted towards the products on show; otherwise the store's
// own product data is asked once per handle, and every event waiting for that handle takes the
// answer when it comes.
import type { ShopperEvent } from '../../service/events';
import { pictureUrl } from '../../service/picture-url';

export interface PictureLookup {
  /** The known answer: an address, null for a product without one, undefined when not asked. */
  peek(handle: string): string | null | undefined;
  find(handle: string): Promise<string | null>;
}

export interface PictureFinderDeps {
  pictures: PictureLookup;
  /** Counts an event with an accepted picture; answers whether the top products changed. */
  noteTop(event: ShopperEvent): boolean;
  scheduleProducts(): void;
  /** A lookup answered: the shop, the page's thumbnails and the small view are told. */
  answered(handle: string, url: string | null): void;
}

export class PictureFinder {
  private readonly pending = new Map<string, ShopperEvent[]>();

  constructor(private readonly d: PictureFinderDeps) {}

  find(event: ShopperEvent): void {
    if (pictureUrl(event.image) !== null) {
      this.noted(event);
      return;
    }
    delete event.image;
    const handle = typeof event.handle === 'string' && event.handle ? event.handle : null;
    if (!handle) return;
    const known = this.d.pictures.peek(handle);
    if (known !== undefined) {
      if (known === null) delete event.handle;
      else this.take(event, known);
      return;
    }
    const waiting = this.pending.get(handle);
    if (waiting) {
      waiting.push(event);
      return;
    }
    this.pending.set(handle, [event]);
    void this.d.pictures.find(handle).catch(() => null).then((url) => {
      const events = this.pending.get(handle) ?? [];
      this.pending.delete(handle);
      for (const e of events) if (url) this.take(e, url);
      this.d.answered(handle, url);
    });
  }

  private take(event: ShopperEvent, url: string): void {
    event.image = url;
    this.noted(event);
  }

  private noted(event: ShopperEvent): void {
    if (this.d.noteTop(event)) this.d.scheduleProducts();
  }
}
