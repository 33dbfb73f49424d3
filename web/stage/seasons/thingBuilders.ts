// The builder of each character and season piece, by its shop id.
import { buildBrandRug, buildFloorLamp, buildQuietShutter, buildRegularsBench, buildSaleBunting, buildStaffOutfits } from '../character/characterThings';
import type { BuildKit, LiveThing } from '../character/liveThing';
import { buildShopCat, type CatHooks } from '../character/shopCat';
import { buildCheckedRug, buildHeartRug } from '../character/patternRugs';
import { buildGiftStack, buildHolidayTree, buildHolidayWreath, buildSnowman } from './holidayThings';
import { garlandOfId, pileOfId, seasonCounter, seasonGarland, seasonProp, windowHanger } from './seasonThings';

export interface BuilderHooks {
  cat?: CatHooks;
  /** A quiet-hours shutter reports how far down it is every frame. */
  quiet?: (amount: number) => void;
}

type Builder = (kit: BuildKit, hooks: BuilderHooks) => LiveThing;

const floorProps = ['sale-bin', 'rose-cart', 'flower-stand', 'globe', 'scarecrow'];
const streetProps = ['balloon-column', 'heart-topiary', 'flower-barrow', 'backpacks', 'pumpkin-cart'];
const hangers = ['party-star', 'heart-wreath', 'hanging-basket', 'school-bell', 'ghost-lantern'];

export const thingBuilders: Readonly<Record<string, Builder>> = {
  'cat': (kit, hooks) => buildShopCat(kit, hooks.cat ?? null),
  'floor-lamp': (kit) => buildFloorLamp(kit),
  'quiet-shutter': (kit, hooks) => buildQuietShutter(kit, hooks.quiet),
  'armchair': (kit) => buildRegularsBench(kit),
  'staff-outfits': (kit) => buildStaffOutfits(kit),
  'rug-rings': (kit) => buildBrandRug(kit),
  'rug-check': (kit) => buildCheckedRug(kit),
  'rug-heart': (kit) => buildHeartRug(kit),
  'bunting': (kit) => buildSaleBunting(kit),
  'xmas-tree': (kit) => buildHolidayTree(kit),
  'wreath': (kit) => buildHolidayWreath(kit),
  'gift-stack': (kit) => buildGiftStack(kit),
  'snowman': (kit) => buildSnowman(kit),
  ...Object.fromEntries(floorProps.map((id) => [id, (kit: BuildKit) => seasonProp(kit, id)])),
  ...Object.fromEntries(streetProps.map((id) => [id, (kit: BuildKit) => seasonProp(kit, id, true)])),
  ...Object.fromEntries(hangers.map((id) => [id, (kit: BuildKit) => windowHanger(kit, id)])),
  ...Object.fromEntries(Object.entries(garlandOfId).map(([id, kind]) => [id, (kit: BuildKit) => seasonGarland(kit, kind, kit.reads.season().season === 'holidays')])),
  ...Object.fromEntries(Object.entries(pileOfId).map(([id, kind]) => [id, (kit: BuildKit) => seasonCounter(kit, kind)])),
};
