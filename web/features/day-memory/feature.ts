// Today's memory writes itself a moment after each change; when the page goes away or out of
// sight it is written at once, so closing the window loses none of the day.
import type { Feature } from '../../app/page-context';
import { todayMemory } from '../../service/today-memory';

export const dayMemory: Feature = {
  name: 'day-memory',
  start({ win, doc, life }) {
    life.listen(win, 'pagehide', () => todayMemory.flush());
    life.listen(doc, 'visibilitychange', () => {
      if (doc.visibilityState === 'hidden') todayMemory.flush();
    });
    life.onStop(() => todayMemory.flush());
  },
};
