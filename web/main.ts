// Entry module of the page. Boots in both views: the main window and the small view
// (query "mini"). For now it brings the skeleton to life and shows the live feed with its
// settings; choosing a shopper from the feed needs the shop, which the boot wires later.
import { pageSettings } from './settings/page-settings';
import { createLiveFeed } from './ui/live-feed';
import { setupSkeleton, viewOf } from './ui/skeleton';

const view = viewOf(location.search);
setupSkeleton(view);

if (view === 'main') {
  const settings = pageSettings();
  const host = document.getElementById('feed');
  if (host) {
    const feed = createLiveFeed(host, {
      pick: () => {},
      toggle: () => settings.set({ feedOpen: !settings.get().feedOpen }),
      filter: (group) => settings.set({ feedFilter: group }),
    });
    const apply = () => {
      feed.setCollapsed(!settings.get().feedOpen);
      feed.setFilter(settings.get().feedFilter);
    };
    apply();
    settings.subscribe((_s, changed) => {
      if (changed.has('feedOpen') || changed.has('feedFilter')) apply();
    });
    setInterval(() => {
      if (!document.hidden) feed.tick();
    }, 1000);
  }
}
