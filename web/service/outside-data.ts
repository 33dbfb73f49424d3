// Data from outside the page (the host's events and answers, saved records) read into plain
// values. A "__proto__" key is dropped wherever it stands: read as an object literal or copied
// by assignment it would become the object's prototype and lend it fields it never had.

const protoKey = '__proto__';

/** JSON text to a value, with every "__proto__" key left out; throws on bad text as JSON.parse does. */
export function parseOutside(text: string): unknown {
  return JSON.parse(text, (key, value: unknown) => (key === protoKey ? undefined : value));
}

/**
 * A copy of a JSON-like value made of the value's own keys only: arrays and plain objects are
 * rebuilt (a prototype the value was given is not kept), "__proto__" keys and functions are
 * left out, anything nested deeper than any real answer reads as null, anything else is kept
 * as it is.
 */
export function plainData(value: unknown, depth = 0): unknown {
  if (typeof value === 'function') return undefined;
  if (typeof value !== 'object' || value === null) return value;
  if (depth > 200) return null;
  if (Array.isArray(value)) return Array.from(value, (item) => plainData(item, depth + 1) ?? null);
  if (ArrayBuffer.isView(value) || value instanceof ArrayBuffer) return value;
  const copy: Record<string, unknown> = {};
  for (const key of Object.keys(value)) {
    if (key === protoKey) continue;
    const item = plainData((value as Record<string, unknown>)[key], depth + 1);
    if (item !== undefined) copy[key] = item;
  }
  return copy;
}

/** An empty map for keys that come from outside: without a prototype, "__proto__", "constructor" or "toString" are keys like any other. */
export function bareMap<T>(): Record<string, T> {
  return Object.create(null) as Record<string, T>;
}

const isPlain = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * JSON text to a value whose objects are all maps without a prototype, so that a key from
 * outside, "__proto__" among them, is kept as an ordinary key; throws on bad text as JSON.parse does.
 */
export function parseBare(text: string): unknown {
  return JSON.parse(text, (_key, value: unknown) => (isPlain(value) ? Object.assign(bareMap<unknown>(), value) : value));
}
