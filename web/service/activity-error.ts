// The failure of a check's first call: the service's fault word, the wait it asked for and
// its text. The watch loop backs off by the word alone.

export class ActivityError extends Error {
  constructor(
    readonly why: string,
    /** Seconds the service asked to wait, or null when it named none. */
    readonly wait: number | null,
    message: string,
  ) {
    super(message);
    this.name = 'ActivityError';
  }
}

export interface Fault {
  word: string;
  /** Seconds, 0 when none was named or the value is not a usable number. */
  wait: number;
}

/** The fault word and wait of anything a poll threw; anything else reads as "failed". */
export function faultOf(error: unknown): Fault {
  if (typeof error !== 'object' || error === null) return { word: 'failed', wait: 0 };
  const { why, wait } = error as { why?: unknown; wait?: unknown };
  const word = typeof why === 'string' && why.trim() !== '' ? why.trim() : 'failed';
  return { word, wait: typeof wait === 'number' && Number.isFinite(wait) && wait > 0 ? wait : 0 };
}
