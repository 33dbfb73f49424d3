// Product pictures shared by address: one load and one material per picture however many
// places show it. An entry leaves the cache when its last user lets it go, so a picture that
// failed is tried again the next time someone asks for it.
export const enum PictureState {
  Loading = 0,
  Ready = 1,
  Failed = 2,
}

export interface PictureEntry<M> {
  url: string;
  state: PictureState;
  mat: M | null;
  aspect: number;
  refs: number;
  waiting: Array<(entry: PictureEntry<M>) => void>;
}

export interface PictureLoader<M> {
  /** Loads the picture at the address and makes its material. */
  load(url: string): Promise<{ mat: M; aspect: number }>;
  free(mat: M): void;
}

export class PictureCache<M> {
  private readonly entries = new Map<string, PictureEntry<M>>();

  constructor(private readonly loader: PictureLoader<M>) {}

  get size(): number {
    return this.entries.size;
  }

  has(url: string): boolean {
    return this.entries.has(url);
  }

  /** The entry of the address with one more user; a new entry starts loading. */
  take(url: string): PictureEntry<M> {
    let entry = this.entries.get(url);
    if (!entry) {
      const made: PictureEntry<M> = { url, state: PictureState.Loading, mat: null, aspect: 1, refs: 0, waiting: [] };
      entry = made;
      this.entries.set(url, made);
      let loading: Promise<{ mat: M; aspect: number }>;
      try {
        loading = this.loader.load(url);
      } catch (error) {
        loading = Promise.reject(error);
      }
      loading.then(
        ({ mat, aspect }) => {
          if (made.refs <= 0) {
            // everyone let go while it loaded
            this.loader.free(mat);
            made.state = PictureState.Failed;
          } else {
            made.mat = mat;
            made.aspect = aspect > 0 && Number.isFinite(aspect) ? aspect : 1;
            made.state = PictureState.Ready;
          }
          this.settle(made);
        },
        () => {
          made.state = PictureState.Failed;
          this.settle(made);
        },
      );
    }
    entry.refs += 1;
    return entry;
  }

  /** Runs fn once the entry has loaded or failed (at once when it already has). */
  whenSettled(entry: PictureEntry<M>, fn: (entry: PictureEntry<M>) => void): void {
    if (entry.state === PictureState.Loading) entry.waiting.push(fn);
    else fn(entry);
  }

  /** One user lets go; the last one frees the material and the entry leaves the cache. */
  drop(entry: PictureEntry<M>): void {
    if (entry.refs <= 0) return;
    entry.refs -= 1;
    if (entry.refs > 0) return;
    if (this.entries.get(entry.url) === entry) this.entries.delete(entry.url);
    if (entry.mat) {
      this.loader.free(entry.mat);
      entry.mat = null;
    }
  }

  private settle(entry: PictureEntry<M>): void {
    for (const fn of entry.waiting.splice(0)) fn(entry);
  }
}
