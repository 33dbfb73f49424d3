// The store things of the Shop catalogue: each shows the store itself, from the daily summary
// and today's data.
import { piecePlaceholder } from '../../room/pieceBuilders';
import type { ThingEntry } from '../thingCatalogue';
import { buildAnniversaryTree } from './anniversaryTree';
import { buildCampaignBanner } from './campaignBanner';
import { buildFixPlaques } from './fixPlaques';
import { buildFramedProduct } from './framedProduct';
import { buildHeroDisplay } from './heroDisplay';
import { buildNewArrivals } from './newArrivals';
import { buildParcelPile } from './parcelPile';
import { buildRecordBalloons } from './recordBalloons';
import { buildReviewWall } from './reviewWall';
import { buildSoldOutStand } from './soldOutStand';
import { buildStockShelves } from './stockShelves';
import { buildWeather } from './weatherVane';

export const storeThingEntries: Readonly<Record<string, ThingEntry>> = {
  picture: { kind: 'back', name: 'Framed product', spot: [4.3], build: (_props, site) => buildFramedProduct(site.look) },
  'new-arrivals': {
    kind: 'floor', name: 'New arrivals rail', spot: [5.15, 10.3, 0], solid: true,
    build: (props, site) => buildNewArrivals(props, site.look) ?? piecePlaceholder(site.cache, 'new-arrivals'),
  },
  mannequin: { kind: 'floor', name: 'Hero display', spot: [2.25, 7.4, 0.5], solid: true, build: (props, site) => buildHeroDisplay(props, site.look) },
  'stock-shelves': {
    kind: 'floor', name: 'Stock room shelves', spot: [12.2, 0.42, 0], solid: true,
    build: (props, site) => buildStockShelves(props) ?? piecePlaceholder(site.cache, 'stock-shelves'),
  },
  'review-wall': { kind: 'back', name: 'Review wall', spot: [10.68], build: (_props, site) => buildReviewWall(site.look) },
  'sold-out-stand': {
    kind: 'floor', name: 'Sold-out stand', spot: [10.75, 8.55, -0.35], solid: true,
    build: (props, site) => buildSoldOutStand(props, site.look) ?? piecePlaceholder(site.cache, 'sold-out-stand'),
  },
  'fix-plaques': { kind: 'left', name: 'Fix plaques', spot: [10.68], build: (_props, site) => buildFixPlaques(site.look) },
  balloons: { kind: 'floor', name: 'Record balloons', spot: [1.95, 10.6, 0], build: (props) => buildRecordBalloons(props) },
  'anniversary-tree': {
    kind: 'street', name: 'Anniversary tree', spot: [2.45, 10.2, 1], build: (props, site) => buildAnniversaryTree(props, site.look),
  },
  gifts: { kind: 'floor', name: 'Parcel pile', spot: [0.8, 7.35, 0], solid: true, build: (_props, site) => buildParcelPile(site.look) },
  'campaign-banner': { kind: 'back', name: 'Campaign banner', spot: [11.1], build: (_props, site) => buildCampaignBanner(site.look) },
  weather: { kind: 'back', name: 'Weather and sky', spot: [1], build: (_props, site) => buildWeather(site.look) },
};
