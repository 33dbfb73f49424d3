// The live feed in the left rail: a row for every event a shopper acts out, its open state
// and filter kept in the settings, its ages refreshed every second while the page is seen.
import type { Feature } from '../../app/page-context';
import { createLiveFeed, feedRowLimit } from './live-feed';
import { everyWhileVisible } from '../../app/every-while-visible';

/** What the panel layout asks of the feed. */
export interface FeedService {
  setCollapsed(collapsed: boolean): void;
  /** The most rows the feed shows. */
  readonly rowLimit: number;
}

declare module '../../app/page-services' {
  interface PageServices {
    feed: FeedService;
  }
}

export const feed: Feature = {
  name: 'feed',
  element: 'feed',
  start(ctx) {
    const { element: host, settings, bus, services, doc, life } = ctx;
    if (!host) return;
    const live = createLiveFeed(host, {
      pick: (visitorId) => bus.emit('select', services.need('shop')?.personOf(visitorId) ?? null),
      toggle: () => settings.set({ feedOpen: !settings.get().feedOpen }),
      filter: (group) => settings.set({ feedFilter: group }),
    }, life.signal);
    live.setCollapsed(!settings.get().feedOpen);
    live.setFilter(settings.get().feedFilter);
    life.onStop(services.provide('feed', { setCollapsed: (collapsed) => live.setCollapsed(collapsed), rowLimit: feedRowLimit }));
    ctx.on('activity', ({ event }) => live.add(event));
    ctx.on('select', (person) => live.setSelected(person?.visitor.id ?? null));
    ctx.on('visitor-learnt', () => live.relabel());
    ctx.on('visitor-signed-in', () => live.relabel());
    ctx.on('settings-changed', ({ settings: now, changed }) => {
      if (changed.has('feedOpen')) live.setCollapsed(!now.feedOpen);
      if (changed.has('feedFilter')) live.setFilter(now.feedFilter);
      if (changed.has('hideDetails')) live.relabel();
    });
    everyWhileVisible(life, doc, 1000, () => live.tick());
  },
};
