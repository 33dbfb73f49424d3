// What the page calls on its account, whichever kind it is: the demo account of a plain
// browser and the self-test, or the service client inside the application.

/** One connected store. */
export interface StoreRecord {
  handle: string;
  name: string;
  domain: string;
  logo: string | null;
  color?: string | null;
  timeZone?: string | null;
  currency?: string | null;
  tagline?: string | null;
  type: string;
  typeChosen: boolean;
}

/** A store's credits for checks and purchases. Times are ms since the epoch. */
export interface Balance {
  allowance: number;
  used: number;
  extra: number;
  resetsOn: number;
  freeResets: number;
  freeResetsExpire: number | null;
  /** Absent counts as known. */
  known?: boolean;
}

/** Credits that can still be spent. */
export const creditsLeft = (b: Balance): number => Math.max(0, b.allowance - b.used) + b.extra;

/** Where connecting a store stands. */
export type ConnectState =
  | { step: 'idle' }
  | { step: 'waiting'; address: string | null; returned: boolean }
  | { step: 'connected'; store: StoreRecord }
  | { step: 'failed'; error: string; address: string | null };

export type SpendOutcome =
  | { ok: true }
  | { ok: false; why: 'short' | 'refused' | 'unavailable' | 'unknown'; text: string }
  /** It went through, and the settling of waiting purchases, which sent it too, applies it. */
  | { ok: false; why: 'settled'; text: string };

export interface Account {
  stores(): StoreRecord[];
  /** The active store, else the first, else null. */
  active(): StoreRecord | null;
  switchTo(handle: string): void;
  /** A promise rejects (with a `ServiceFault` on the service) when the store could not be taken off; it then stays. */
  disconnect(handle: string): void | Promise<void>;
  /** Answers the function that removes the listener. */
  subscribe(fn: () => void): () => void;
  balance(): Balance;
  spend(n: number): void;
  buy(item: string, amount: number, label: string): Promise<SpendOutcome>;
  chooseType(handle: string, type: string): void;
  /** Visitors on the store's site now, or null when unknown. */
  peek(handle: string): Promise<number | null>;
  state(): ConnectState;
  connect(address?: string | null): void | Promise<void>;
  cancel(): void | Promise<void>;
  fail(error: string, address?: string | null): void;
  reset(): void;
  /** Ends the connection and starts again; only the service client can. */
  startOver?(): void | Promise<void>;
}
