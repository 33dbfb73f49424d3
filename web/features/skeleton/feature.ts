// The static page brought to life in either view: the view's class, icons, tooltips, picture
// fallbacks and the village icon swap; no context menu and no browser shortcuts; the root
// marked while the page is out of sight.
import type { Feature } from '../../app/page-context';
import { markWhileHidden } from './hidden-mark';
import { installKeyboardGuard } from './keyboard-guard';
import { setupSkeleton } from './skeleton';

export const skeleton: Feature = {
  name: 'skeleton',
  start({ view, win, doc, life }) {
    life.onStop(setupSkeleton(view, doc, life.signal));
    life.listen(win, 'contextmenu', (e) => e.preventDefault());
    installKeyboardGuard(win, life.signal);
    markWhileHidden(doc, life);
  },
};
