// Where the page's outside links go: the active store's pages in the store platform's admin,
// opened through the host inside the application and in a new tab in a plain browser. A
// click on the shop's sign opens the store's own site.
import type { Feature } from '../../app/page-context';
import { openStoreSite, setAdminStore, setLinkOpener } from '../../ui/outside-links';

export const links: Feature = {
  name: 'links',
  start({ account, activeStore, host, win, life, on }) {
    setLinkOpener({ host, win });
    const withBase = account as { pellaxBase?: (handle: string) => string | null };
    setAdminStore(activeStore?.handle ?? null, (handle) => withBase.pellaxBase?.(handle) ?? null);
    life.onStop(() => {
      setAdminStore(null, null);
      setLinkOpener({ host: null, win: null });
    });
    on('sign', () => openStoreSite(activeStore?.domain));
  },
};
