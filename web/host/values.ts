// The shapes of the values that cross between the page and the host, as the host
// writes them in its answers and event payloads.

/** A store's handle at Pellax: 1 to 100 of a-z, 0-9 and "-" (the host checks it). */
export type StoreHandle = string;

/** Where the application's own update stands; `installing` and `install-failed` are the page's own and never come from the host. */
export type UpdateStatus =
  | { state: 'off' }
  | { state: 'idle' }
  | { state: 'checking' }
  | { state: 'current' }
  | { state: 'available'; version: string }
  | { state: 'downloading'; version: string; received: number; total: number | null }
  | { state: 'ready'; version: string }
  | { state: 'failed' }
  | { state: 'download-failed'; version: string };

/** The merchant's two update choices; the host reads a missing key as true. */
export interface UpdatePrefs {
  autoCheck: boolean;
  autoDownload: boolean;
}

/** What a Pellax tool answers, handed on unchanged; its data is the service's own. */
export interface ToolResult {
  content?: Array<{ type?: string; text?: string }>;
  structuredContent?: Record<string, unknown>;
  isError?: boolean;
  _meta?: Record<string, unknown>;
}

/** What a purchase, purchase-record or profile request answers, whatever the status: the body is null when it was not JSON. */
export interface RestAnswer {
  status: number;
  answer: unknown;
}

/** Whether a connection to Pellax is stored; no network traffic behind it. */
export type ConnectionState = { connected: false } | { connected: true; scope: string };

/** A finished first connection: its scope (empty when the token answer had none) and the "get_connection" result, or null when that call failed. */
export interface Connected {
  scope: string;
  connection: ToolResult | null;
}

/** How an add-store visit at Pellax ended, as its return address reports it. */
export type StoreAddedResult = 'added' | 'already' | 'home' | 'declined' | 'not_available' | 'error';

/** The add-store return; null when the application was opened through its link scheme instead. */
export type StoreAdded = { result: StoreAddedResult; store: StoreHandle | null } | null;

/** The look, store type and steady number of shoppers a self-test starts with, each null when not set. */
export type SelftestShop = [look: string | null, storeType: string | null, shoppers: number | null];

/** The label of each of the application's windows, the target of an event sent to one window. */
export type WindowLabel = 'main' | 'mini';
