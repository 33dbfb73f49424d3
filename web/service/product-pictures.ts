// Product pictures from the store's own public product data: a few requests at a time, one per
// handle, remembered for the page's life and cached per store domain.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../settings/storage';
import { demoStoreDomain } from './demo-store';
import { pictureUrl } from './picture-url';

export const picturesPrefix = 'vantor.pics.v1.';
const cachedPictures = 400;
const runningAtOnce = 3;
export const pictureWaitMs = 8_000;

const usableDomain = /^[a-z0-9.-]*\.[a-z]{2,}$/i;

/** The store's domain lower-cased, or null when it is no usable domain (or the demo store's). */
export function pictureDomain(domain: unknown): string | null {
  if (typeof domain !== 'string' || !usableDomain.test(domain)) return null;
  const lower = domain.toLowerCase();
  return lower === demoStoreDomain ? null : lower;
}

/** The picture of a product answer: its `image`, else its first of `images`, if accepted. */
export function productPicture(answer: unknown): string | null {
  const product = (answer as { product?: unknown } | null)?.product;
  if (typeof product !== 'object' || product === null) return null;
  const { image, images } = product as { image?: { src?: unknown } | null; images?: unknown };
  const src = image && typeof image === 'object' ? image.src : undefined;
  if (src !== undefined && src !== null) return pictureUrl(src);
  const first: unknown = Array.isArray(images) ? images[0] : undefined;
  return first && typeof first === 'object' ? pictureUrl((first as { src?: unknown }).src) : null;
}

export type FetchLike = (url: string, init: RequestInit) => Promise<Pick<Response, 'ok' | 'json'>>;

export interface ProductPicturesOptions {
  storage: KeyValueStorage | null;
  fetch?: FetchLike;
  setTimer?: (fn: () => void, ms: number) => unknown;
  clearTimer?: (timer: unknown) => void;
}

/** One store's picture finder. */
export class ProductPictures {
  readonly domain: string | null;
  /** Handle → picture, or null for a product without one; in the order the pictures were added. */
  private readonly known = new Map<string, string | null>();
  private readonly running = new Map<string, Promise<string | null>>();
  private readonly waiting: Array<() => void> = [];
  private active = 0;
  private readonly storage: KeyValueStorage | null;
  private readonly fetcher: FetchLike | null;
  private readonly setTimer: (fn: () => void, ms: number) => unknown;
  private readonly clearTimer: (timer: unknown) => void;

  constructor(domain: unknown, options: ProductPicturesOptions) {
    this.domain = pictureDomain(domain);
    this.storage = options.storage;
    this.fetcher = options.fetch ?? (typeof fetch === 'function' ? (url, init) => fetch(url, init) : null);
    this.setTimer = options.setTimer ?? ((fn, ms) => setTimeout(fn, ms));
    this.clearTimer = options.clearTimer ?? ((timer) => clearTimeout(timer as ReturnType<typeof setTimeout>));
    if (this.domain === null) return;
    const cached = parseJson(readStored(this.storage, picturesPrefix + this.domain));
    if (typeof cached !== 'object' || cached === null || Array.isArray(cached)) return;
    for (const [handle, address] of Object.entries(cached)) {
      const accepted = pictureUrl(address);
      if (accepted !== null) this.known.set(handle, accepted);
    }
  }

  /** undefined: never asked; null: no picture; else the picture. */
  peek(handle: string): string | null | undefined {
    return this.known.get(handle);
  }

  find(handle: string): Promise<string | null> {
    if (this.domain === null || typeof handle !== 'string' || handle === '') return Promise.resolve(null);
    if (this.known.has(handle)) return Promise.resolve(this.known.get(handle) ?? null);
    const already = this.running.get(handle);
    if (already) return already;
    const request = this.queued(() => this.request(handle)).then((picture) => {
      this.running.delete(handle);
      this.remember(handle, picture);
      return picture;
    });
    this.running.set(handle, request);
    return request;
  }

  private queued(task: () => Promise<string | null>): Promise<string | null> {
    return new Promise<void>((start) => {
      if (this.active < runningAtOnce) {
        this.active += 1;
        start();
      } else {
        this.waiting.push(() => start());
      }
    }).then(task).finally(() => {
      const next = this.waiting.shift();
      if (next) next();
      else this.active -= 1;
    });
  }

  private async request(handle: string): Promise<string | null> {
    if (!this.fetcher || this.domain === null) return null;
    const controller = new AbortController();
    const timer = this.setTimer(() => controller.abort(), pictureWaitMs);
    try {
      const answer = await this.fetcher(`https://${this.domain}/products/${encodeURIComponent(handle)}.json`, {
        credentials: 'omit', referrerPolicy: 'no-referrer', signal: controller.signal,
      });
      if (!answer.ok) return null;
      return productPicture(await answer.json());
    } catch {
      return null;
    } finally {
      this.clearTimer(timer);
    }
  }

  private remember(handle: string, picture: string | null): void {
    this.known.delete(handle);
    this.known.set(handle, picture);
    if (picture === null || this.domain === null) return;
    const pictures = [...this.known].filter((entry): entry is [string, string] => entry[1] !== null).slice(-cachedPictures);
    writeStored(this.storage, picturesPrefix + this.domain, JSON.stringify(Object.fromEntries(pictures)));
  }
}
