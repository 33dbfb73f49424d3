// A scripted stand-in for the service's tool call: answers the given outcomes in turn and
// records what was asked.
import type { ToolOutcome } from '../../../web/service/activity-pages';
import type { JsonObject } from '../../../web/service/service-activity';

export interface Asked {
  store: string;
  tool: string;
  args: JsonObject;
}

export type Scripted = ToolOutcome | (() => never);

export function fakeService(script: Scripted[] = []): { asked: Asked[]; script: Scripted[]; call(store: string, tool: string, args: JsonObject): Promise<ToolOutcome> } {
  const asked: Asked[] = [];
  return {
    asked,
    script,
    async call(store, tool, args) {
      asked.push({ store, tool, args });
      const next = script.shift();
      if (next === undefined) throw new Error('the fake service has no answer left');
      return typeof next === 'function' ? next() : next;
    },
  };
}

/** A good answer page. */
export function page(events: object[], more = false, cursor: unknown = undefined, sessions: object = {}): ToolOutcome {
  return { ok: true, data: { events, more, sessions, ...(cursor === undefined ? {} : { cursor }) } };
}

export function failure(why: string, text: string, wait?: number): ToolOutcome {
  return { ok: false, why, text, ...(wait === undefined ? {} : { wait }) };
}

export const t0 = Date.UTC(2026, 11, 17, 10, 0, 0);
export const at = (ms: number): string => new Date(t0 + ms).toISOString();
