// The main view's floating cards: the name tag over a pointed shopper, the station card, the
// follow pill, the cards of shop things and the tip over a shop thing while arranging.
import type { Feature } from '../../app/page-context';
import { setThingCardHandler } from '../../stage/things/thingCardHandler';
import { createFollowPill, createHoverTag, createStationCard, createThingTip } from './cards';

export const cards: Feature = {
  name: 'cards',
  start(ctx) {
    const { doc, services, life } = ctx;
    // The thing tip keeps clear of the arrange bar.
    const thingTip = createThingTip(doc.getElementById('arrange-bar'));
    const hoverEl = doc.getElementById('hover-tag');
    const stationEl = doc.getElementById('station-card');
    const pillEl = doc.getElementById('follow-pill');
    const hoverTag = hoverEl ? createHoverTag(hoverEl, (visitorId) => services.need('carts')?.cartOf(visitorId) ?? []) : null;
    const kindCounts = () => Object.fromEntries(services.need('counts')?.kinds ?? []);
    const stationCard = stationEl ? createStationCard(stationEl, kindCounts, life.signal) : null;
    const followPill = pillEl ? createFollowPill(pillEl) : null;
    ctx.on('hover', ({ person, point }) => hoverTag?.show(person, point));
    ctx.on('follow', (person) => followPill?.show(person));
    ctx.on('station', ({ station, point }) => stationCard?.showStation(station, point));
    // Shop things show their cards here; the small view starts no cards, so its clicks show none.
    if (stationCard) {
      setThingCardHandler((card, place) => stationCard.showThing(card, place));
      life.onStop(() => setThingCardHandler(null));
    }
    ctx.on('thing', ({ thing, point }) => {
      if (thing && point) thingTip.show(thing, point);
      else thingTip.hide();
    });
  },
};
