// The self-test run in the main view of the application, on the in-memory demo account.
import type { Feature } from '../../app/page-context';
import { DemoSource } from '../../service/demo-source';
import type * as THREE from 'three';
import type { Stage } from '../../stage/core/stage';
import { noteFirstShopFrame } from './first-shop-frame';
import { runSelftest } from './selftest-run';
import { SteadyCrowd } from './steady-crowd';
import { blurredLayers } from './blurred-layers';
import { notingLayoutWrites, layoutNote } from './layout-notes';
import { controlPlaces, watchControlPlaces } from './control-places';
import { useLayoutStorage } from '../../stage/layout/layoutState';
import { serialiseLayoutRecord } from '../../stage/layout/layoutRecord';
import { pageStorage } from '../../settings/storage';
import { sceneMemory, sceneMemoryNote } from './scene-memory';

/** Set to "1" in local storage, the self-test goes on to weigh the parts of a frame. */
const frameCostKey = 'vantor.bench.frame-costs';
const keepCrowdKey = 'vantor.bench.keep-crowd';

export const selftest: Feature = {
  name: 'selftest',
  start(ctx) {
    const { host, view, activeStore, services, life, win, doc, settings } = ctx;
    if (!host || view !== 'main' || !activeStore) return;
    const watch = services.need('watch');
    let begun = false;
    const begin = (stage: Stage) => {
      begun = true;
      void host.invoke('selftest_wanted').then((wanted) => {
        if (wanted !== true) return;
        const note = (text: string) => void host.invoke('selftest_note', { text }).catch(() => {});
        // The layout as stored from now on, and as the shop first stands drawn with it.
        const { layout } = stage;
        const storage = layout.storage === undefined ? pageStorage() : layout.storage;
        if (layout.storageKey && storage) useLayoutStorage(layout, notingLayoutWrites(storage, layout.storageKey, note));
        noteFirstShopFrame({
          drawn: () => stage.drawnOnce,
          frame: (fn) => void life.frame(fn),
          note: (text) => {
            note(text);
            note(layoutNote('shown', serialiseLayoutRecord(layout)));
            // From then on, where the arrange journey's controls stand, for a test that clicks them.
            watchControlPlaces(() => controlPlaces(doc, win), (ms, fn) => {
              const id = life.every(ms, fn);
              return () => life.cancel(id);
            }, (places) => note(`controls ${places}`));
          },
          perf: () => win.performance.now(),
        });
      }, () => {});
      // Every scene the renderer draws, so what they hold can be counted after the run.
      const drawn = new Set<THREE.Object3D>();
      const renderer = stage.renderer;
      if (renderer) {
        const render = renderer.render.bind(renderer);
        renderer.render = (scene, camera) => {
          drawn.add(scene);
          render(scene, camera);
        };
      }
      const source = new DemoSource(activeStore.handle, ctx.random);
      source.busy = 24;
      void runSelftest({
        invoke: (name) => host.invoke(name),
        note: (text) => host.invoke('selftest_note', { text }),
        stage,
        poll: (now) => source.poll(now),
        crowd: (count) => new SteadyCrowd(count, ctx.random ?? Math.random, (id) => {
          const person = stage.people.get(id);
          return person && !person.leaving && !person.gone ? person.queue.length : null;
        }),
        quiet: () => {
          watch?.stop();
          for (const person of stage.people.values()) stage.ingest({ t: Date.now(), visitor: person.visitor, activity: 'leave' });
        },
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
        blurred: () => blurredLayers(doc, win),
        // The frame-cost benchmark asks for the parts of a frame to be weighed after the run.
        weigh: async (pauseFeeding) => {
          if (win.localStorage.getItem(frameCostKey) !== '1') return;
          // Loaded only when asked: it needs three.js, which stays out of the first script.
          const { measureFrameCosts } = await import('./frame-costs');
          await measureFrameCosts({
            stage, doc, pauseFeeding,
            wait: (ms) => new Promise((ok) => life.after(ms, ok)),
            frame: (fn) => void life.frame(fn),
            note: (note) => host.invoke('selftest_note', { text: note }),
          }, 20_000);
          await host.invoke('selftest_note', { text: 'frame-cost done' });
        },
        keepFeeding: () => win.localStorage.getItem(keepCrowdKey) === '1',
        memory: () => sceneMemoryNote(sceneMemory(drawn, doc.querySelectorAll('canvas'))),
        drawing: () => {
          const renderer = stage.renderer;
          return {
            pixelRatio: renderer?.getPixelRatio() ?? 0,
            shadowMaps: renderer?.shadowMap.enabled ?? false,
            antialias: renderer?.getContextAttributes()?.antialias ?? false,
          };
        },
      });
    };
    const stage = services.need('shop')?.stage;
    if (stage) begin(stage);
    // The shop's code loads after the panels: the run starts once the shop is there.
    else {
      ctx.on('shop-ready', () => {
        const made = services.need('shop')?.stage;
        if (made && !begun) begin(made);
      });
    }
  },
};
