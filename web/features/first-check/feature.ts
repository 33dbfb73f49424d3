// Starts the watch loop's first check once every panel it reaches is there, and keeps it
// checking: a visibility change re-arms the check, window focus re-checks at zero credits.
import type { Feature } from '../../app/page-context';

export const firstCheck: Feature = {
  name: 'first-check',
  start({ win, doc, services, life }) {
    life.listen(win, 'focus', () => services.need('watch')?.focusRecheck());
    life.listen(doc, 'visibilitychange', () => services.need('watch')?.scheduleCheck());
    services.need('watch')?.start();
  },
};
