// Everything one feature holds on the page: its timers, listeners, animation frames,
// observers and subscriptions. Stopping the lifetime releases all of them, so a stopped page
// leaves nothing running behind it.

/** Anything with a `disconnect`: mutation, resize and intersection observers. */
export interface Observing {
  disconnect(): void;
}

/** The window's timer and frame functions the lifetime schedules through. */
export type TimerHost = Pick<Window, 'setTimeout' | 'clearTimeout' | 'setInterval' | 'clearInterval' | 'requestAnimationFrame' | 'cancelAnimationFrame'>;

export class Lifetime {
  private readonly aborter = new AbortController();
  private readonly timeouts = new Set<number>();
  private readonly intervals = new Set<number>();
  private readonly frames = new Set<number>();
  private readonly releases: Array<() => void> = [];

  constructor(private readonly timers: TimerHost) {}

  /** Aborts when the lifetime stops; hand it to `addEventListener` and to panel factories. */
  get signal(): AbortSignal {
    return this.aborter.signal;
  }

  get stopped(): boolean {
    return this.aborter.signal.aborted;
  }

  /** Runs `fn` every `ms` until the lifetime stops. */
  every(ms: number, fn: () => void): number {
    const id = this.timers.setInterval(fn, ms);
    this.intervals.add(id);
    return id;
  }

  /** Runs `fn` once after `ms`, unless the lifetime stops first. */
  after(ms: number, fn: () => void): number {
    const id = this.timers.setTimeout(() => {
      this.timeouts.delete(id);
      fn();
    }, ms);
    this.timeouts.add(id);
    return id;
  }

  /** Cancels a timer made by `every` or `after`. */
  cancel(id: number): void {
    if (this.timeouts.delete(id)) this.timers.clearTimeout(id);
    if (this.intervals.delete(id)) this.timers.clearInterval(id);
  }

  /** One animation frame, cancelled when the lifetime stops first. */
  frame(fn: (time: number) => void): number {
    const id = this.timers.requestAnimationFrame((time) => {
      this.frames.delete(id);
      fn(time);
    });
    this.frames.add(id);
    return id;
  }

  /** A listener removed when the lifetime stops. */
  listen<K extends keyof WindowEventMap>(target: Window, type: K, fn: (event: WindowEventMap[K]) => void, options?: AddEventListenerOptions): void;
  listen<K extends keyof DocumentEventMap>(target: Document, type: K, fn: (event: DocumentEventMap[K]) => void, options?: AddEventListenerOptions): void;
  listen<K extends keyof HTMLElementEventMap>(target: HTMLElement, type: K, fn: (event: HTMLElementEventMap[K]) => void, options?: AddEventListenerOptions): void;
  listen(target: EventTarget, type: string, fn: (event: Event) => void, options?: AddEventListenerOptions): void {
    if (this.stopped) return;
    target.addEventListener(type, fn, { ...options, signal: this.signal });
  }

  /** An observer disconnected when the lifetime stops. */
  observe<T extends Observing>(observer: T): T {
    this.releases.push(() => observer.disconnect());
    return observer;
  }

  /** Runs `release` when the lifetime stops: an unsubscribe, a stop of something the feature made. */
  onStop(release: () => void): void {
    this.releases.push(release);
  }

  /** Releases everything, the last registered first. Stopping twice does nothing more. */
  stop(): void {
    if (this.stopped) return;
    this.aborter.abort();
    for (const id of this.timeouts) this.timers.clearTimeout(id);
    for (const id of this.intervals) this.timers.clearInterval(id);
    for (const id of this.frames) this.timers.cancelAnimationFrame(id);
    this.timeouts.clear();
    this.intervals.clear();
    this.frames.clear();
    for (const release of this.releases.splice(0).reverse()) release();
  }
}
