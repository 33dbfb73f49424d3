// The self-test run: fills the shop with demo shoppers quickly, keeps them coming at ten times
// the real pace, measures the drawing rate for 20 s and hands one line to the host. Asked for a
// number of shoppers (the frame benchmark), it keeps exactly that many in the shop instead. The end of
// the measurement is a timer, so a hidden window that draws nothing still finishes.
import type { ShopperEvent } from '../../service/events';
import { lookIds, storeTypes } from '../../settings/settings';
import { frameGapsNote, selftestNote } from './selftest-note';

export interface SelftestStage {
  setStoreType(type: string): void;
  build(look: string): Promise<void>;
  holdQuality: boolean;
  /** True while a newly built shop is still being handed to the renderer. */
  readonly warming?: boolean;
  /** Seconds of shop time still to catch up on (the fast-forward above leaves its own time owed). */
  readonly behind?: number;
  /** Whether the built shop has been drawn at least once (the loading card is gone). */
  readonly drawnOnce: boolean;
  /** Triangles and draw calls of the last drawn frame, every pass of it. */
  readonly frameCounts?: { readonly triangles: number; readonly calls: number };
  setQuality(level: number, save?: boolean): void;
  step(dt: number): void;
  readonly frames: number;
  readonly drawMs: number;
  readonly quality: number;
  readonly people: { readonly size: number };
  readonly renderer: { info: { render: { triangles: number; calls: number }; memory: { textures: number; geometries: number } } } | null;
}

export interface SelftestDeps {
  invoke(name: 'selftest_wanted' | 'selftest_full' | 'selftest_shop'): Promise<unknown>;
  note(text: string): Promise<unknown>;
  stage: SelftestStage;
  /** A demo source of 24 visitors at once on the store. */
  poll(now: number): Promise<ShopperEvent[]>;
  /** A crowd of `count` shoppers who stay: what to send at `now` to keep them in and busy. */
  crowd(count: number): { events(now: number): ShopperEvent[] };
  /** Stops the store's own activity and sends its shoppers out: the steady crowd is then alone. */
  quiet(): void;
  replay(event: ShopperEvent): void;
  wait(ms: number): Promise<void>;
  every(ms: number, fn: () => void): () => void;
  frame(fn: (time: number) => void): void;
  now(): number;
  /** Performance time in ms, as the frames report it. */
  perf(): number;
  settings(): { look: string; storeType: string };
  window(): { width: number; height: number; dpr: number; visible: boolean };
  /** Rectangles of the page's blurred layers over the shop, "x,y,w,h" each, in CSS pixels. */
  blurred?(): string[];
  /** After the notes, with the steady crowd still fed: weighs the parts of a frame; `pauseFeeding` answers how to resume it. */
  weigh?(pauseFeeding: () => () => void): Promise<void>;
  /** Whether the steady crowd stays fed after the run (the long benchmarks watch it for an hour). */
  keepFeeding?(): boolean;
  /** What the drawn scenes hold in memory, as a note of its own. */
  memory?(): string;
  /** What the renderer draws with: pixel ratio, shadow maps, antialiasing. */
  drawing?(): { pixelRatio: number; shadowMaps: boolean; antialias: boolean };
}

const measureMs = 20_000;
/** With a steady crowd (the frame benchmark) longer: software rendering draws seconds apart. */
const steadyMeasureMs = 60_000;
/** The longest wait for the built shop and its shoppers; past it the shop is measured as it is. */
const readyLimitMs = 300_000;

/** Runs once; answers the note sent, or null when the run did not start or a command failed. */
export async function runSelftest(deps: SelftestDeps): Promise<string | null> {
  try {
    if ((await deps.invoke('selftest_wanted')) !== true) return null;
    const shop = await deps.invoke('selftest_shop');
    const [look, type, shoppers] = Array.isArray(shop) ? shop : [null, null, null];
    // A look or type this page does not know is treated as not asked for: the note names the ones in force.
    const testedLook = (lookIds as readonly unknown[]).includes(look) ? (look as string) : null;
    const testedType = (storeTypes as readonly unknown[]).includes(type) ? (type as string) : null;
    if (testedType) deps.stage.setStoreType(testedType);
    if (testedLook) await deps.stage.build(testedLook);
    const steady = typeof shoppers === 'number' ? deps.crowd(shoppers) : null;
    if (steady) deps.quiet();
    const feed = steady ? async (now: number) => steady.events(now) : (now: number) => deps.poll(now);
    if ((await deps.invoke('selftest_full')) === true) {
      deps.stage.holdQuality = true;
      deps.stage.setQuality(0, false);
    }
    await deps.wait(4_000);
    let clock = deps.now();
    for (let i = 0; i < 3_000; i++) {
      clock += 50;
      if (i % 10 === 0) for (const event of await feed(clock)) deps.replay(event);
      deps.stage.step(0.05);
    }
    const keepUp = () => deps.every(500, () => {
      clock += 5_000;
      void feed(clock).then((events) => events.forEach((e) => deps.replay(e)));
    });
    let stopKeepUp = keepUp();
    await deps.wait(3_000);
    // Measure the built shop, drawn (no loading card) and no longer being handed to the
    // renderer, with the steady crowd all in and the shop caught up on the time the
    // fast-forward took. A window that draws nothing never gets there, and is measured as it is.
    const wanted = steady ? shoppers as number : 0;
    const ready = () => !deps.stage.warming && deps.stage.drawnOnce && deps.stage.people.size >= wanted && !(deps.stage.behind ?? 0);
    const waitStart = deps.perf();
    while (!ready() && deps.window().visible && deps.perf() - waitStart < readyLimitMs) await deps.wait(250);
    const waitedFor = ready() ? `drawn_shop_and_${wanted}_shoppers_caught_up` : deps.window().visible ? 'gave_up' : 'hidden';
    const waitedMs = deps.perf() - waitStart;
    const framesBefore = deps.stage.frames;
    const start = deps.perf();
    const intervals: number[] = [];
    // Gaps between frames the stage drew, apart from the animation frames it let pass.
    const drawnGaps: number[] = [];
    let drawnAt: number | null = null;
    let drawnFrames = deps.stage.frames;
    let fewest = deps.stage.people.size;
    let last: number | null = null;
    let measuring = true;
    const onFrame = (time: number) => {
      if (!measuring) return;
      intervals.push(time - (last ?? start));
      last = time;
      if (deps.stage.frames !== drawnFrames) {
        drawnFrames = deps.stage.frames;
        if (drawnAt !== null) drawnGaps.push(time - drawnAt);
        drawnAt = time;
      }
      fewest = Math.min(fewest, deps.stage.people.size);
      deps.frame(onFrame);
    };
    deps.frame(onFrame);
    await deps.wait(steady ? steadyMeasureMs : measureMs);
    measuring = false;
    const win = deps.window();
    const info = deps.stage.renderer?.info;
    const settings = deps.settings();
    const drawing = deps.drawing?.();
    const text = selftestNote({
      frames: deps.stage.frames - framesBefore,
      measuredMs: last === null ? 0 : last - start,
      intervals: intervals.slice(1),
      drawMs: deps.stage.drawMs,
      quality: deps.stage.quality,
      shoppers: deps.stage.people.size,
      width: win.width, height: win.height, dpr: win.dpr, visible: win.visible,
      look: testedLook ?? settings.look,
      type: testedType ?? settings.storeType,
      triangles: info?.render.triangles ?? 0, calls: info?.render.calls ?? 0,
      textures: info?.memory.textures ?? 0, geometries: info?.memory.geometries ?? 0,
    });
    await deps.note(text);
    if (steady) {
      await deps.note(frameGapsNote({
        drawnGaps, fewestShoppers: Math.min(fewest, deps.stage.people.size),
        waitedFor, waitedMs,
        frameTriangles: deps.stage.frameCounts?.triangles ?? 0, frameCalls: deps.stage.frameCounts?.calls ?? 0,
        pixelRatio: drawing?.pixelRatio ?? 0, shadowMaps: drawing?.shadowMaps ?? false, antialias: drawing?.antialias ?? false,
        blurred: deps.blurred?.() ?? [],
      }));
    }
    if (steady && deps.memory) await deps.note(deps.memory());
    // The frame-cost benchmark's turn, in the same state: the crowd still fed.
    if (steady && deps.weigh) {
      await deps.weigh(() => {
        stopKeepUp();
        return () => void (stopKeepUp = keepUp());
      });
    }
    if (!(steady && deps.keepFeeding?.())) stopKeepUp();
    return text;
  } catch {
    return null;
  }
}
