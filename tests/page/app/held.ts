// Counts what a page holds on to: event listeners (removed by hand or by their abort
// signal), observers not disconnected, and, through the fake timers, timers and animation
// frames. Installed before a page starts, read after it stopped.
import { vi } from 'vitest';

interface HeldListener {
  target: EventTarget;
  type: string;
  fn: unknown;
  capture: boolean;
}

export interface Held {
  /** Listeners still attached, each as "type on target". */
  listeners(): string[];
  /** Observers observing and not disconnected. */
  observers(): number;
  /** Fake timers and animation frames still pending. */
  timers(): number;
  restore(): void;
}

const describeTarget = (t: EventTarget): string =>
  t === window ? 'window' : t === document ? 'document' : t instanceof Element ? `${t.tagName.toLowerCase()}${t.id ? `#${t.id}` : ''}` : t.constructor.name;

export function trackHeld(): Held {
  const live = new Set<HeldListener>();
  const captureOf = (options: unknown): boolean =>
    typeof options === 'boolean' ? options : Boolean((options as AddEventListenerOptions | undefined)?.capture);
  const find = (target: EventTarget, type: string, fn: unknown, capture: boolean): HeldListener | undefined =>
    [...live].find((l) => l.target === target && l.type === type && l.fn === fn && l.capture === capture);

  // The document's nodes share one prototype's methods; the window has its own.
  const ownerOf = (o: object): EventTarget => {
    let p: object | null = o;
    while (p && !Object.prototype.hasOwnProperty.call(p, 'addEventListener')) p = Object.getPrototypeOf(p);
    return p as EventTarget;
  };
  const restores: Array<() => void> = [];
  for (const owner of new Set([ownerOf(document), ownerOf(window)])) {
    const add = owner.addEventListener;
    const remove = owner.removeEventListener;
    const addSpy = vi.spyOn(owner, 'addEventListener').mockImplementation(function (this: EventTarget, type, fn, options) {
      add.call(this, type, fn, options);
      // An abort signal's own listeners end with the signal.
      if (!fn || this instanceof AbortSignal) return;
      const capture = captureOf(options);
      if (find(this, type, fn, capture)) return;
      const signal = typeof options === 'object' ? options.signal : undefined;
      if (signal?.aborted) return;
      const entry: HeldListener = { target: this, type, fn, capture };
      live.add(entry);
      signal?.addEventListener('abort', () => live.delete(entry), { once: true });
    });
    const removeSpy = vi.spyOn(owner, 'removeEventListener').mockImplementation(function (this: EventTarget, type, fn, options) {
      remove.call(this, type, fn, options);
      const entry = find(this, type, fn, captureOf(options));
      if (entry) live.delete(entry);
    });
    restores.push(() => addSpy.mockRestore(), () => removeSpy.mockRestore());
  }

  const observing = new Set<object>();
  // A mixin: TypeScript asks for `any[]` constructor arguments.
  const wrap = <T extends new (...args: any[]) => { observe(...args: never[]): void; disconnect(): void }>(Base: T): T =>
    class extends Base {
      override observe(...args: never[]): void {
        observing.add(this);
        super.observe(...args);
      }
      override disconnect(): void {
        observing.delete(this);
        super.disconnect();
      }
    };
  vi.stubGlobal('MutationObserver', wrap(globalThis.MutationObserver));
  if (globalThis.ResizeObserver) vi.stubGlobal('ResizeObserver', wrap(globalThis.ResizeObserver));
  if (globalThis.IntersectionObserver) vi.stubGlobal('IntersectionObserver', wrap(globalThis.IntersectionObserver));

  return {
    listeners: () => [...live].map((l) => `${l.type} on ${describeTarget(l.target)}`),
    observers: () => observing.size,
    timers: () => vi.getTimerCount(),
    restore() {
      for (const undo of restores) undo();
      vi.unstubAllGlobals();
    },
  };
}
