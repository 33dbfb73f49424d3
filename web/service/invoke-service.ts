// The one way the page's script reaches the host's service commands: a command by name
// with one object of named arguments. Every rejection becomes a `ServiceFault`.
import { hostBridge, type HostBridge } from '../bridge';
import type { CommandAnswer, CommandArgs, CommandName } from '../host/commands';
import { plainData } from './outside-data';
import { ServiceFault, toServiceFault } from './service-fault';

/** Runs one host command; rejects only with a `ServiceFault`. */
export type ServiceInvoke = <K extends CommandName>(name: K, args?: CommandArgs<K>) => Promise<CommandAnswer<K>>;

export const notInAppText = 'not running in the desktop app';

/** Invokes through the given bridge; without one every command fails with "unavailable". The answer is read as plain data. */
export function serviceInvoker(bridge: HostBridge | null): ServiceInvoke {
  return async (name, args) => {
    if (!bridge) throw new ServiceFault('unavailable', notInAppText);
    try {
      return plainData(await bridge.invoke(name, (args ?? {}) as Record<string, unknown>)) as never;
    } catch (reason) {
      throw toServiceFault(reason);
    }
  };
}

/** Invokes through the bridge of this window, looked up on each call. */
export const invokeService: ServiceInvoke = (name, args) => serviceInvoker(hostBridge())(name, args);
