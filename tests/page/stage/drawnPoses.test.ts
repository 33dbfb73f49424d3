// @vitest-environment happy-dom
// Figures are posed by drawn frames, not by simulation steps, and a long catch-up runs in slices
// with the page free in between.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Stage, type StageOptions } from '../../../web/stage/core/stage';
import { freshStageState } from '../../../web/stage/core/stageState';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import { seeded } from '../service/seeded';
import { fakeGraphics } from './fixtures/fakeGraphics';
import { ev, stubFigure, visitor, type StubFigure } from './people';
import { quietStageEvents } from './fixtures/quietEvents';
import { leaveDrawingWorld, useDrawingWorld } from './fixtures/drawnStage';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });

const events = quietStageEvents();

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

interface Posed {
  name: string;
  dt: number;
}

/** A drawing stage with its shop built and three shoppers in it; every figure logs its posing. */
async function drawingStage(options: StageOptions = {}) {
  const figures = new Map<string, StubFigure & { posed: Posed[] }>();
  const { graphics, rendered } = fakeGraphics();
  const host = document.createElement('div');
  document.body.append(host);
  const stage = new Stage(host, events, {
    graphics,
    state: freshStageState(seeded(3)),
    reducedMotion: () => true,
    loadModels: () => Promise.resolve(emptySet()),
    makeFigure: (v) => {
      const figure = Object.assign(stubFigure(), { posed: [] as Posed[] });
      figure.pose = (name, _clock, dt) => figure.posed.push({ name, dt });
      figures.set(v.id, figure);
      return figure;
    },
    ...options,
  });
  // The warm-up waits on frames and at most two seconds for the shaders.
  await vi.advanceTimersByTimeAsync(3000);
  expect(stage.ready && !stage.warming).toBe(true);
  for (const id of ['a', 'b', 'c']) stage.ingest(ev(visitor(id), 'enter'));
  const shoppers = () => ['a', 'b', 'c'].map((id) => figures.get(id)!);
  const staff = () => [...figures.entries()].filter(([id]) => id.startsWith('staff')).map(([, f]) => f);
  return { stage, rendered, shoppers, staff };
}

/** Lets the page draw exactly one more frame, answering how many draws it made. */
async function oneFrame(stage: Stage, rendered: ReturnType<typeof fakeGraphics>['rendered']): Promise<number> {
  const frames = stage.frames;
  const draws = rendered.mock.calls.length;
  while (stage.frames === frames) await vi.advanceTimersByTimeAsync(5);
  return rendered.mock.calls.length - draws;
}

describe('posing figures', () => {
  it('happens only on drawn frames, once per figure, for all the time stepped since', async () => {
    const { stage, rendered, shoppers, staff } = await drawingStage();
    expect(staff()).toHaveLength(3);
    await oneFrame(stage, rendered);
    const before = [...shoppers(), ...staff()].map((f) => f.posed.length);

    for (let i = 0; i < 25; i++) stage.step(0.1);
    expect([...shoppers(), ...staff()].map((f) => f.posed.length)).toEqual(before);

    expect(await oneFrame(stage, rendered)).toBeGreaterThan(0);
    for (const [i, figure] of [...shoppers(), ...staff()].entries()) {
      expect(figure.posed).toHaveLength(before[i]! + 1);
      // The 25 steps and whatever the frame itself simulated, in one go.
      expect(figure.posed.at(-1)!.dt).toBeGreaterThanOrEqual(2.5 - 1e-9);
    }
  });

  it('poses a shopper hidden by solo view when it shows again, with the time it missed', async () => {
    const { stage, rendered, shoppers } = await drawingStage();
    await oneFrame(stage, rendered);
    const a = stage.people.get('a')!;
    stage.select(a);
    stage.showAlone(true);
    const [, b] = shoppers();
    const seen = b!.posed.length;
    for (let i = 0; i < 10; i++) stage.step(0.1);
    await oneFrame(stage, rendered);
    expect(b!.posed).toHaveLength(seen);
    stage.showAlone(false);
    await oneFrame(stage, rendered);
    expect(b!.posed).toHaveLength(seen + 1);
    expect(b!.posed.at(-1)!.dt).toBeGreaterThanOrEqual(1 - 1e-9);
  });
});

describe('catching up after a long pause', () => {
  it('runs in slices that each end by the time limit, yielding to the page between them, and poses once at the end', async () => {
    let steady = 0;
    const yields: Array<() => void> = [];
    const { stage, rendered, staff } = await drawingStage({
      // Every look at the steady clock finds a millisecond gone: a slice holds 40 of them.
      monotonic: () => steady++,
      yieldTo: (next) => yields.push(next),
    });
    await oneFrame(stage, rendered);
    // The assistants stay the whole five minutes; the shoppers leave on their own within it.
    const seen = staff().map((f) => f.posed.length);
    const startedAt = stage.now;
    // The document hides: no frames, and the slow timer is held off by the fake clock.
    stage.advance(0);
    const slices: number[] = [];
    slices.push(stage.advance(600_000));
    while (yields.length) {
      expect(yields).toHaveLength(1);
      const before = steady;
      yields.shift()!();
      slices.push(Math.round((steady - before) * 10) / 10);
    }
    expect(stage.now - startedAt).toBeCloseTo(300, 6);
    expect(stage.behind).toBe(0);
    // 3000 steps of 0.1 s, at most 41 looks at the clock a slice: many slices, each short.
    expect(slices.length).toBeGreaterThanOrEqual(3000 / 40);
    expect(Math.max(...slices.slice(1))).toBeLessThanOrEqual(41);
    // Nothing was drawn meanwhile, so nobody was posed; the next frame poses each figure once.
    expect(staff().map((f) => f.posed.length)).toEqual(seen);
    await oneFrame(stage, rendered);
    expect(staff().map((f) => f.posed.length)).toEqual(seen.map((n) => n + 1));
    expect(staff().every((f) => f.posed.at(-1)!.dt >= 300 - 1e-6)).toBe(true);
  });

  it('never simulates and draws in one frame while catching up, and still draws every other frame', async () => {
    let steady = 0;
    const yields: Array<() => void> = [];
    const { stage, rendered } = await drawingStage({ monotonic: () => steady++, yieldTo: (next) => yields.push(next) });
    await oneFrame(stage, rendered);
    stage.advance(0);
    stage.advance(600_000);
    expect(stage.behind).toBeGreaterThan(0);
    // The catch-up's own slices between frames are held back: only frames simulate here.
    const frames: Array<{ simulated: boolean; drew: boolean }> = [];
    for (let i = 0; i < 100 && stage.behind > 0; i++) {
      const now = stage.now;
      const draws = rendered.mock.calls.length;
      await vi.advanceTimersByTimeAsync(5);
      const seen = { simulated: stage.now !== now, drew: rendered.mock.calls.length !== draws };
      if (seen.simulated || seen.drew) frames.push(seen);
    }
    expect(frames.some((f) => f.simulated && f.drew)).toBe(false);
    expect(frames.filter((f) => f.drew).length).toBeGreaterThanOrEqual(3);
    expect(frames.filter((f) => f.simulated).length).toBeGreaterThanOrEqual(3);
    // Frames take turns: a slice, then a draw.
    frames.slice(1).forEach((f, i) => expect(f.drew).toBe(!frames[i]!.drew));
    while (yields.length) yields.shift()!();
    expect(stage.behind).toBe(0);
    expect(await oneFrame(stage, rendered)).toBeGreaterThan(0);
  });

  it('stopping the stage drops the slices still to come', async () => {
    const yields: Array<() => void> = [];
    let steady = 0;
    const { stage } = await drawingStage({ monotonic: () => steady++, yieldTo: (next) => yields.push(next) });
    stage.advance(0);
    stage.advance(120_000);
    expect(stage.behind).toBeGreaterThan(0);
    const now = stage.now;
    stage.stop();
    yields.shift()!();
    expect(stage.now).toBe(now);
    expect(yields).toEqual([]);
  });
});
