import { describe, expect, it, vi } from 'vitest';
import type { HostBridge } from '../../../web/bridge';
import { typedHost, type TypedHost } from '../../../web/host/typed-host';

function fakeBridge() {
  const stop = vi.fn();
  const bridge = {
    invoke: vi.fn(async (_name: string, _args?: Record<string, unknown>) => ({ state: 'idle' }) as unknown),
    listen: vi.fn(async (_event: string, _callback: (payload: unknown, event: string) => void) => stop),
    emit: vi.fn(async (..._args: unknown[]) => null as unknown),
  } satisfies HostBridge;
  return { bridge, stop };
}

describe('typedHost', () => {
  it('hands the command name and its arguments to the bridge and answers what it answers', async () => {
    const { bridge } = fakeBridge();
    const host = typedHost(bridge);
    await expect(host.invoke('update_status')).resolves.toEqual({ state: 'idle' });
    await host.invoke('pellax_spends', { store: 'demo', since: null });
    expect(bridge.invoke.mock.calls).toEqual([
      ['update_status', undefined],
      ['pellax_spends', { store: 'demo', since: null }],
    ]);
  });

  it('passes the host’s rejection text on unchanged', async () => {
    const { bridge } = fakeBridge();
    bridge.invoke.mockRejectedValueOnce('failed: not a store handle');
    await expect(typedHost(bridge).invoke('pellax_spends', { store: 'Bad' })).rejects.toBe('failed: not a store handle');
  });

  it('sends an event to every window, or to one named window', async () => {
    const { bridge } = fakeBridge();
    const host = typedHost(bridge);
    await host.emit('vantor-credits', 12);
    await host.emit('vantor-status', 'paused', 'mini');
    expect(bridge.emit.mock.calls).toEqual([
      ['vantor-credits', 12],
      ['vantor-status', 'paused', 'mini'],
    ]);
  });

  it('hands each payload to the listener and answers the bridge’s stop', async () => {
    const { bridge, stop } = fakeBridge();
    const seen: unknown[] = [];
    const off = await typedHost(bridge).listen('pellax-store-added', (payload) => seen.push(payload));
    const delivered = bridge.listen.mock.calls[0]!;
    expect(delivered[0]).toBe('pellax-store-added');
    delivered[1]({ result: 'added', store: 'demo' }, 'pellax-store-added');
    off();
    expect(seen).toEqual([{ result: 'added', store: 'demo' }]);
    expect(stop).toHaveBeenCalledOnce();
  });
});

// Never called: the build's type check (tsc --noEmit) fails when any marked line
// stops being an error, so what the host would refuse at run time is refused here
// at compile time.
export function refusedAtCompileTime(host: TypedHost): void {
  // @ts-expect-error a command the host does not have
  void host.invoke('pellax_forget');
  // @ts-expect-error a required argument left out
  void host.invoke('open_url');
  // @ts-expect-error an argument of the wrong type
  void host.invoke('pellax_spend', { store: 'demo', item: 'x', label: 'x', amount: '5', key: 'abcdefgh' });
  // @ts-expect-error an event the page may not emit
  void host.emit('vantor-update-status', { state: 'idle' });
  // @ts-expect-error a payload of the wrong shape
  void host.emit('vantor-status', 'asleep');
  // @ts-expect-error a window that does not exist
  void host.emit('vantor-credits', 1, 'side');
  // @ts-expect-error an event nobody sends
  void host.listen('vantor-ping', () => {});
  void host.listen('vantor-credits', (credits) => {
    // @ts-expect-error the credits may be unknown
    const known: number = credits;
    void known;
  });
  void host.invoke('update_status').then((status) => {
    // @ts-expect-error only some states carry a version
    void status.version;
  });
}
