import { describe, expect, it } from 'vitest';
import type { HostBridge } from '../../../web/bridge';
import { hostBridge } from '../../../web/bridge';
import { invokeService, notInAppText, serviceInvoker } from '../../../web/service/invoke-service';
import { ServiceFault } from '../../../web/service/service-fault';

function bridgeAnswering(answer: (name: string, args: unknown) => Promise<unknown>): HostBridge & { calls: unknown[][] } {
  const calls: unknown[][] = [];
  return {
    calls,
    invoke: (name, args) => {
      calls.push([name, args]);
      return answer(name, args);
    },
    listen: async () => () => {},
    emit: async () => null,
  };
}

describe('invoking a service command', () => {
  it('fails with "unavailable" outside the application, sending nothing', async () => {
    const rejected = await serviceInvoker(null)('pellax_status').catch((e: unknown) => e);
    expect(rejected).toBeInstanceOf(ServiceFault);
    expect([(rejected as ServiceFault).fault, (rejected as ServiceFault).message]).toEqual(['unavailable', notInAppText]);
    // Node has no bridge on its global object.
    await expect(invokeService('pellax_recheck')).rejects.toMatchObject({ fault: 'unavailable', message: notInAppText });
  });

  it('passes the named arguments and answers the result', async () => {
    const bridge = bridgeAnswering(async () => ({ connected: true, scope: 'mcp' }));
    const invoke = serviceInvoker(bridge);
    await expect(invoke('pellax_status')).resolves.toEqual({ connected: true, scope: 'mcp' });
    await invoke('pellax_call', { store: 'blue-fox', tool: 'get_connection', args: {} });
    expect(bridge.calls).toEqual([
      ['pellax_status', {}],
      ['pellax_call', { store: 'blue-fox', tool: 'get_connection', args: {} }],
    ]);
  });

  it('reads the answer as plain data, without a "__proto__" key', async () => {
    const answer = JSON.parse('{"structuredContent": {"__proto__": {"isError": true}, "store": "blue-fox"}}') as object;
    const read = (await serviceInvoker(bridgeAnswering(async () => answer))('pellax_call', { tool: 'get_connection' })) as {
      structuredContent: Record<string, unknown>;
    };
    expect(Object.keys(read.structuredContent)).toEqual(['store']);
    expect(Object.getPrototypeOf(read.structuredContent)).toBe(Object.prototype);
  });

  it.each([
    ['offline: the app could not reach Pellax', 'offline'],
    ['failed: not a store handle', 'failed'],
    ['something the host never says', 'failed'],
  ])('turns the rejection %j into the fault %s', async (text, fault) => {
    const invoke = serviceInvoker(bridgeAnswering(async () => { throw text; }));
    await expect(invoke('pellax_disconnect')).rejects.toMatchObject({ name: 'ServiceFault', fault, message: text });
  });

  it.each([
    ['a complete bridge', { vudiBridge: { invoke() {}, listen() {}, emit() {} } }, true],
    ['no bridge', {}, false],
    ['a bridge without emit', { vudiBridge: { invoke() {}, listen() {} } }, false],
    ['a bridge that is not an object', { vudiBridge: 'yes' }, false],
  ])('is in the application with %s: %s', (_label, win, expected) => {
    expect(hostBridge(win) !== null).toBe(expected);
  });
});
