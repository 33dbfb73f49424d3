// The welcome screen: opens at once in its first-connection form when the page has no
// store; other features open it to add a store. A connected store reloads the page. Inside
// the application it connects through the service client's connect machine.
import type { Feature } from '../../app/page-context';
import { connectionEnded } from '../../service/connection-ended';
import { pageStorage } from '../../settings/storage';
import { plugConnector } from './connector';
import { createWelcomeScreen, type WelcomeScreen } from './welcome-screen';

declare module '../../app/page-services' {
  interface PageServices {
    welcome: WelcomeScreen;
  }
}

export const welcome: Feature = {
  name: 'welcome',
  element: 'welcome',
  start(ctx) {
    const { element, account, activeStore, reload, services, life } = ctx;
    plugConnector(ctx);
    if (!element) return;
    const screen = createWelcomeScreen(element, account, { done: () => reload() }, {
      signal: life.signal,
      ended: () => connectionEnded(pageStorage()),
    });
    life.onStop(services.provide('welcome', screen));
    if (!activeStore) screen.open('first');
  },
};
