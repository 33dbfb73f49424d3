// Starts a view: chooses the account, makes the page's shared objects and starts the view's
// features in their order. Stopping the page stops the features, the last started first.
import type { HostBridge } from '../bridge';
import { typedHost } from '../host/typed-host';
import type { Random } from '../service/chance';
import { chooseAccount } from '../service/choose-account';
import { serviceInvoker } from '../service/invoke-service';
import { pageSettings } from '../settings/page-settings';
import type { KeyValueStorage } from '../settings/storage';
import { Lifetime } from './lifetime';
import { createPageBus } from './page-bus';
import { featureContext, type MakeStage, type PageContext, type ViewDefinition } from './page-context';
import { createServiceRegistry, type PageServices, type ServiceName } from './page-services';

export interface PageEnv {
  win: Window;
  /** The host's bridge; null in a plain browser. */
  bridge: HostBridge | null;
  storage: KeyValueStorage | null;
  reload: () => void;
  random?: Random;
  /** Absent where there is no WebGL: the page then runs without the shop's drawing. */
  makeStage?: MakeStage;
}

export interface RunningPage {
  readonly context: PageContext;
  /** The names of the features started, in order (one that failed at start is not among them). */
  readonly started: readonly string[];
  need<K extends ServiceName>(name: K): PageServices[K] | null;
  /** Releases every timer, listener, frame, observer and subscription of the page. */
  stop(): void;
}

export function startPage(view: ViewDefinition, env: PageEnv): RunningPage {
  const { win } = env;
  const query = new URLSearchParams(win.location.search);
  const account = chooseAccount(query, env.bridge !== null, {
    storage: env.storage,
    invoke: serviceInvoker(env.bridge),
    ...(env.random ? { random: env.random } : {}),
  });
  const settings = pageSettings();
  const bus = createPageBus();
  const context: PageContext = {
    view: view.name,
    win,
    doc: win.document,
    query,
    host: env.bridge ? typedHost(env.bridge) : null,
    account,
    activeStore: account.active(),
    settings,
    clock: { now: () => Date.now() },
    bus,
    services: createServiceRegistry(),
    reload: env.reload,
    ...(env.random ? { random: env.random } : {}),
    ...(env.makeStage ? { makeStage: env.makeStage } : {}),
  };
  const stopSettings = settings.subscribe((now, changed, fromOtherWindow) =>
    bus.emit('settings-changed', { settings: now, changed, fromOtherWindow }));

  const lifetimes: Lifetime[] = [];
  const started: string[] = [];
  for (const feature of view.features) {
    const life = new Lifetime(win);
    lifetimes.push(life);
    // One feature that fails at start is reported and left out; the others still start.
    try {
      feature.start(featureContext(context, feature, life));
      started.push(feature.name);
    } catch (error) {
      console.error(`the ${feature.name} feature could not start`, error);
    }
  }

  return {
    context,
    started,
    need: (name) => context.services.need(name),
    stop() {
      for (const life of lifetimes.splice(0).reverse()) life.stop();
      stopSettings();
      settings.close();
    },
  };
}
