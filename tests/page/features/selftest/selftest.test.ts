import { describe, expect, it } from 'vitest';
import type { ShopperEvent } from '../../../../web/service/events';
import { frameGapsNote, selftestNote, type FrameGapFigures, type SelftestFigures } from '../../../../web/features/selftest/selftest-note';
import { runSelftest, type SelftestDeps, type SelftestStage } from '../../../../web/features/selftest/selftest-run';

const keys = [
  'draws_per_sec', 'work_per_frame_ms', 'latest_1pct_tick_ms', 'worst_tick_ms', 'quality', 'shoppers', 'window', 'dpr',
  'visible', 'look', 'type', 'last_pass_triangles', 'last_pass_calls', 'textures', 'geometries',
];

const figures = (over: Partial<SelftestFigures> = {}): SelftestFigures => ({
  frames: 600, measuredMs: 20_000, intervals: [33, 34, 35, 120], drawMs: 12.345, quality: 2, shoppers: 30,
  width: 1440, height: 900, dpr: 1, visible: true, look: 'village', type: 'food',
  triangles: 12000, calls: 300, textures: 40, geometries: 200, ...over,
});

const gapFigures = (over: Partial<FrameGapFigures> = {}): FrameGapFigures => ({
  drawnGaps: [], fewestShoppers: 0, waitedFor: 'drawn_shop_and_30_shoppers', waitedMs: 1250.4, frameTriangles: 30000,
  frameCalls: 320, pixelRatio: 1.25, shadowMaps: false, antialias: true, blurred: ['0,0,300,80', '20,100,280,600'], ...over,
});

describe('the note', () => {
  it('has exactly its fixed keys in order, each with its value', () => {
    const text = selftestNote(figures());
    expect(text.startsWith('draws_per_sec=30.0 (aim 30) work_per_frame_ms=12.3 (budget 33) ')).toBe(true);
    const found = [...text.matchAll(/(?:^| )([a-z_0-9]+)=/g)].map((m) => m[1]);
    expect(found).toEqual(keys);
    expect(text).toContain(' latest_1pct_tick_ms=120 worst_tick_ms=120 quality=2 shoppers=30 window=1440x900 dpr=1 visible=true look=village type=food ');
    expect(text.endsWith(' last_pass_triangles=12000 last_pass_calls=300 textures=40 geometries=200')).toBe(true);
  });

  it('leaves the frame benchmark’s figures to a line of their own', () => {
    expect(frameGapsNote(gapFigures({ drawnGaps: [40, 30, 50, 35], fewestShoppers: 28 }))).toBe(
      'frame-gaps drawn_gap_median_ms=37.5 drawn_gaps=4 fewest_shoppers=28 waited_for=drawn_shop_and_30_shoppers waited_ms=1250 ' +
      'frame_triangles=30000 frame_calls=320 pixel_ratio=1.25 shadow_maps=false antialias=true blurred=0,0,300,80;20,100,280,600');
    expect(frameGapsNote(gapFigures({ drawnGaps: [40, 30, Number.NaN], fewestShoppers: Number.NaN, blurred: [], frameCalls: Number.NaN }))).toMatch(
      /^frame-gaps drawn_gap_median_ms=35\.0 drawn_gaps=2 fewest_shoppers=0 .* frame_calls=0 .* blurred=none$/);
  });

  it('keeps the frame figures’ line within the 500 characters the host takes, at its longest', () => {
    const text = frameGapsNote(gapFigures({
      drawnGaps: [99999.9], fewestShoppers: 60, waitedFor: 'drawn_shop_and_60_shoppers', waitedMs: 600_000, frameTriangles: 99_999_999,
      frameCalls: 99_999, pixelRatio: 1.25, blurred: Array.from({ length: 8 }, () => '1920,1080,1920,1080'),
    }));
    expect(text.length).toBeLessThanOrEqual(500);
  });

  it('takes the 99th percentile at index floor(count × 0.99)', () => {
    const intervals = Array.from({ length: 200 }, (_v, i) => i + 1);
    expect(selftestNote(figures({ intervals }))).toContain('latest_1pct_tick_ms=199 worst_tick_ms=200');
  });

  it('gives finite numbers when nothing was drawn', () => {
    const text = selftestNote(figures({ frames: 0, measuredMs: 0, intervals: [], drawMs: Number.NaN, visible: false }));
    expect(frameGapsNote(gapFigures())).toMatch(/^frame-gaps drawn_gap_median_ms=0\.0 drawn_gaps=0 fewest_shoppers=0 /);
    expect(text).toContain('draws_per_sec=0.0 (aim 30) work_per_frame_ms=0.0 (budget 33) latest_1pct_tick_ms=0 worst_tick_ms=0');
    expect(text).toContain('visible=false');
    expect(text).not.toMatch(/NaN|Infinity/);
  });
});

function fakeRun(answers: Record<string, unknown>, drawFrames: boolean) {
  const notes: string[] = [];
  const calls: string[] = [];
  const stage: SelftestStage & { steps: number; held: boolean[] } = {
    steps: 0, held: [], frames: 0, drawMs: 10, quality: 1, people: { size: 0 }, renderer: null, holdQuality: false, drawnOnce: true,
    setStoreType: (t) => void calls.push(`type ${t}`),
    build: async (l) => void calls.push(`build ${l}`),
    setQuality: (q, save) => void calls.push(`quality ${q} ${save}`),
    step() { this.steps += 1; },
  };
  let perf = 0;
  const polled: number[] = [];
  const crowds: number[] = [];
  const waits: Array<{ ms: number; at: number }> = [];
  let quieted = 0;
  const frameQueue: Array<(t: number) => void> = [];
  const deps: SelftestDeps = {
    invoke: async (name) => {
      if (!(name in answers)) throw new Error('refused');
      return answers[name];
    },
    note: async (text) => void notes.push(text),
    stage,
    poll: async (now) => {
      polled.push(now);
      return [{ t: now, activity: 'enter', visitor: { id: String(now) } } as unknown as ShopperEvent];
    },
    crowd: (count) => {
      crowds.push(count);
      return {
        events: (now) => Array.from({ length: count }, (_v, i) => ({ t: now, activity: 'enter', visitor: { id: `c${i}` } } as unknown as ShopperEvent)),
      };
    },
    replay: () => void ((stage.people as { size: number }).size += 1),
    quiet: () => void (quieted += 1),
    wait: async (ms) => {
      waits.push({ ms, at: perf });
      // Time passes; while measuring, frames arrive every 33 ms when the window draws.
      const end = perf + ms;
      while (drawFrames && frameQueue.length && perf + 33 <= end) {
        perf += 33;
        (stage as { frames: number }).frames += 1;
        frameQueue.shift()!(perf);
      }
      perf = end;
    },
    every: () => () => undefined,
    frame: (fn) => void frameQueue.push(fn),
    now: () => 1_000_000,
    perf: () => perf,
    settings: () => ({ look: 'soft-clay', storeType: 'general' }),
    window: () => ({ width: 800, height: 600, dpr: 2, visible: drawFrames }),
  };
  return { deps, notes, calls, stage, polled, crowds, waits, quieted: () => quieted };
}

describe('the run', () => {
  it('does nothing unless wanted', async () => {
    const { deps, notes } = fakeRun({ selftest_wanted: false }, true);
    expect(await runSelftest(deps)).toBeNull();
    expect(notes).toEqual([]);
  });

  it('tests the look and type asked for, at full quality when asked, fast-forwarding 3,000 steps', async () => {
    const { deps, notes, calls, stage, polled, quieted } = fakeRun({ selftest_wanted: true, selftest_shop: ['village', 'food'], selftest_full: true }, true);
    const text = await runSelftest(deps);
    expect(calls).toEqual(['type food', 'build village', 'quality 0 false']);
    expect(stage.holdQuality).toBe(true);
    expect(stage.steps).toBe(3000);
    expect(polled.slice(0, 2)).toEqual([1_000_050, 1_000_550]);
    expect(polled).toHaveLength(300);
    expect(quieted()).toBe(0);
    expect(notes).toEqual([text]);
    expect(text).toMatch(/^draws_per_sec=30\.\d \(aim 30\) /);
    expect(text).toContain('look=village type=food');
  });

  it.each([
    ['an unknown look', ['neon', 'food'], 'look=soft-clay type=food', ['type food']],
    ['an unknown type', ['village', 'gadgets'], 'look=village type=general', ['build village']],
    ['both unknown', ['neon', 'gadgets'], 'look=soft-clay type=general', []],
    ['words of another kind', [7, { type: 'food' }], 'look=soft-clay type=general', []],
  ])('treats %s as not asked for and names the ones in force', async (_name, asked, named, stageCalls) => {
    const { deps, calls } = fakeRun({ selftest_wanted: true, selftest_shop: asked, selftest_full: false }, true);
    const text = await runSelftest(deps);
    expect(calls).toEqual(stageCalls);
    expect(text).toContain(` ${named} `);
  });

  it('measures once the shop is no longer warming, in a window that draws', async () => {
    const { deps, stage, waits } = fakeRun({ selftest_wanted: true, selftest_shop: [null, null], selftest_full: false }, true);
    let warmUntil = 0;
    Object.defineProperty(stage, 'warming', { get: () => waits.length < warmUntil });
    warmUntil = 6;
    await runSelftest(deps);
    expect(waits.map((w) => w.ms)).toEqual([4_000, 3_000, 250, 250, 250, 250, 20_000]);
  });

  it.each([
    ['the drawn shop', true, false, false],
    ['the whole crowd', false, true, false],
    ['the catch-up on the fast-forward’s time', false, false, true],
  ])('waits for %s before measuring, and says so', async (_what, undrawn, late, behind) => {
    const fake = fakeRun({ selftest_wanted: true, selftest_shop: ['village', null, 60], selftest_full: false }, true);
    const { deps, stage, waits, notes } = fake;
    if (undrawn) Object.defineProperty(stage, 'drawnOnce', { get: () => waits.length >= 8 });
    // The crowd's last shopper comes in only after the sixth wait.
    if (late) Object.defineProperty(stage, 'people', { get: () => ({ size: waits.length < 8 ? 59 : 60 }) });
    if (behind) Object.defineProperty(stage, 'behind', { get: () => (waits.length < 8 ? 4.5 : 0) });
    await runSelftest(deps);
    expect(waits.map((w) => w.ms)).toEqual([4_000, 3_000, 250, 250, 250, 250, 250, 250, 60_000]);
    expect(notes[1]).toContain(' waited_for=drawn_shop_and_60_shoppers_caught_up waited_ms=1500 ');
  });

  it('measures the shop as it is when the crowd never comes in, and says so', async () => {
    const { deps, stage, waits, notes } = fakeRun({ selftest_wanted: true, selftest_shop: ['village', null, 60], selftest_full: false }, true);
    Object.defineProperty(stage, 'people', { get: () => ({ size: 12 }) });
    await runSelftest(deps);
    expect(waits.at(-1)?.ms).toBe(60_000);
    expect(notes[1]).toContain(' waited_for=gave_up waited_ms=300000 ');
  });

  it.each([
    [0, 0],
    [60, 60 * 300],
  ])('asked for a steady %i shoppers, feeds the crowd instead of the demo source', async (count, replayed) => {
    const { deps, notes, stage, polled, crowds, quieted, waits } = fakeRun({ selftest_wanted: true, selftest_shop: ['village', null, count], selftest_full: false }, true);
    const text = await runSelftest(deps);
    expect(polled).toEqual([]);
    expect(crowds).toEqual([count]);
    expect(quieted()).toBe(1);
    expect(stage.people.size).toBe(replayed);
    expect(text).toContain(`shoppers=${replayed} `);
    // The note keeps its fixed format; the benchmark's figures follow in a line of their own.
    expect(notes[0]).toBe(text);
    expect(notes).toHaveLength(2);
    expect(notes[1]).toMatch(new RegExp(`^frame-gaps drawn_gap_median_ms=33\\.0 drawn_gaps=\\d{4} fewest_shoppers=${replayed} waited_for=drawn_shop_and_${count}_shoppers_caught_up `));
    expect(waits.at(-1)?.ms).toBe(60_000);
  });

  it('lets the frame-cost benchmark weigh the frame after the notes, the crowd still fed until it is done', async () => {
    const { deps, notes } = fakeRun({ selftest_wanted: true, selftest_shop: ['village', null, 60], selftest_full: false }, true);
    let running = 0;
    deps.every = () => {
      running += 1;
      return () => void (running -= 1);
    };
    const seen: string[] = [];
    deps.weigh = async (pauseFeeding) => {
      seen.push(`notes ${notes.length}, fed ${running}`);
      const resume = pauseFeeding();
      seen.push(`paused, fed ${running}`);
      resume();
      seen.push(`resumed, fed ${running}`);
    };
    await runSelftest(deps);
    expect(seen).toEqual(['notes 2, fed 1', 'paused, fed 0', 'resumed, fed 1']);
    expect(running).toBe(0);
  });

  it.each([
    { keep: false, shoppers: 60, fedAfter: 0 },
    { keep: true, shoppers: 60, fedAfter: 1 },
    // Without a steady crowd there is nothing of it to keep fed.
    { keep: true, shoppers: null, fedAfter: 0 },
  ])('after the run keeps the steady crowd fed only when a long benchmark asks: %o', async ({ keep, shoppers, fedAfter }) => {
    const { deps } = fakeRun({ selftest_wanted: true, selftest_shop: ['village', null, shoppers], selftest_full: false }, true);
    let running = 0;
    deps.every = () => {
      running += 1;
      return () => void (running -= 1);
    };
    deps.keepFeeding = () => keep;
    await runSelftest(deps);
    expect(running).toBe(fedAfter);
  });

  it('names the settings’ look and type when none is asked for, and ends by its timer in a window that draws nothing', async () => {
    const { deps, notes } = fakeRun({ selftest_wanted: true, selftest_shop: [null, null], selftest_full: false }, false);
    Object.defineProperty(deps.stage, 'warming', { get: () => true });
    const text = await runSelftest(deps);
    expect(notes).toHaveLength(1);
    expect(text).toContain('draws_per_sec=0.0 (aim 30)');
    expect(text).toContain('look=soft-clay type=general');
    expect(text).toContain('visible=false');
  });

  it('a refused command ends the run without a note', async () => {
    const { deps, notes } = fakeRun({ selftest_wanted: true, selftest_shop: [null, null] }, true);
    expect(await runSelftest(deps)).toBeNull();
    expect(notes).toEqual([]);
  });
});
