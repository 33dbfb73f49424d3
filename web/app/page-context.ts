// What every feature is handed when it starts: the page's shared objects, and its own
// element and lifetime.
import type { TypedHost } from '../host/typed-host';
import type { Account, StoreRecord } from '../service/account';
import type { Random } from '../service/chance';
import type { SettingsStore } from '../settings/settings-store';
import type { Stage } from '../stage/core/stage';
import type { Lifetime } from './lifetime';
import type { PageBus, PageEventName, PageListener } from './page-bus';
import type { ServiceRegistry } from './page-services';
import type { View } from './page-view';
import type { StageEvents } from './stage-events';

/** The page's reading of the time; timers go through the feature's lifetime. */
export interface PageClock {
  now(): number;
}

/** What the shop starts from: the store whose saved layout it loads and saves, or none. */
export interface StageStart {
  layoutHandle: string | null;
}

/**
 * Makes the shop's stage on its host element, at once or once the stage's code has loaded; a
 * page without WebGL is given none.
 */
export type MakeStage = (host: HTMLElement, events: StageEvents, start: StageStart) => Stage | Promise<Stage>;

/** Shared by every feature of one page, made once when the page starts. */
export interface PageContext {
  readonly view: View;
  readonly win: Window;
  readonly doc: Document;
  readonly query: URLSearchParams;
  /** The host, its commands and events typed; null in a plain browser. */
  readonly host: TypedHost | null;
  /** The account chosen at start; the page never switches account or store in place. */
  readonly account: Account;
  /** The active store as it was when the page started; null without one. */
  readonly activeStore: StoreRecord | null;
  readonly settings: SettingsStore;
  readonly clock: PageClock;
  readonly bus: PageBus;
  readonly services: ServiceRegistry;
  /** Reloads the page. */
  readonly reload: () => void;
  /** The demo's chance; absent means the demo's own. */
  readonly random?: Random;
  readonly makeStage?: MakeStage;
}

/** One feature's view of the page. */
export interface FeatureContext extends PageContext {
  /** The feature's own element in the document; null when the document has none. */
  readonly element: HTMLElement | null;
  /** Releases what the feature registered when the page stops. */
  readonly life: Lifetime;
  /** Listens on the page bus until the page stops. */
  on<K extends PageEventName>(name: K, listener: PageListener<K>): void;
}

export interface Feature {
  readonly name: string;
  /** The id of the feature's own element in the document, when it has one. */
  readonly element?: string;
  start(ctx: FeatureContext): void;
}

/** A view: its features in start order. */
export interface ViewDefinition {
  readonly name: View;
  readonly features: readonly Feature[];
}

/** A feature's context on a page's shared objects, with a fresh lifetime. */
export function featureContext(page: PageContext, feature: Feature, life: Lifetime): FeatureContext {
  const element = feature.element ? page.doc.getElementById(feature.element) : null;
  return {
    ...page,
    element,
    life,
    on(name, listener) {
      life.onStop(page.bus.on(name, listener));
    },
  };
}
