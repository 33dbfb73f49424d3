// The small view's news: a row for each thing its own shoppers do of the kinds switched on
// for notifications, the latest three, with the product's picture once the main window has
// found it. Ages are refreshed every second while the view is seen.
import type { Feature } from '../../app/page-context';
import { fillPictures } from '../../ui/pictures';
import { NewsRows } from './news-rows';
import { refreshNewsTimes, renderNews } from './render-news';
import { everyWhileVisible } from '../../app/every-while-visible';

/** How long a row waits for its product's picture before it shows the kind's icon. */
export const pictureWaitMs = 8000;

export const miniNews: Feature = {
  name: 'mini-news',
  element: 'm-news',
  start(ctx) {
    const { element: list, doc, settings, activeStore, clock, life } = ctx;
    if (!list) return;
    const news = new NewsRows();
    const draw = (): void => renderNews(list, news.rows, activeStore !== null, settings.get().hideDetails, clock.now());
    draw();
    ctx.on('activity', ({ event }) => {
      const row = news.announce(event, settings.get().notifyOn);
      if (!row) return;
      if (row.picture === null && event.handle) {
        life.after(pictureWaitMs, () => {
          if (news.giveUpPicture(row)) draw();
        });
      }
      draw();
    });
    ctx.on('picture', ({ handle, url }) => {
      if (news.setPicture(handle, url)) fillPictures(handle, url, list);
    });
    ctx.on('settings-changed', ({ changed }) => {
      if (changed.has('hideDetails')) draw();
    });
    const refresh = (): void => refreshNewsTimes(list, clock.now());
    everyWhileVisible(life, doc, 1000, refresh);
    // Shown again, the rows are drawn afresh with their ages: pictures put in while the view
    // was hidden are not always painted by the web view otherwise.
    life.listen(doc, 'visibilitychange', () => {
      if (doc.visibilityState === 'visible') draw();
    });
  },
};
