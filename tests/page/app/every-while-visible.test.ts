// @vitest-environment happy-dom
// Hidden, a page holds no per-second timers: the figures, the feed's and the news' ages and
// the store-day check wake nothing until the document is seen again, and then run at once.
// The numbers change without a rise-in and the small view's mirror arms no redraw while hidden.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PersonLike } from '../../../web/app/stage-events';
import { everyWhileVisible } from '../../../web/app/every-while-visible';
import { Lifetime } from '../../../web/app/lifetime';
import type { Feature } from '../../../web/app/page-context';
import { feed } from '../../../web/features/feed/feature';
import { miniNews } from '../../../web/features/mini-news/feature';
import { mirror } from '../../../web/features/mirror/feature';
import type { TypedHost } from '../../../web/host/typed-host';
import { purchases } from '../../../web/features/purchases/feature';
import { stats } from '../../../web/features/stats/feature';
import { fakeContext } from './fake-context';

let visibility: DocumentVisibilityState;
const setVisibility = (to: DocumentVisibilityState) => {
  visibility = to;
  document.dispatchEvent(new Event('visibilitychange'));
};

beforeEach(() => {
  vi.useFakeTimers();
  visibility = 'hidden';
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
});

afterEach(() => {
  Reflect.deleteProperty(document, 'visibilityState');
  vi.useRealTimers();
});

const tenMinutes = 600_000;

describe('a timer that runs only while the document is seen', () => {
  it('never runs while hidden, runs at once when shown, keeps its period, and stops again on hiding', () => {
    const life = new Lifetime(window);
    const fn = vi.fn();
    everyWhileVisible(life, document, 1000, fn);
    vi.advanceTimersByTime(tenMinutes);
    expect(fn).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
    setVisibility('visible');
    expect(fn).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(3000);
    expect(fn).toHaveBeenCalledTimes(4);
    // A repeated "visible" does not start a second timer.
    setVisibility('visible');
    expect(fn).toHaveBeenCalledTimes(4);
    expect(vi.getTimerCount()).toBe(1);
    setVisibility('hidden');
    vi.advanceTimersByTime(tenMinutes);
    expect(fn).toHaveBeenCalledTimes(4);
    expect(vi.getTimerCount()).toBe(0);
    life.stop();
  });

  it('runs from the start on a visible document and is let go with its lifetime', () => {
    visibility = 'visible';
    const life = new Lifetime(window);
    const fn = vi.fn();
    everyWhileVisible(life, document, 1000, fn);
    vi.advanceTimersByTime(2000);
    expect(fn).toHaveBeenCalledTimes(2);
    life.stop();
    setVisibility('hidden');
    setVisibility('visible');
    vi.advanceTimersByTime(tenMinutes);
    expect(fn).toHaveBeenCalledTimes(2);
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('the per-second features on a hidden page', () => {
  const cases: Array<{ feature: Feature; body: string; element?: string }> = [
    { feature: stats, body: '<span id="s-visitors"></span>' },
    { feature: feed, body: '<section id="feed"></section>', element: 'feed' },
    { feature: miniNews, body: '<ul id="m-news"></ul>', element: 'm-news' },
    { feature: purchases, body: '' },
  ];
  it.each(cases)('$feature.name holds no repeating timer while hidden and takes one up when shown', ({ feature, body, element }) => {
    document.body.innerHTML = body;
    const ctx = fakeContext({ element: element ? document.getElementById(element) : null });
    const every = vi.spyOn(ctx.life, 'every');
    feature.start(ctx);
    vi.advanceTimersByTime(tenMinutes);
    expect(every.mock.calls.filter(([ms]) => ms <= 1000)).toEqual([]);
    setVisibility('visible');
    expect(every.mock.calls.filter(([ms]) => ms <= 1000).length).toBe(1);
    ctx.life.stop();
  });
});

describe('the numbers on a hidden page', () => {
  it('are written without a rise-in while hidden, right when shown again, and rise in once seen', () => {
    document.body.innerHTML = '<span id="s-visitors"></span>';
    const figure = document.getElementById('s-visitors') as HTMLElement;
    const rises = vi.fn();
    figure.animate = rises as unknown as HTMLElement['animate'];
    const people = new Map<string, PersonLike>();
    const ctx = fakeContext();
    ctx.services.provide('shop', { personOf: () => null, ingest: () => {}, count: () => {}, reframe: () => {}, stage: { people } as never, get shoppers() { return people.size; } });
    stats.start(ctx);
    const arrive = (id: string) => {
      people.set(id, { visitor: { id } as PersonLike['visitor'], history: [] });
      ctx.bus.emit('activity', { event: null as never, person: null });
    };
    arrive('ada');
    arrive('bo');
    expect(figure.textContent).toBe('2');
    expect(rises).not.toHaveBeenCalled();
    setVisibility('visible');
    expect(figure.textContent).toBe('2');
    arrive('cy');
    expect(figure.textContent).toBe('3');
    expect(rises).toHaveBeenCalledTimes(1);
    ctx.life.stop();
  });
});

describe('the small view’s mirror on a hidden page', () => {
  it('takes every event in while hidden without arming a redraw of the numbers, and arms it once seen', async () => {
    const heard = new Map<string, (payload: unknown) => void>();
    const host = { listen: (event: string, fn: (payload: unknown) => void) => { heard.set(event, fn); return Promise.resolve(() => {}); } } as unknown as TypedHost;
    const ctx = fakeContext({ view: 'mini', host });
    const ingested: string[] = [];
    ctx.services.provide('shop', { personOf: () => null, ingest: (e) => ingested.push(e.visitor.id), count: () => {}, reframe: () => {}, stage: null as never, shoppers: 0 });
    const shows = vi.fn();
    ctx.services.provide('stats', { show: shows });
    mirror.start(ctx);
    await Promise.resolve();
    const send = (id: string) => heard.get('vantor-event')?.({ t: Date.now(), visitor: { id }, activity: 'enter' });
    send('ada');
    send('bo');
    expect(ingested).toEqual(['ada', 'bo']);
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(tenMinutes);
    expect(shows).not.toHaveBeenCalled();
    setVisibility('visible');
    send('cy');
    expect(ingested).toEqual(['ada', 'bo', 'cy']);
    vi.advanceTimersByTime(1000);
    expect(shows).toHaveBeenCalledTimes(1);
    ctx.life.stop();
  });
});
