// @vitest-environment happy-dom
// The sounds and notifications features on the page bus: which steps ring, which notify, and
// only while the window is out of sight.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { notifications } from '../../../../web/features/notifications/feature';
import { sounds } from '../../../../web/features/sounds/feature';
import type { ShopperEvent, Visitor } from '../../../../web/service/events';
import { notifyAskedKey } from '../../../../web/settings/notifications';
import { fakeContext } from '../../app/fake-context';
import { FakeAudioContext } from '../../settings/fake-audio';

const made: FakeAudioContext[] = [];
class TestAudioContext extends FakeAudioContext {
  constructor() {
    super('running');
    made.push(this);
  }
}

const event = (activity: string, name: string | null = null) =>
  ({ t: 0, visitor: { id: `v${Math.random()}`, name } as Visitor, activity }) as ShopperEvent;

function setHidden(hidden: boolean) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
}

afterEach(() => {
  made.length = 0;
  setHidden(false);
  vi.unstubAllGlobals();
  window.localStorage.clear();
});

describe('sounds', () => {
  it('ring for the kinds that have a sound, after the first press, and the door and birds', () => {
    vi.stubGlobal('AudioContext', TestAudioContext);
    const ctx = fakeContext();
    sounds.start(ctx);
    ctx.bus.emit('activity', { event: event('order'), person: null });
    expect(made).toHaveLength(0);
    window.dispatchEvent(new Event('pointerdown'));
    const audio = made[0] as FakeAudioContext;
    ctx.bus.emit('activity', { event: event('scroll'), person: null });
    expect(audio.oscillators()).toHaveLength(0);
    ctx.bus.emit('activity', { event: event('checkout'), person: null });
    ctx.bus.emit('delight', 'chirp');
    expect(audio.oscillators().map((o) => o.frequency.calls[0]?.value)).toEqual([880, 3400, 4200]);
    ctx.settings.set({ sounds: { ...ctx.settings.get().sounds, bell: false } });
    ctx.bus.emit('delight', 'bell');
    expect(audio.oscillators()).toHaveLength(3);
    ctx.services.need('sounds')?.preview('bell');
    expect(audio.oscillators()).toHaveLength(5);
    ctx.settings.set({ volume: 0 });
    expect(audio.master().gain.calls.at(-1)?.value).toBe(0);
    ctx.life.stop();
    expect(audio.closed).toBe(true);
  });
});

describe('notifications', () => {
  function rig(permission: string) {
    const sent: Array<[string, string | undefined]> = [];
    const requests: number[] = [];
    class N {
      static permission = permission;
      static requestPermission = async () => { requests.push(1); return 'denied'; };
      constructor(title: string, options?: { body?: string }) { sent.push([title, options?.body]); }
      close(): void {}
      addEventListener(): void {}
    }
    vi.stubGlobal('Notification', N);
    const ctx = fakeContext();
    notifications.start(ctx);
    return { ctx, sent, requests };
  }
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

  it('are sent only while hidden, for the chosen kinds', async () => {
    const { ctx, sent } = rig('granted');
    await settle();
    const store = ctx.activeStore?.name;
    ctx.bus.emit('activity', { event: event('enter'), person: null });
    setHidden(true);
    ctx.bus.emit('activity', { event: event('enter', 'Ada'), person: null });
    ctx.bus.emit('activity', { event: event('product_view'), person: null });
    ctx.settings.set({ notifyOn: { ...ctx.settings.get().notifyOn, leave: false } });
    ctx.bus.emit('activity', { event: event('leave'), person: null });
    ctx.settings.set({ notify: false });
    ctx.bus.emit('activity', { event: event('order'), person: null });
    expect(sent).toEqual([['A customer came in', store]]);
    ctx.life.stop();
  });

  it('the boot asks once, 4 seconds in, when not permitted', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const first = rig('default');
      await vi.advanceTimersByTimeAsync(3999);
      expect(first.requests).toEqual([]);
      await vi.advanceTimersByTimeAsync(1);
      expect(first.requests).toEqual([1]);
      expect(window.localStorage.getItem(notifyAskedKey)).toBe('1');
      first.ctx.life.stop();
      const second = rig('default');
      await vi.advanceTimersByTimeAsync(10_000);
      expect(second.requests).toEqual([]);
      await second.ctx.services.need('notifications')?.ask();
      expect(second.requests).toEqual([1]);
      second.ctx.life.stop();
    } finally {
      vi.useRealTimers();
    }
  });
});
