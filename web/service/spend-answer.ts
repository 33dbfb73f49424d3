// How Pellax's answer to a purchase reads for the merchant: through, short of credits,
// refused, not taken, or not known.
import type { SpendOutcome } from './account';

export type SpendWhy = Extract<SpendOutcome, { ok: false }>['why'];

export const spendTexts = {
  short: 'Not enough credits.',
  cap: 'Pellax allows only so many credits to be spent on Pellax Vudi in one day. Try again tomorrow.',
  plan: 'Your store’s Pellax plan does not allow spending credits here right now.',
  store: 'This store is no longer on Pellax Vudi’s connection.',
  notNow: 'Pellax could not take the payment right now.',
  notYet: 'Buying with credits is not available from Pellax yet.',
  unfinished: 'Pellax did not finish answering, so it is not known yet whether it went through.',
  noAnswer: 'Pellax did not answer, so it is not known yet whether it went through.',
  ended: 'The connection to Pellax has ended.',
  noStore: 'No store is connected.',
  settled: 'It went through, and is applied with the other waiting purchases.',
} as const;

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The failure word of a REST answer: its `reason`, else `code`, else `error`, as text. */
export function reasonOf(answer: unknown): string {
  if (!isObject(answer)) return '';
  for (const name of ['reason', 'code', 'error']) {
    const v = answer[name];
    if (v !== undefined && v !== null) return typeof v === 'string' ? v : String(v);
  }
  return '';
}

/** The outcome of a purchase answer, and whether it says the store left the connection. */
export function spendOutcomeOf(status: number, answer: unknown): { outcome: SpendOutcome; storeGone: boolean } {
  if (status === 200 && isObject(answer) && answer.ok === true) return { outcome: { ok: true }, storeGone: false };
  const r = reasonOf(answer);
  const no = (why: SpendWhy, text: string, storeGone = false) => ({ outcome: { ok: false as const, why, text }, storeGone });
  if (status === 409 || r === 'insufficient') return no('short', spendTexts.short);
  if (status === 429 || r === 'cap') return no('refused', spendTexts.cap);
  if (r === 'plan' || r === 'blocked' || r === 'forbidden') return no('refused', spendTexts.plan);
  if (r === 'store') return no('refused', spendTexts.store, true);
  if (status === 503 || r === 'unavailable') return no('unavailable', spendTexts.notNow);
  if (status === 404) return no('unavailable', spendTexts.notYet);
  if (status >= 500 || status === 0) return no('unknown', spendTexts.unfinished);
  return no('unavailable', spendTexts.notNow);
}
