// Reading a failed tool result: the service's own wording and its `pellax/error` reason
// give the failure word the page acts on, and how long to wait before asking again.

/** The longest wait the page takes from the service: a larger one would stall the store for hours. */
export const longestServiceWaitSecs = 600;

export interface ToolFailure {
  why: string;
  /** Seconds to wait; absent when the failure names none. */
  wait?: number;
}

/** The `reason` of `pellax/error` → failure word. */
export const errorReasons: Readonly<Record<string, string>> = {
  blocked: 'plan-inactive',
  token: 'disconnected',
  forbidden: 'level',
  unavailable: 'unavailable',
  monthly_limit: 'quota',
  burst: 'burst',
  plan_limit: 'not-in-plan',
  busy: 'busy',
  not_found: 'failed',
  invalid: 'failed',
  conflict: 'failed',
  failed: 'failed',
  unknown: 'failed',
};

const textRules: ReadonlyArray<readonly [test: (t: string) => boolean, why: string]> = [
  [(t) => t.startsWith('Pellax has used all'), 'quota'],
  [(t) => t.startsWith('This store\'s Pellax plan does not include MCP access'), 'no-mcp'],
  [(t) => t.startsWith('This store\'s Pellax plan is not active'), 'plan-inactive'],
  [(t) => t.startsWith('This is not included in this store\'s current Pellax plan'), 'not-in-plan'],
  [(t) => t.startsWith('This connection is not allowed to do that'), 'level'],
  [(t) => t.startsWith('Pellax is not available right now'), 'unavailable'],
  [(t) => t.startsWith('Pellax is busy reading for this store'), 'busy'],
  [(t) => t.startsWith('The connection to Pellax is no longer valid'), 'disconnected'],
  [(t) => t.includes(' is no longer on this connection'), 'store-gone'],
];

const burstText = /^Too many Pellax requests in a short time\. Wait (\d+) seconds/;

const clampWait = (secs: number): number => Math.min(secs, longestServiceWaitSecs);

/** The failure word the service's wording gives, with the wait it names. */
export function failureFromText(text: string): ToolFailure {
  const burst = burstText.exec(text);
  if (burst) return { why: 'burst', wait: clampWait(Number(burst[1])) };
  for (const [test, why] of textRules) {
    if (test(text)) return why === 'busy' ? { why, wait: 10 } : { why };
  }
  return { why: 'failed' };
}

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The failure word and wait of a failed tool, from its text and its `_meta`. */
export function toolFailure(text: string, meta: unknown): ToolFailure {
  const fromText = failureFromText(text);
  const error = isObject(meta) && isObject(meta['pellax/error']) ? meta['pellax/error'] : null;
  const reason = error && typeof error.reason === 'string' ? error.reason : null;
  const byReason = reason !== null && Object.hasOwn(errorReasons, reason) ? errorReasons[reason] : undefined;
  let why = fromText.why;
  if (byReason !== undefined) {
    const textStays = fromText.why === 'store-gone' || (fromText.why === 'no-mcp' && byReason === 'not-in-plan');
    if (!textStays) why = byReason;
  }
  if (why === 'burst') {
    const asked = error?.retry_after_secs;
    if (typeof asked === 'number' && asked >= 1) return { why, wait: clampWait(asked) };
    return { why, wait: fromText.why === 'burst' && fromText.wait !== undefined ? fromText.wait : 60 };
  }
  if (why === 'busy') return { why, wait: fromText.why === 'busy' ? (fromText.wait ?? 10) : 10 };
  return { why };
}

/** Free limit resets the quota text offers: 0 when it offers only extra requests, else its number, else null. */
export function freeResetsFromText(text: string): number | null {
  if (text.includes('extra requests can be added in') && !text.includes('free limit reset')) return 0;
  const m = /the store has (\d+) free limit reset/.exec(text);
  return m ? Number(m[1]) : null;
}
