// One check's reading of the service's activity: up to three pages, each continuing from the
// position the service handed back. A failure before any page was read fails the check, so
// the watch loop backs off as the service asked; a later one ends it with what was read.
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

/** Where reading continues from; moved on as pages are read, and also when a check fails. */
export interface ActivityPosition {
  cursor: string | null;
}

/** The pages of one check, in the order read. */
export async function readActivityPages(call: ActivityCall, position: ActivityPosition): Promise<ServiceActivity[]> {
  const pages: ServiceActivity[] = [];
  for (let i = 0; i < callsPerCheck; i++) {
    const cursor = position.cursor;
    const args: JsonObject = cursor !== null
      ? { cursor, limit: eventsPerCall }
      : { since_minutes: historyMinutes, limit: eventsPerCall };
    const outcome = await call(activityTool, args);
    if (!outcome.ok) {
      if (outcome.why === 'failed' && cursor !== null && /cursor/i.test(outcome.text)) {
        // The service has let go of that position: start again from recent history.
        position.cursor = null;
        continue;
      }
      // A dropped cursor read nothing: the history call after it is the check's first answer.
      if (pages.length === 0) throw new ActivityError(outcome.why, outcome.wait ?? null, outcome.text);
      break;
    }
    const page = readActivity(outcome.data);
    if (page.cursor !== null) position.cursor = page.cursor;
    pages.push(page);
    if (!page.more) break;
  }
  return pages;
}
