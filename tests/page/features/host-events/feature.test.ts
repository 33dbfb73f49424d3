// @vitest-environment happy-dom
// The host's events reach the page bus under the page's own names, and a stopped page hears
// nothing more: also when it stopped before the host had answered the listen.
import { describe, expect, it } from 'vitest';
import { hostEvents } from '../../../../web/features/host-events/feature';
import type { TypedHost } from '../../../../web/host/typed-host';
import type { StoreAdded, UpdateStatus } from '../../../../web/host/values';
import { fakeContext } from '../../app/fake-context';

/** A host whose listens are answered when the test says so. */
function fakeHost() {
  const callbacks = new Map<string, (payload: unknown) => void>();
  const unlistened: string[] = [];
  const answers: Array<() => void> = [];
  const host = {
    listen(event: string, callback: (payload: unknown) => void) {
      return new Promise<() => void>((resolve) => {
        answers.push(() => {
          callbacks.set(event, callback);
          resolve(() => {
            unlistened.push(event);
            callbacks.delete(event);
          });
        });
      });
    },
  } as unknown as TypedHost;
  const answerAll = async () => {
    for (const answer of answers.splice(0)) answer();
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  const send = (event: string, payload: unknown) => callbacks.get(event)?.(payload);
  return { host, answerAll, send, unlistened };
}

const updateStatus = { state: 'ready', version: '0.3.0' } as unknown as UpdateStatus;
const added = { result: 'added', store: 'fresh-shop' } as unknown as StoreAdded;

describe('host events on the page bus', () => {
  it('forwards the update status and an added store, each under its bus name', async () => {
    const fake = fakeHost();
    const ctx = fakeContext({ host: fake.host });
    const heard: Array<[string, unknown]> = [];
    ctx.bus.on('update-status', (p) => heard.push(['update-status', p]));
    ctx.bus.on('store-added', (p) => heard.push(['store-added', p]));
    hostEvents.start(ctx);
    await fake.answerAll();
    fake.send('vantor-update-status', updateStatus);
    fake.send('pellax-store-added', added);
    fake.send('pellax-store-added', null);
    expect(heard).toEqual([
      ['update-status', updateStatus],
      ['store-added', added],
      ['store-added', null],
    ]);
    ctx.life.stop();
    expect(fake.unlistened.sort()).toEqual(['pellax-store-added', 'vantor-update-status']);
  });

  it('lets go of listens answered after the page stopped, and forwards nothing', async () => {
    const fake = fakeHost();
    const ctx = fakeContext({ host: fake.host });
    const heard: unknown[] = [];
    ctx.bus.on('update-status', (p) => heard.push(p));
    hostEvents.start(ctx);
    ctx.life.stop();
    await fake.answerAll();
    expect(fake.unlistened.sort()).toEqual(['pellax-store-added', 'vantor-update-status']);
    fake.send('vantor-update-status', updateStatus);
    expect(heard).toEqual([]);
  });

  it('does nothing in a plain browser', () => {
    const ctx = fakeContext({ host: null });
    expect(() => hostEvents.start(ctx)).not.toThrow();
    ctx.life.stop();
  });
});
