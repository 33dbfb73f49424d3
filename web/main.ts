// The page's entry, in both windows: reads the view from the address and starts it.
import { viewOf } from './app/page-view';
import { startPage } from './app/start-page';
import { hostBridge } from './bridge';
import { pageStorage } from './settings/storage';
import { mainView } from './views/main';
import { miniView } from './views/mini';
import './features/selftest/bridge-probe';

startPage(viewOf(window.location.search) === 'mini' ? miniView : mainView, {
  win: window,
  bridge: hostBridge(window),
  storage: pageStorage(),
  reload: () => window.location.reload(),
  // The shop's drawing (three.js and the stage) is a chunk of its own: the bridge, the account
  // and the panels run first, and the shop follows as soon as its code is in.
  makeStage: async (host, events, { layoutHandle }) => {
    const { Stage } = await import('./stage/core/stage');
    return new Stage(host, events, layoutHandle ? { layoutHandle } : {});
  },
});
// Every panel of the view is built: tests wait on this mark rather than on the load event,
// which a busy machine can hold up for long.
document.documentElement.dataset.booted = 'true';
