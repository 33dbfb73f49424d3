// The small view's status pill: what the main window's watch loop is doing, in a word.
import type { PageEvents } from '../../app/page-bus';

type WatchStatus = PageEvents['status'];

export type PillState = 'none' | WatchStatus;

export interface PillLook {
  state: PillState;
  text: string;
  tip: string;
}

const looks: Record<PillState, Omit<PillLook, 'state'>> = {
  none: { text: 'Not connected', tip: 'Connect a store to start watching' },
  live: { text: 'Live', tip: 'Your store is being watched right now' },
  out: { text: 'Out of credits', tip: 'Watching has stopped: no credits left' },
  paused: { text: 'Paused', tip: 'Watching is paused in the main window' },
};

/** Without a store the pill says so whatever was sent; a status not known reads as paused. */
export function pillLook(hasStore: boolean, status: unknown): PillLook {
  const state: PillState = !hasStore ? 'none' : status === 'live' || status === 'out' ? status : 'paused';
  return { state, ...looks[state] };
}
