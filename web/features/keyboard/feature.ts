// The main view's keyboard handler on the document.
import type { FeatureContext, Feature } from '../../app/page-context';
import { mainKeyAction, type OpenPanels } from './keyboard';

/** What is open, read from the document and the features that know. */
function openPanels({ doc, services }: FeatureContext): OpenPanels {
  const shown = (id: string): boolean => {
    const el = doc.getElementById(id);
    return el !== null && !el.hidden;
  };
  const settings = doc.getElementById('settings');
  return {
    notice: services.need('notices')?.isOpen ?? false,
    welcome: shown('welcome'),
    settings: settings instanceof HTMLDialogElement && settings.open,
    floorMenu: shown('floor-menu'),
    storeDrawer: services.need('stores')?.open ?? false,
    shop: services.need('shop-drawer')?.open ?? false,
    jobs: services.need('jobs')?.isOpen ?? false,
    profile: services.need('profile')?.open ?? false,
  };
}

export const keyboard: Feature = {
  name: 'keyboard',
  start(ctx) {
    ctx.life.listen(ctx.doc, 'keydown', (e) => {
      const action = mainKeyAction(e, openPanels(ctx));
      if (action === 'open-settings') {
        e.preventDefault();
        ctx.services.need('settings-panel')?.open();
      }
      if (action === 'close-profile') ctx.bus.emit('select', null);
      if (action === 'close-store-drawer') ctx.services.need('stores')?.setOpen(false);
      if (action === 'close-jobs') ctx.services.need('jobs')?.setOpen(false);
      if (action === 'close-shop') ctx.services.need('shop-drawer')?.setOpen(false);
      if (action === 'close-floor-menu') ctx.services.need('floor')?.closeMenu(true);
    });
  },
};
