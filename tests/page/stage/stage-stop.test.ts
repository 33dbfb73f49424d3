// @vitest-environment happy-dom
import { createCanvas } from '@napi-rs/canvas';
import * as THREE from 'three';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Stage } from '../../../web/stage/core/stage';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import { ev, freshPeople, stubFigure, visitor } from './people';
import { freshStageState } from '../../../web/stage/core/stageState';
import { seeded } from '../service/seeded';
import { fakeGraphics } from './fixtures/fakeGraphics';
import { quietStageEvents } from './fixtures/quietEvents';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });

/** Every listener added to any event target and not removed again. */
function listenerLedger() {
  const live: Array<{ target: EventTarget; type: string; listener: unknown; capture: boolean }> = [];
  const capture = (options?: boolean | AddEventListenerOptions) => (typeof options === 'boolean' ? options : !!options?.capture);
  // The document's own event target class, which its elements and the document share.
  let proto = Object.getPrototypeOf(document.createElement('canvas')) as EventTarget;
  while (!Object.hasOwn(proto, 'addEventListener')) proto = Object.getPrototypeOf(proto) as EventTarget;
  const add = proto.addEventListener;
  const remove = proto.removeEventListener;
  vi.spyOn(proto, 'addEventListener').mockImplementation(function (this: EventTarget, type, listener, options) {
    if (!(typeof options === 'object' && options?.once)) live.push({ target: this, type, listener, capture: capture(options) });
    add.call(this, type, listener, options);
  });
  vi.spyOn(proto, 'removeEventListener').mockImplementation(function (this: EventTarget, type, listener, options) {
    const at = live.findIndex((l) => l.target === this && l.type === type && l.listener === listener && l.capture === capture(options));
    if (at >= 0) live.splice(at, 1);
    remove.call(this, type, listener, options);
  });
  return live;
}

/** Size observers with what each still watches. */
function observerLedger() {
  const watching = new Set<object>();
  class CountedObserver {
    observe() {
      watching.add(this);
    }
    unobserve() {
      watching.delete(this);
    }
    disconnect() {
      watching.delete(this);
    }
  }
  vi.stubGlobal('ResizeObserver', CountedObserver);
  return watching;
}

const events = quietStageEvents();

beforeEach(() => {
  freshPeople();
  // The document's own canvases paint nothing here; painted textures take the napi canvas.
  vi.stubGlobal('OffscreenCanvas', function OffscreenCanvas(w: number, h: number) {
    return createCanvas(w, h);
  });
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('stopping a drawing stage', () => {
  it.each([
    ['while its first models still load', false],
    ['after its shop is built and shown', true],
  ])('%s leaves no timer, frame, listener, observer, renderer or element behind', async (_moment, built) => {
    const listeners = listenerLedger();
    const observers = observerLedger();
    const { graphics, disposed, environmentDisposed } = fakeGraphics();
    const host = document.createElement('div');
    document.body.append(host);
    let deliver: (set: ModelSet) => void = () => {};
    const stage = new Stage(host, events, {
      graphics,
      state: freshStageState(seeded(7)),
      reducedMotion: () => true,
      makeFigure: () => stubFigure(),
      loadModels: () => new Promise<ModelSet>((resolve) => (deliver = resolve)),
    });
    if (built) {
      deliver(emptySet());
      await vi.advanceTimersByTimeAsync(1000);
      expect(stage.ready).toBe(true);
      stage.ingest(ev(visitor('v1'), 'enter'));
      expect(stage.people.size).toBe(1);
    }
    const progress = THREE.DefaultLoadingManager.onProgress;

    // What the running stage holds, so that the counts below can fail.
    expect(vi.getTimerCount()).toBeGreaterThan(0);
    expect(listeners.length).toBeGreaterThan(0);
    expect(observers.size).toBe(1);
    expect(host.children.length).toBeGreaterThan(0);

    stage.stop();

    expect(vi.getTimerCount()).toBe(0);
    // Pictures still being fetched here never arrive; their loader's own listeners end when
    // the fetch settles, as a failed one does now.
    for (const image of new Set(listeners.filter((l) => l.target instanceof HTMLImageElement).map((l) => l.target))) image.dispatchEvent(new Event('error'));
    expect(listeners.map((l) => `${(l.target as Element).tagName ?? l.target.constructor.name}:${l.type}`)).toEqual([]);
    expect(observers.size).toBe(0);
    expect(disposed).toHaveBeenCalledOnce();
    expect(environmentDisposed).toHaveBeenCalledOnce();
    expect(host.children.length).toBe(0);
    expect(THREE.DefaultLoadingManager.onProgress).not.toBe(progress);
    expect(stage.people.size).toBe(0);
    expect(stage.staff).toEqual([]);

    // Models that arrive late and events that come after build and keep nothing.
    deliver(emptySet());
    stage.ingest(ev(visitor('v2'), 'enter'));
    await vi.advanceTimersByTimeAsync(5000);
    expect(vi.getTimerCount()).toBe(0);
    expect(stage.people.size).toBe(0);
    expect(host.children.length).toBe(0);
  });

  it('stops once: a second stop does nothing', () => {
    observerLedger();
    const { graphics, disposed } = fakeGraphics();
    const stage = new Stage(document.createElement('div'), events, { graphics, makeFigure: () => stubFigure(), loadModels: () => new Promise(() => {}) });
    stage.stop();
    stage.stop();
    expect(disposed).toHaveBeenCalledOnce();
  });
});
