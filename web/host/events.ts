// Every event that crosses between the host and the page or between the two windows,
// with its payload.
import type { ShopperEvent } from '../service/events';
import type { WatchStatus } from '../features/watch/watch-texts';
import type { StoreAdded, UpdateStatus } from './values';

/** Events only the host sends. */
export interface HostEvents {
  /** Each published update status, to the main window alone. */
  'vantor-update-status': UpdateStatus;
  /** The browser came back during a first connection, before the code exchange; to every window. */
  'pellax-returned': null;
  /** An add-store return, or null when the application was opened through its link scheme; to the main window. */
  'pellax-store-added': StoreAdded;
}

/** Events the main view sends to every window; the small view mirrors them. */
export interface PageEvents {
  'vantor-status': WatchStatus;
  /** The credits left, or null when not known. */
  'vantor-credits': number | null;
  /** A replayed event; `countOnly` marks one of a flood the main window counted without showing. */
  'vantor-event': ShopperEvent & { countOnly?: true };
  /** A product picture found for a handle. */
  'vantor-picture': { handle: string; url: string };
}

export type HostEventName = keyof HostEvents;
export type PageEventName = keyof PageEvents;
export type AnyEvents = HostEvents & PageEvents;
export type EventName = keyof AnyEvents;

// Written out as values so that tests can hold them against the host and its
// packaged permissions; `satisfies` keeps them equal to the interfaces above.
const hostListed = {
  'vantor-update-status': true,
  'pellax-returned': true,
  'pellax-store-added': true,
} as const satisfies Record<HostEventName, true>;

const pageListed = {
  'vantor-status': true,
  'vantor-credits': true,
  'vantor-event': true,
  'vantor-picture': true,
} as const satisfies Record<PageEventName, true>;

export const hostEventNames = Object.keys(hostListed) as readonly HostEventName[];
export const pageEventNames = Object.keys(pageListed) as readonly PageEventName[];
