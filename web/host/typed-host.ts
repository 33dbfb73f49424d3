// The host bridge with the command and event names and their types checked: a
// misspelt name, a missing argument or a payload of the wrong shape fails to compile.
import type { HostBridge } from '../bridge';
import { plainData } from '../service/outside-data';
import type { CommandAnswer, CommandArgs, CommandName } from './commands';
import type { AnyEvents, EventName, PageEventName, PageEvents } from './events';
import type { WindowLabel } from './values';

/** A command whose arguments may all be left out takes them as an optional last argument. */
type ArgsParam<K extends CommandName> = {} extends CommandArgs<K> ? [args?: CommandArgs<K>] : [args: CommandArgs<K>];

export interface TypedHost {
  /** Rejects with the host's error text. */
  invoke<K extends CommandName>(name: K, ...args: ArgsParam<K>): Promise<CommandAnswer<K>>;
  /** Answers the function that stops listening. */
  listen<E extends EventName>(event: E, callback: (payload: AnyEvents[E]) => void): Promise<() => void>;
  /** To every window, or to the one window named by `target`. The host lets the page send only these events. */
  emit<E extends PageEventName>(event: E, payload: PageEvents[E], target?: WindowLabel): Promise<void>;
}

export function typedHost(bridge: HostBridge): TypedHost {
  return {
    // What the host answers and sends is read as plain data, whatever shape it came in.
    invoke: (name, ...args) => bridge.invoke(name, args[0]).then((answer) => plainData(answer)) as Promise<never>,
    listen: (event, callback) => bridge.listen(event, (payload) => callback(plainData(payload) as never)),
    async emit(event, payload, target) {
      // The bridge takes a target only when one is given.
      if (target === undefined) await bridge.emit(event, payload);
      else await bridge.emit(event, payload, target);
    },
  };
}
