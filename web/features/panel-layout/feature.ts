// The main view's panel layout: collapses the feed and slides the shop as the profile and
// the drawers open and close. Runs at start, on every window resize, on selection changes
// and when `feedOpen` changes; drawers and the street ask for it through `layout`.
import type { Feature } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import { panelLayout } from './panel-layout';

export interface LayoutService {
  layoutPanels(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    layout: LayoutService;
  }
}

export const panelLayoutFeature: Feature = {
  name: 'panel-layout',
  start(ctx) {
    const { win, doc, settings, services, life } = ctx;
    const isOpen = (id: string): boolean => doc.getElementById(id)?.classList.contains('open') ?? false;
    const layoutPanels = (): void => {
      const stage = services.need('shop')?.stage ?? null;
      const stand = interactionOf(stage);
      const street = stand.street === true;
      const storeDrawerOpen = isOpen('stores');
      // The drawer's edge counts only on the street with the drawer open; measuring it
      // otherwise would lay the page out for nothing (at start, in the middle of the boot).
      const storeDrawerRight = street && storeDrawerOpen ? doc.getElementById('stores')?.getBoundingClientRect().right ?? 0 : 0;
      const layout = panelLayout({
        feedOpen: settings.get().feedOpen,
        windowWidth: win.innerWidth,
        profileOpen: services.need('profile')?.open ?? false,
        shopOpen: isOpen('accessories'),
        jobsOpen: isOpen('jobs'),
        storeDrawerOpen,
        street,
        storeDrawerRight,
      });
      services.need('feed')?.setCollapsed(layout.feedCollapsed);
      doc.getElementById('stage')?.style.setProperty('--shift', `${layout.shift}px`);
      if (stage && 'streetRoom' in stage) stand.streetRoom = layout.streetRoom;
      services.need('shop')?.reframe();
    };
    life.onStop(services.provide('layout', { layoutPanels }));
    layoutPanels();
    life.listen(win, 'resize', layoutPanels);
    ctx.on('select', layoutPanels);
    ctx.on('shop-ready', layoutPanels);
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('feedOpen')) layoutPanels();
    });
  },
};
