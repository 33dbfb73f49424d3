// The page bus: how features tell each other what happened without importing each other.
// Every event name has one payload type; a listener is called in the order it subscribed.
import type { Settings, SettingsKey } from '../settings/settings';
import type { ShopperEvent, Visitor } from '../service/events';
import type { WatchStatus } from '../features/watch/watch-texts';
import type { StoreAdded, UpdateStatus } from '../host/values';
import type { PersonLike, ScreenPoint, StationPoint } from './stage-events';

export interface PageEvents {
  /** A shopper in the shop acted out an event. */
  activity: { event: ShopperEvent; person: PersonLike | null };
  /** An event counted without being shown: one of more than the shop and the feed can show at once. */
  counted: ShopperEvent;
  /** A shopper was selected, or nobody. */
  select: PersonLike | null;
  /** The pointer is over a shopper, or over nobody. */
  hover: { person: PersonLike | null; point: ScreenPoint };
  /** The camera follows a shopper, or nobody. */
  follow: PersonLike | null;
  /** A station was clicked. */
  station: { station: { id: string; name: string }; point: StationPoint };
  /** The pointer is over a shop thing while arranging, or over nothing. */
  thing: { thing: { name: string; note?: string | null } | null; point: ScreenPoint | null };
  /** The shop assistant who calls was clicked. */
  assistant: null;
  /** A shop on the street was picked: its handle, or "add". */
  'street-pick': string;
  /** The shop sign was clicked. */
  sign: null;
  /** A shopper was delighted: "bell" or another word. */
  delight: string;
  /** A shop thing was picked up while arranging, or put down. */
  picked: unknown;
  /** The floor shown changed. */
  level: number;
  /** Settings changed, in this window or in the other one. */
  'settings-changed': { settings: Settings; changed: ReadonlySet<SettingsKey>; fromOtherWindow: boolean };
  /** A visitor's facts were learnt from the service. */
  'visitor-learnt': Visitor;
  /** A live visitor signed in during the visit. */
  'visitor-signed-in': Visitor;
  /** The credits the watch loop knows, or null while not known. */
  credits: number | null;
  status: WatchStatus;
  /** A product picture was looked up: its accepted address, or null when it has none. */
  picture: { handle: string; url: string | null };
  /** The host published its update status. */
  'update-status': UpdateStatus;
  /** The host came back from adding a store, or was opened through its link scheme (null). */
  'store-added': StoreAdded;
  /** Stamps, bought pieces, store types or the running season changed: the Shop drawer redraws. */
  'economy-changed': null;
  /** The shop's stage was made: its code loads after the page's first panels, and the small view makes it when first shown. */
  'shop-ready': null;
  /** The shop was rebuilt in a changed look; what stands in it may need its place again. */
  'look-applied': string;
  /** A side drawer is opening: the others close, so only one is open at a time. */
  'drawer-opened': 'jobs' | 'shop' | 'stores';
}

export type PageEventName = keyof PageEvents;
export type PageListener<K extends PageEventName> = (payload: PageEvents[K]) => void;

export interface PageBus {
  /** Answers the function that stops listening. */
  on<K extends PageEventName>(name: K, listener: PageListener<K>): () => void;
  emit<K extends PageEventName>(name: K, payload: PageEvents[K]): void;
}

export function createPageBus(): PageBus {
  const listeners = new Map<PageEventName, Array<(payload: never) => void>>();
  return {
    on(name, listener) {
      const list = listeners.get(name) ?? [];
      list.push(listener as (payload: never) => void);
      listeners.set(name, list);
      return () => {
        const at = list.indexOf(listener as (payload: never) => void);
        if (at >= 0) list.splice(at, 1);
      };
    },
    emit(name, payload) {
      // A copy, so a listener that unsubscribes while called does not skip the next one. A
      // listener that fails is reported; it neither stops the others nor reaches the sender.
      for (const listener of [...(listeners.get(name) ?? [])]) {
        try {
          (listener as PageListener<typeof name>)(payload);
        } catch (error) {
          console.error(`a listener of ${name} failed`, error);
        }
      }
    },
  };
}
