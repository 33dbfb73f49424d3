// @vitest-environment happy-dom
// The pieces every page is made of: the lifetime that releases what a feature holds, the
// typed bus and the provide/need registry.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Lifetime } from '../../../web/app/lifetime';
import { createPageBus } from '../../../web/app/page-bus';
import type { Feature, ViewDefinition } from '../../../web/app/page-context';
import { createServiceRegistry } from '../../../web/app/page-services';
import { startPage } from '../../../web/app/start-page';
import type { VisitorProfile } from '../../../web/features/profile/visitor-profile';

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'requestAnimationFrame', 'cancelAnimationFrame'] }));
afterEach(() => vi.useRealTimers());

describe('a lifetime', () => {
  it('runs its timers, frames and listeners until stopped, then none of them', () => {
    const life = new Lifetime(window);
    const seen: string[] = [];
    life.every(100, () => seen.push('every'));
    life.after(150, () => seen.push('after'));
    life.frame(() => seen.push('frame'));
    life.listen(window, 'resize', () => seen.push('resize'));
    const observer = life.observe(new MutationObserver(() => {}));
    const disconnect = vi.spyOn(observer, 'disconnect');
    life.onStop(() => seen.push('released'));
    vi.advanceTimersByTime(200);
    window.dispatchEvent(new Event('resize'));
    expect(seen.sort()).toEqual(['after', 'every', 'every', 'frame', 'resize'].sort());
    seen.length = 0;
    life.every(100, () => seen.push('late'));
    life.after(100, () => seen.push('late'));
    life.frame(() => seen.push('late'));
    life.stop();
    vi.advanceTimersByTime(1000);
    window.dispatchEvent(new Event('resize'));
    expect(seen).toEqual(['released']);
    expect(disconnect).toHaveBeenCalledOnce();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('cancels one timer, releases the last registered first and stops once', () => {
    const life = new Lifetime(window);
    const order: number[] = [];
    const fired: string[] = [];
    const id = life.after(10, () => fired.push('cancelled'));
    life.cancel(id);
    life.every(10, () => fired.push('kept'));
    vi.advanceTimersByTime(10);
    life.onStop(() => order.push(1));
    life.onStop(() => order.push(2));
    life.stop();
    life.stop();
    expect([fired, order]).toEqual([['kept'], [2, 1]]);
    life.listen(window, 'resize', () => fired.push('after stop'));
    window.dispatchEvent(new Event('resize'));
    expect(fired).toEqual(['kept']);
  });
});

describe('the page bus', () => {
  it('calls listeners in the order they subscribed, each with the payload, until they stop', () => {
    const bus = createPageBus();
    const heard: string[] = [];
    const offA = bus.on('delight', (word) => heard.push(`a ${word}`));
    bus.on('delight', (word) => {
      heard.push(`b ${word}`);
      offA();
    });
    bus.on('level', (level) => heard.push(`level ${level}`));
    bus.emit('delight', 'bell');
    bus.emit('delight', 'chirp');
    bus.emit('level', 1);
    expect(heard).toEqual(['a bell', 'b bell', 'b chirp', 'level 1']);
  });

  it('reports a listener that fails, and still calls the others without failing the sender', () => {
    const bus = createPageBus();
    const heard: string[] = [];
    const reported = vi.spyOn(console, 'error').mockImplementation(() => {});
    bus.on('shop-ready', () => heard.push('first'));
    bus.on('shop-ready', () => {
      throw new TypeError('undefined is not iterable');
    });
    bus.on('shop-ready', () => heard.push('third'));
    expect(() => bus.emit('shop-ready', null)).not.toThrow();
    expect(heard).toEqual(['first', 'third']);
    expect(reported).toHaveBeenCalledTimes(1);
    reported.mockRestore();
  });
});

describe('starting a view', () => {
  it('reports a feature that fails at start and starts the ones after it', () => {
    const reported = vi.spyOn(console, 'error').mockImplementation(() => {});
    const feature = (name: string, start: Feature['start'] = () => {}): Feature => ({ name, start });
    const view: ViewDefinition = {
      name: 'main',
      features: [
        feature('first'),
        feature('broken', () => {
          throw new TypeError('undefined is not iterable');
        }),
        feature('last', (ctx) => void ctx.life.onStop(ctx.services.provide('layout', { layoutPanels: () => {} } as never))),
      ],
    };
    const page = startPage(view, { win: window, bridge: null, storage: null, reload: () => {} });
    expect(page.started).toEqual(['first', 'last']);
    expect(page.need('layout')).not.toBeNull();
    expect(String(reported.mock.calls[0]?.[0])).toContain('broken');
    page.stop();
    reported.mockRestore();
  });
});

describe('the service registry', () => {
  it('answers a provided service, null for one nobody provides, and refuses a second provider', () => {
    const services = createServiceRegistry();
    const sheet = { open: true } as VisitorProfile;
    expect(services.need('profile')).toBeNull();
    const withdraw = services.provide('profile', sheet);
    expect(services.need('profile')).toBe(sheet);
    expect(() => services.provide('profile', sheet)).toThrow(/provided twice/);
    withdraw();
    expect(services.need('profile')).toBeNull();
  });
});
