// Store logos, loaded once and trimmed to the box of their visible pixels. A small cache: it
// starts again from empty before it would hold more than it may.
export const logoCacheLimit = 16;

export interface PixelBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The box of the pixels whose alpha is above 12; null when there are none. */
export function visibleBox(alpha: (x: number, y: number) => number, width: number, height: number): PixelBox | null {
  let left = width;
  let right = -1;
  let top = height;
  let bottom = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (alpha(x, y) <= 12) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      if (y > bottom) bottom = y;
    }
  }
  if (right < 0) return null;
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}

/** Loaded logos by address; callbacks of a logo that fails are never called. */
export class LogoCache<L> {
  private readonly done = new Map<string, L>();
  private readonly pending = new Map<string, Array<(logo: L) => void>>();

  constructor(private readonly load: (url: string) => Promise<L>) {}

  get size(): number {
    return this.done.size;
  }

  with(url: string, fn: (logo: L) => void): void {
    const ready = this.done.get(url);
    if (ready !== undefined) {
      fn(ready);
      return;
    }
    const waiting = this.pending.get(url);
    if (waiting) {
      waiting.push(fn);
      return;
    }
    if (this.done.size >= logoCacheLimit) this.done.clear();
    const list = [fn];
    this.pending.set(url, list);
    let loading: Promise<L>;
    try {
      loading = this.load(url);
    } catch (error) {
      loading = Promise.reject(error);
    }
    loading.then(
      (logo) => {
        this.pending.delete(url);
        if (this.done.size >= logoCacheLimit) this.done.clear();
        this.done.set(url, logo);
        for (const cb of list) cb(logo);
      },
      () => {
        this.pending.delete(url);
      },
    );
  }
}
