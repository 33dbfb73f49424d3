// Development page for reviewing the shop's things by eye: the stage with every catalogue thing
// placed and a full day of store data, in the look and at the hour the query asks (or `setHour`
// once built). Never packaged.
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { addThing } from '../../../../web/stage/layout/looseThings';
import { thingIds } from '../../../../web/stage/things/thingCatalogue';
import { setThingsSource, setThingsView } from '../../../../web/stage/things/thingViews';
import { saveDailySummary } from '../../../../web/service/daily-summary-cache';
import type { ShopDressing } from '../../../../web/stage/boards/shopDressing';
import type { TodayData } from '../../../../web/service/today-memory';

declare global {
  interface Window {
    things?: {
      ready: boolean; error?: string; things: string[]; pictures?: () => number; shows?: (name: string) => boolean;
      /** Another hour at once, without easing. */
      setHour?: (hour: number) => void;
      /** Frames the stage has drawn. */
      frames?: () => number;
    };
  }
}

const params = new URLSearchParams(location.search);
const look = params.get('look') === 'village' ? 'village' : 'soft-clay';
const hour = Number(params.get('hour') ?? 12);
window.things = { ready: false, things: [] };

const handle = 'bramble-and-button';
const pic = (name: string) => `/stores/${handle}/products/${name}.jpg`;
const products = [
  ['bramble-wool-coat', 'Bramble Wool Coat'], ['briar-smocked-dress', 'Briar Smocked Dress'], ['acorn-bobble-hat', 'Acorn Bobble Hat'],
  ['bluebell-striped-shirt', 'The Very Long Bluebell Striped Linen Shirt In Washed Indigo'], ['chestnut-leather-satchel', 'Chestnut Leather Satchel'],
  ['clover-tiered-dress', 'Clover Tiered Dress'], ['damson-button-cardigan', 'Damson Button Cardigan'], ['hazel-cable-cardigan', 'Hazel Cable Cardigan'],
  ['heather-check-scarf', 'Heather Check Scarf'], ['hollow-quilted-jacket', 'Hollow Quilted Jacket'],
] as const;
const top = products.map(([key, title], i) => ({ key, title, image: pic(key), score: 40 - i * 3 }));

const today: TodayData = {
  today: new Date().toISOString().slice(0, 10), visits: 1234, lastWeek: { n: 1100, day: 'Thursday' },
  asked: [{ words: 'linen shirt', n: 12, none: false }, { words: 'wellies', n: 5, none: true }], abandoned: 8,
  best: { day: ['2026-12-01', 1500], hour: ['2026-12-01', 14, 210], once: ['2026-12-02', 9] }, fresh: { day: false, hour: true, once: false },
  orders: 25, returning: 40, recordDay: true, hours: Array.from({ length: 24 }, (_, h) => Math.round(50 + 40 * Math.sin((h - 8) / 3))),
  days: [], monthOrders: 31, zones: [{ zone: 'Europe/London', n: 300 }, { zone: 'America/New_York', n: 120 }], here: [[51.5, -0.1], [40.7, -74]],
  present: 5, lastSeen: Date.now(), lastOrder: Date.now(), soldOut: [
    { key: 'acorn-bobble-hat', title: 'Acorn Bobble Hat', image: pic('acorn-bobble-hat'), n: 7 },
    { key: 'heather-check-scarf', title: 'Heather Check Scarf', image: pic('heather-check-scarf'), n: 1 },
  ],
  top, promo: 'Winter warmers: 20% off knitwear', busiestToday: { hour: 14, n: 90 },
};

async function main(): Promise<void> {
  const source = { version: 1, data: () => today, touch() { source.version += 1; } };
  setThingsView({ hour, fixes: [{ title: '12 shoppers left at the shipping step', t: Date.now() - 9 * 86_400_000 }, { title: 'Search for “wellies” found nothing', t: Date.now() - 20 * 86_400_000 }] });
  saveDailySummary(handle, {
    date: today.today,
    new_products: products.slice(5, 8).map(([key, title]) => ({ handle: key, title, image: pic(key), created_at: today.today })),
    stock: products.map(([key], i) => ({ handle: key, level: (['full', 'thin', 'full', 'empty'] as const)[i % 4] })),
    reviews: { average: 4.6, count: 212, newest_five_star: { text: 'The coat is wonderful and warm.', product_title: 'Bramble Wool Coat' } },
    connected_since: '2025-03-04',
  });
  const state = freshStageState();
  for (const id of thingIds()) addThing(state.layout, id);
  window.things!.things = thingIds();
  const noop = () => {};
  const events = new Proxy({}, { get: () => noop }) as ConstructorParameters<typeof Stage>[1];
  const host = document.getElementById('stage')!;
  const stage = new Stage(host, events, { state });
  // The stage points the things at its own memory; this page's day goes in after it.
  setThingsSource({ today: source });
  stage.setStore({ name: 'Bramble & Button', color: '#8a4f7d', handle, logo: `/stores/${handle}/logo.png` });
  // before the first build the daylight is set at once rather than eased towards
  stage.setDaylight(hour);
  await stage.build(look);
  stage.showProducts(top);
  stage.showLastOrder({ title: top[0]!.title, image: top[0]!.image, amount: '$184.00' });
  stage.setTrophies([{ id: 'first_order' }, { id: 'record_day' }, { id: 'orders_100' }]);
  const shop = () => (stage as unknown as { shop: { own: ShopDressing } | null }).shop?.own;
  window.things!.pictures = () => [...(shop()?.front?.board ?? []), shop()?.podium].filter((slot) => slot?.shows).length;
  // Whether a placed thing of that name has a mesh that is drawn (it and every holder above it visible).
  window.things!.shows = (name) => stage.layout.looseThings.filter((t) => t.name === name).some((t) => {
    let drawn = false;
    t.holder.traverseVisible((node) => { if ((node as { isMesh?: boolean }).isMesh) drawn = true; });
    return drawn;
  });
  window.things!.setHour = (h) => {
    setThingsView({ hour: h });
    stage.setDaylight(h);
    stage.night = stage.nightTo;
  };
  window.things!.frames = () => stage.frames;
  window.things!.ready = true;
}

main().catch((error) => {
  window.things = { ready: true, error: String(error?.stack ?? error), things: [] };
});
