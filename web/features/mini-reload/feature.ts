// The small view reloads when the other window switches the active store; a change to the
// same store's record leaves it as it is.
import type { Feature } from '../../app/page-context';
import { mustReload } from './reload-rule';

export const miniReload: Feature = {
  name: 'mini-reload',
  start({ win, activeStore, reload, life }) {
    const current = activeStore?.handle ?? null;
    life.listen(win, 'storage', (e) => {
      if (mustReload(e.key, e.newValue, current)) reload();
    });
  },
};
