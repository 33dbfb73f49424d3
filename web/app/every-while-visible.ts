// A repeating timer that runs only while the document is seen: a hidden page is not woken for
// work nobody sees. Shown again, it runs at once and then keeps its period.
import type { Lifetime } from './lifetime';

export function everyWhileVisible(life: Lifetime, doc: Document, ms: number, fn: () => void): void {
  let timer: number | null = null;
  const follow = () => {
    if (doc.visibilityState === 'visible') {
      if (timer !== null) return;
      timer = life.every(ms, fn);
    } else if (timer !== null) {
      life.cancel(timer);
      timer = null;
    }
  };
  life.listen(doc, 'visibilitychange', () => {
    const wasRunning = timer !== null;
    follow();
    if (!wasRunning && timer !== null) fn();
  });
  follow();
}
