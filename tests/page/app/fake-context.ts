// A feature's context without a page: an in-memory demo account and settings (their changes
// on the bus), a fresh bus, registry and lifetime, and whatever element the test gives.
import { Lifetime } from '../../../web/app/lifetime';
import { createPageBus } from '../../../web/app/page-bus';
import type { FeatureContext } from '../../../web/app/page-context';
import { createServiceRegistry } from '../../../web/app/page-services';
import { DemoAccount } from '../../../web/service/demo-account';
import { SettingsStore } from '../../../web/settings/settings-store';
import { memoryStorage } from '../../../web/settings/storage';

export function fakeContext(overrides: Partial<FeatureContext> = {}): FeatureContext {
  const account = new DemoAccount(true);
  const bus = createPageBus();
  const life = new Lifetime(window);
  const settings = new SettingsStore(memoryStorage());
  // As a started page does, settings changes go out on the bus.
  life.onStop(settings.subscribe((now, changed, fromOtherWindow) => bus.emit('settings-changed', { settings: now, changed, fromOtherWindow })));
  return {
    view: 'main',
    win: window,
    doc: document,
    query: new URLSearchParams(),
    host: null,
    account,
    activeStore: account.active(),
    settings,
    clock: { now: () => Date.now() },
    bus,
    services: createServiceRegistry(),
    reload: () => {},
    element: null,
    life,
    on(name, listener) {
      life.onStop(bus.on(name, listener));
    },
    ...overrides,
  };
}
