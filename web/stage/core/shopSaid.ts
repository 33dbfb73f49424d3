// What the shop's screens show, kept from the shopper events: the last page not found and how
// many met one today, the last search and its results, the last offer.
import type { ShopperEvent } from '../../service/events';
import { storeDay } from '../../service/store-clock';

export interface Said {
  day: string | null;
  path: string | null;
  met: Set<string>;
  words: string | null;
  results: number | null;
  offer: string | null;
}

/** The most visitors counted as having met a missing page in one day. */
const metLimit = 5000;

export const freshSaid = (): Said => ({ day: null, path: null, met: new Set(), words: null, results: null, offer: null });

const text = (value: unknown): string | null => (typeof value === 'string' && value ? value : null);

/** Keeps what one event tells the screens. */
export function noteSaid(said: Said, event: ShopperEvent): void {
  if (event.activity === 'not_found') {
    const day = storeDay(event.t);
    if (day !== said.day) {
      said.day = day;
      said.met = new Set();
    }
    if (said.met.size < metLimit) said.met.add(event.visitor.id);
    const path = text(event.path) ?? text(event.detail);
    if (path) said.path = path;
  } else if (event.activity === 'search' || event.activity === 'instant_search' || event.activity === 'no_results') {
    const words = text(event.query) ?? text(event.detail);
    if (words) {
      said.words = words;
      said.results = event.activity === 'no_results' ? 0 : typeof event.results === 'number' ? event.results : null;
    }
  } else if (event.activity === 'promotion') {
    const offer = text(event.detail);
    if (offer) said.offer = offer;
  }
}
