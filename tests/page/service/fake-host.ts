// A fake host for the service client: a clock whose sleeps run only when the test moves
// time on, and an `invoke` that records each command and answers from a handler.
import type { BudgetClock } from '../../../web/service/call-budget';
import type { ServiceInvoke } from '../../../web/service/invoke-service';
import { toServiceFault } from '../../../web/service/service-fault';
import type { ToolResult } from '../../../web/host/values';

/** Lets every promise that can settle now settle. */
export const settle = (): Promise<void> => new Promise((resolve) => setImmediate(resolve));

export interface FakeClock extends BudgetClock {
  /** Moves time on by `ms`, waking each sleeper at its own time, in order. */
  advance(ms: number): Promise<void>;
  set(t: number): void;
}

export function fakeClock(start: number): FakeClock {
  let t = start;
  const sleepers: Array<{ at: number; wake: () => void }> = [];
  return {
    now: () => t,
    sleep: (ms) => new Promise<void>((wake) => sleepers.push({ at: t + Math.max(0, ms), wake })),
    set: (to) => void (t = to),
    async advance(ms) {
      const target = t + ms;
      await settle();
      for (;;) {
        sleepers.sort((a, b) => a.at - b.at);
        const next = sleepers[0];
        if (!next || next.at > target) break;
        sleepers.shift();
        t = next.at;
        next.wake();
        await settle();
      }
      t = target;
      await settle();
    },
  };
}

export interface Sent {
  name: string;
  args: Record<string, unknown> | undefined;
  at: number;
}

/** What the handler may answer: a value, or a thrown text that the bridge rejects with. */
export type Handler = (name: string, args: Record<string, unknown> | undefined) => unknown;

export interface FakeHost {
  invoke: ServiceInvoke;
  sent: Sent[];
  /** The tools called through "pellax_call", in order. */
  tools(): string[];
}

export function fakeHost(handler: Handler, clock?: BudgetClock): FakeHost {
  const sent: Sent[] = [];
  const invoke = (async (name: string, args?: Record<string, unknown>) => {
    sent.push({ name, args, at: clock ? clock.now() : 0 });
    try {
      return await handler(name, args);
    } catch (reason) {
      throw toServiceFault(reason);
    }
  }) as ServiceInvoke;
  return {
    invoke,
    sent,
    tools: () => sent.filter((s) => s.name === 'pellax_call').map((s) => String(s.args?.tool)),
  };
}

/** A tool result carrying data and, when given, the usage of a store. */
export function toolResult(data: Record<string, unknown>, usage?: Record<string, unknown>): ToolResult {
  return { content: [], structuredContent: data, ...(usage ? { _meta: { 'pellax/usage': usage } } : {}) };
}

/** A failed tool result with its text and, when given, the error member of its metadata. */
export function toolError(text: string, error?: Record<string, unknown>, usage?: Record<string, unknown>): ToolResult {
  const meta: Record<string, unknown> = {};
  if (error) meta['pellax/error'] = error;
  if (usage) meta['pellax/usage'] = usage;
  return { content: [{ type: 'text', text }], isError: true, _meta: meta };
}
