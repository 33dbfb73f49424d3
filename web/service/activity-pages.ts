// One check's reading of the service's activity: up to three pages, each continuing from the
// position the service handed back. The first call's failure fails the check; a later one
// ends it with what was read.
import { ActivityError } from './activity-error';
import { readActivity, type JsonObject, type ServiceActivity } from './service-activity';

export const activityTool = 'get_visitor_activity';
export const callsPerCheck = 3;
export const eventsPerCall = 500;
/** History asked for when there is no position to continue from. */
export const historyMinutes = 5;

/** The answer of one tool call. */
export type ToolOutcome =
  | { ok: true; data: unknown }
  | { ok: false; why: string; wait?: number | null; text: string };

/** Calls one tool of the store with its arguments. */
export type ActivityCall = (tool: string, args: JsonObject) => Promise<ToolOutcome>;

export interface ActivityPages {
  pages: ServiceActivity[];
  /** Where the next check continues from. */
  cursor: string | null;
}

export async function readActivityPages(call: ActivityCall, cursor: string | null): Promise<ActivityPages> {
  const pages: ServiceActivity[] = [];
  for (let i = 0; i < callsPerCheck; i++) {
    const args: JsonObject = cursor !== null
      ? { cursor, limit: eventsPerCall }
      : { since_minutes: historyMinutes, limit: eventsPerCall };
    const outcome = await call(activityTool, args);
    if (!outcome.ok) {
      if (outcome.why === 'failed' && cursor !== null && /cursor/i.test(outcome.text)) {
        // The service has let go of that position: start again from recent history.
        cursor = null;
        continue;
      }
      if (i === 0) throw new ActivityError(outcome.why, outcome.wait ?? null, outcome.text);
      break;
    }
    const page = readActivity(outcome.data);
    if (page.cursor !== null) cursor = page.cursor;
    pages.push(page);
    if (!page.more) break;
  }
  return { pages, cursor };
}
