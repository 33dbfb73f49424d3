// The character and season pieces as the Shop catalogue places them: each builder's updates,
// frame hook, card and resources go into the build's display pass.
import { currentPromotion } from '../../service/daily-summary-cache';
import { reducedMotion } from '../../ui/format';
import type { BuildKit, LiveThing, ThingReads } from '../character/liveThing';
import { catWorld, forgetCats, reportCat } from '../character/catPlaces';
import { addThingInfo } from '../things/thingCards';
import { hourRange } from '../things/boardKit';
import { buildingDisplays, keepForDisposal, onDisplayTick, onDisplaysReset } from '../things/displayPass';
import type { ThingEntry, ThingSite } from '../things/thingCatalogue';
import {
  accessoryState, isDarkAtStore, seasonView, setAccessoryState, showToday, thingsStore, thingsView,
} from '../things/thingViews';
import { thingBuilders, type BuilderHooks } from './thingBuilders';
import { QuietLevel } from '../character/shutterRoll';
import { DeliveryVan } from '../outside/deliveryVan';
import { piecePlaceholder } from '../room/pieceBuilders';

const pageStart = Date.now();

/** How far the lowest quiet-hours shutter is down, for the stage's lights. */
export const quietLevel = new QuietLevel();

let coatStands = 0;

/** Whether this build has a coat stand of staff outfits (the assistants then wear aprons). */
export const coatStandBuilt = () => coatStands > 0;

onDisplaysReset(() => {
  quietLevel.reset();
  forgetCats();
  coatStands = 0;
});

function reads(site: ThingSite): ThingReads {
  return {
    live: buildingDisplays(),
    look: site.look,
    store: thingsStore,
    season: () => seasonView,
    arranging: () => thingsView.arranging,
    dark: () => isDarkAtStore(),
    calm: reducedMotion,
    outfit: () => Number(accessoryState().outfit) || 0,
    nextOutfit: () => setAccessoryState({ outfit: (Number(accessoryState().outfit) || 0) + 1 }),
    now: Date.now,
    pageStart,
    hourRange,
    promotion: (today) => currentPromotion(today),
  };
}

/** Builds one piece and wires what it does into the open display pass. */
function place(id: string, kit: BuildKit): LiveThing['object'] {
  const key = {};
  const hooks: BuilderHooks = {
    cat: { world: catWorld, report: (at) => reportCat(key, at) },
    quiet: (amount) => quietLevel.report(amount),
  };
  const thing = thingBuilders[id]!(kit, hooks);
  if (!buildingDisplays()) return thing.object;
  if (id === 'staff-outfits') coatStands++;
  if (thing.update) showToday(thing.update);
  if (thing.tick) onDisplayTick(thing.tick);
  keepForDisposal(...(thing.trash ?? []));
  const card = thing.card;
  if (card) {
    addThingInfo(thing.object, id, () => (thing.act ? { ...card(), act: thing.act } : card()), thing.tap);
  }
  return thing.object;
}

const entry = (id: string, kind: ThingEntry['kind'], name: string, spot?: number[], solid = false): [string, ThingEntry] => [id, {
  kind, name, ...(spot ? { spot } : {}), solid,
  build: (props, site) => place(id, { cache: site.cache, props, reads: reads(site) }),
}];

// Each season's five pieces stand at the same five places.
const seasonSet = (ids: string[], names: string[]): Array<[string, ThingEntry]> => [
  entry(ids[0]!, 'floor', names[0]!, [1, 0.72, 0], true),
  entry(ids[1]!, 'left', names[1]!, [6.2]),
  ...(ids[2] ? [entry(ids[2], 'back', names[2]!, [3.15])] : []),
  entry(ids[3]!, 'floor', names[3]!, [1.82, 1.68, 0], true),
  entry(ids[4]!, 'street', names[4]!, [0.95, 8.6, 1]),
];

// The room builder places the van itself at the kerb; this builds its picture elsewhere.
const vanEntry: [string, ThingEntry] = ['van', {
  kind: 'street', name: 'Delivery van',
  build: (props, site) => {
    const model = props.get('van');
    if (model) {
      const van = new DeliveryVan(model.clone(), thingsStore(), site.look);
      keepForDisposal(...van.trash);
      return van.object;
    }
    return piecePlaceholder(site.cache, 'van');
  },
}];

export const characterThingEntries: Readonly<Record<string, ThingEntry>> = Object.fromEntries([
  vanEntry,
  entry('cat', 'floor', 'Shop cat', [1.55, 5.35, 0.7], true),
  entry('floor-lamp', 'floor', 'Floor lamp', [13.5, 8.45, 0]),
  entry('quiet-shutter', 'left', 'Quiet-hours shutter', [6.2]),
  entry('armchair', 'floor', 'Regulars’ bench', [12.95, 5.9, Math.PI / 2], true),
  entry('staff-outfits', 'floor', 'Staff outfits', [11, 1.55, 0], true),
  entry('rug-rings', 'floor', 'Brand rug', [10.2, 8.9, 0]),
  entry('rug-check', 'floor', 'Checked rug'),
  entry('rug-heart', 'floor', 'Heart rug'),
  entry('bunting', 'back', 'Sale bunting', [7.5]),
  // The garland of lights is a live thing of its own.
  ...seasonSet(['xmas-tree', 'wreath', '', 'gift-stack', 'snowman'], ['Holiday tree', 'Holiday wreath', '', 'Gift stack', 'Snowman']),
  ...seasonSet(['sale-bin', 'party-star', 'star-tinsel', 'bag-pile', 'balloon-column'], ['Sale bin', 'Gold star', 'Gold star tinsel', 'Shopping bag pile', 'Balloon column']),
  ...seasonSet(['rose-cart', 'heart-wreath', 'heart-string', 'heart-boxes', 'heart-topiary'], ['Rose cart', 'Heart wreath', 'String of hearts', 'Heart boxes', 'Heart topiary']),
  ...seasonSet(['flower-stand', 'hanging-basket', 'flower-garland', 'tulip-pots', 'flower-barrow'], ['Flower stand', 'Hanging basket', 'Flower garland', 'Tulip pots', 'Flower barrow']),
  ...seasonSet(['globe', 'school-bell', 'crayon-row', 'book-pile', 'backpacks'], ['Classroom globe', 'School bell', 'Crayon row', 'Book pile', 'Backpacks']),
  ...seasonSet(['scarecrow', 'ghost-lantern', 'leaf-garland', 'pumpkins', 'pumpkin-cart'], ['Scarecrow', 'Ghost lantern', 'Autumn leaf garland', 'Pumpkin patch', 'Pumpkin cart']),
]);
