// @vitest-environment happy-dom
// How much the live feed's wording, escaping and row building cost per event, as a ratio
// against writing the same number of bare rows. Run: npx vitest bench --run bench/page
import { bench, describe } from 'vitest';
import { visitorLookFor, type ShopperEvent, type Visitor } from '../../web/service/events';
import { createLiveFeed } from '../../web/features/feed/live-feed';

const visitors: Visitor[] = Array.from({ length: 20 }, (_, i) => ({
  id: `visitor-${i}`, name: i % 2 ? `Shopper <${i}> & "friends"` : null, email: null, returning: i % 3 === 0,
  device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0, look: visitorLookFor(`visitor-${i}`),
  referrer: 'https://www.example.com/page',
}));
const kinds = ['enter', 'product_view', 'search', 'add_to_cart', 'order', 'leave'] as const;
const events: ShopperEvent[] = Array.from({ length: 200 }, (_, i) => ({
  t: i * 1000, visitor: visitors[i % visitors.length] as Visitor, activity: kinds[i % kinds.length] as ShopperEvent['activity'],
  product: `Product ${i} with a longer title`, price: 19.99 + i, query: `query ${i}`, results: i, amount: 50 + i,
}));

describe('200 events into a 50-row list', () => {
  bench('baseline: bare rows with their text', () => {
    document.body.innerHTML = '<div id="list"></div>';
    const list = document.getElementById('list') as HTMLElement;
    for (const e of events) {
      const row = document.createElement('button');
      row.textContent = `${e.activity} ${e.visitor.id}`;
      list.prepend(row);
      while (list.children.length > 50) list.lastElementChild?.remove();
    }
  });

  bench('LiveFeed.add', () => {
    document.body.innerHTML = '<section id="feed"></section>';
    const feed = createLiveFeed(document.getElementById('feed') as HTMLElement, { pick() {}, toggle() {}, filter() {} });
    for (const e of events) feed.add(e);
  });
});
