// Replays the demo store's activity straight into the shop, once a second, for the self-test
// run while no watch loop polls the source.
import type { ActivitySource } from '../service/activity-source';
import type { ShopperEvent } from '../service/events';

export function replayDemo(source: ActivitySource, ingest: (event: ShopperEvent) => void, win: Window, everyMs = 1000): () => void {
  let busy = false;
  const tick = async () => {
    if (busy) return;
    busy = true;
    try {
      for (const event of await source.poll(Date.now())) ingest(event);
    } catch {
      // The demo source does not fail; a live one is the watch loop's business.
    } finally {
      busy = false;
    }
  };
  void tick();
  const timer = win.setInterval(() => void tick(), everyMs);
  return () => win.clearInterval(timer);
}
