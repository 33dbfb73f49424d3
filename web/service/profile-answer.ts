// A signed-in visitor's facts as Pellax's "/visitor-profile" answers them.
export type ProfileFacts =
  | { ok: true; name: string; email: string; orders: number | null; spent: number | null }
  | { ok: false; why: 'not-signed-in' | 'not-recent' | 'cap' | 'unavailable' };

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');
const finiteOrNull = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

/** The facts of an answer, and whether it says the store left the connection. */
export function profileFactsOf(status: number, answer: unknown): { facts: ProfileFacts; storeGone: boolean } {
  if (status === 200 && isObject(answer) && answer.ok === true) {
    return {
      facts: { ok: true, name: text(answer.name), email: text(answer.email), orders: finiteOrNull(answer.orders), spent: finiteOrNull(answer.spent) },
      storeGone: false,
    };
  }
  const r = isObject(answer) && typeof answer.reason === 'string' ? answer.reason : '';
  const why = r === 'not_signed_in' ? 'not-signed-in' : r === 'not_recent' ? 'not-recent' : status === 429 ? 'cap' : 'unavailable';
  return { facts: { ok: false, why }, storeGone: r === 'store' };
}
