// The self-test run in the main view of the application, on the in-memory demo account.
import type { Feature } from '../../app/page-context';
import { DemoSource } from '../../service/demo-source';
import { runSelftest } from './selftest-run';

export const selftest: Feature = {
  name: 'selftest',
  start(ctx) {
    const { host, view, activeStore, services, life, win, doc, settings } = ctx;
    if (!host || view !== 'main' || !activeStore) return;
    const stage = services.need('shop')?.stage;
    const watch = services.need('watch');
    if (!stage) return;
    const source = new DemoSource(activeStore.handle, ctx.random);
    source.busy = 24;
    void runSelftest({
      invoke: (name) => host.invoke(name),
      note: (text) => host.invoke('selftest_note', { text }),
      stage,
      poll: (now) => source.poll(now),
      replay: (event) => (watch ? watch.replayEvent(event) : stage.ingest(event)),
      wait: (ms) => new Promise((ok) => life.after(ms, ok)),
      every: (ms, fn) => {
        const id = life.every(ms, fn);
        return () => life.cancel(id);
      },
      frame: (fn) => void life.frame(fn),
      now: () => ctx.clock.now(),
      perf: () => win.performance.now(),
      settings: () => settings.get(),
      window: () => ({ width: win.innerWidth, height: win.innerHeight, dpr: win.devicePixelRatio, visible: doc.visibilityState === 'visible' }),
    });
  },
};
