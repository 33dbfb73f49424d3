// The answer of the service's "get_visitor_activity" tool as the live source reads it. The
// service is outside input: every reader checks types and falls back to nothing.

/** Facts about one visitor's session; every key may be missing. */
export interface ServiceSession {
  visit_started_at?: unknown;
  returning?: unknown;
  device?: unknown;
  referrer?: unknown;
  utm?: unknown;
  customer?: unknown;
  browser?: unknown;
  city?: unknown;
  country?: unknown;
}

/** One service event; only `id`, `type` and `at` are always meant to be there. */
export interface ServiceActivityEvent {
  id?: unknown;
  type?: unknown;
  surface?: unknown;
  at?: unknown;
  visitor_id?: unknown;
  session_id?: unknown;
  product?: unknown;
  order?: unknown;
  amount?: unknown;
  option?: unknown;
  collection?: unknown;
  query?: unknown;
  results?: unknown;
  zero_results?: unknown;
  filter?: unknown;
  sort?: unknown;
  path?: unknown;
  percent?: unknown;
  page?: unknown;
  props?: unknown;
  widget?: unknown;
}

/** One answer page, read. */
export interface ServiceActivity {
  /** The position after this page, or null when the answer named none. */
  cursor: string | null;
  more: boolean;
  events: unknown[];
  sessions: Readonly<Record<string, ServiceSession>>;
}

export type JsonObject = Record<string, unknown>;

export function isObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The text, when it is a non-empty text. */
export function text(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

export function finite(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

/** An ISO time in ms since the epoch, or null when it is not one. */
export function timeOf(value: unknown): number | null {
  if (typeof value !== 'string') return null;
  const t = Date.parse(value);
  return Number.isFinite(t) ? t : null;
}

/** An object's own member; inherited names such as "constructor" are not members. */
export function own(object: JsonObject, key: string): unknown {
  return Object.prototype.hasOwnProperty.call(object, key) ? object[key] : undefined;
}

export function readActivity(data: unknown): ServiceActivity {
  const answer = isObject(data) ? data : {};
  return {
    cursor: text(answer.cursor),
    more: answer.more === true,
    events: Array.isArray(answer.events) ? answer.events : [],
    sessions: isObject(answer.sessions) ? (answer.sessions as Record<string, ServiceSession>) : {},
  };
}

/** The session of a visitor key, or an empty one. */
export function sessionOf(sessions: Readonly<Record<string, ServiceSession>>, key: string): ServiceSession {
  const session = own(sessions as JsonObject, key);
  return isObject(session) ? session : {};
}
