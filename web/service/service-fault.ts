// How the page reads a failed host command: the error text begins with a fault word and a
// colon, and the page acts on that word alone.

/** The words a service command's error text may begin with. */
export const serviceFaults = [
  'failed',
  'unavailable',
  'busy',
  'offline',
  'not-connected',
  'disconnected',
  'not-allowed',
  'already',
  'waiting',
  'timeout',
  'cancelled',
  'declined',
  'not-open',
] as const;

export type FaultWord = (typeof serviceFaults)[number];

const faultWords: ReadonlySet<string> = new Set(serviceFaults);

export const isFaultWord = (word: string): word is FaultWord => faultWords.has(word);

/** A failed service command: the whole error text as the message, and its fault word. */
export class ServiceFault extends Error {
  constructor(
    readonly fault: FaultWord,
    message: string,
  ) {
    super(message);
    this.name = 'ServiceFault';
  }
}

/** The text of whatever a command rejected with. */
export function rejectionText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  if (typeof reason === 'object' && reason !== null && typeof (reason as { message?: unknown }).message === 'string') {
    return (reason as { message: string }).message;
  }
  return String(reason);
}

/** The fault word of an error text: the part before the first colon when it is one, else "failed". */
export function faultOfText(text: string): FaultWord {
  const colon = text.indexOf(':');
  if (colon < 0) return 'failed';
  const word = text.slice(0, colon).trim();
  return isFaultWord(word) ? word : 'failed';
}

/** A rejection as a `ServiceFault`; one already read stays as it is. */
export function toServiceFault(reason: unknown): ServiceFault {
  if (reason instanceof ServiceFault) return reason;
  const text = rejectionText(reason);
  return new ServiceFault(faultOfText(text), text);
}
