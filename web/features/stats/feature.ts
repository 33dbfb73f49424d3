// The numbers of the top bar and of the small view: shoppers in the shop now, carts, orders
// and revenue shown since the page loaded. Drawn at start, after every shopper action and
// every second while the page is seen; other features ask for a redraw through `stats`.
import type { Feature } from '../../app/page-context';
import { reducedMotion } from '../../ui/format';
import { statWriter } from './set-stat';
import { statTexts, type ShownTotals, type StatId } from './stat-texts';
import { everyWhileVisible } from '../../app/every-while-visible';

const nothingShown: ShownTotals = { carts: 0, orders: 0, revenue: 0 };

export interface StatsService {
  /** Redraws every number. */
  show(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    stats: StatsService;
  }
}

export const stats: Feature = {
  name: 'stats',
  start(ctx) {
    const { doc, services, life } = ctx;
    // A hidden page only writes its numbers: a rise-in nobody sees is work for nothing.
    const setStat = statWriter(() => reducedMotion() || doc.visibilityState !== 'visible');
    const show = (): void => {
      const visitors = services.need('shop')?.shoppers ?? 0;
      const texts = statTexts(visitors, services.need('counts')?.shown ?? nothingShown);
      for (const [id, text] of Object.entries(texts) as Array<[StatId, string]>) setStat(doc.getElementById(id), text);
    };
    life.onStop(services.provide('stats', { show }));
    show();
    ctx.on('activity', show);
    everyWhileVisible(life, doc, 1000, show);
  },
};
