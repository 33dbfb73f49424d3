import * as THREE from 'three';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { addThing, freshLayout, loadLayout, useLayoutStorage } from '../../../../web/stage/layout';
import type { LayoutState } from '../../../../web/stage/layout/layoutState';
import { buildShop } from '../../../../web/stage/room/buildShop';
import { roomColoursFor } from '../../../../web/stage/room/roomColours';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { StageCache } from '../../../../web/stage/kit/stageCache';
import { thingEntry } from '../../../../web/stage/things/thingCatalogue';
import { clickables } from '../../../../web/stage/things/displayPass';
import { setSeasonView } from '../../../../web/stage/things/thingViews';
import { coatStandBuilt } from '../../../../web/stage/seasons/thingEntries';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);
let layout: LayoutState;
let cache: StageCache;

beforeEach(() => {
  layout = freshLayout();
  useLayoutStorage(layout, null);
  loadLayout(layout, 'test');
  cache = freshStageState().cache;
});
afterEach(() => setSeasonView({ season: null, orders: 0, day: '', blackFriday: '11-27' }));

const vanModel = () => new THREE.Group().add(new THREE.Mesh(new THREE.BoxGeometry(2.4, 1.4, 1.2).translate(0, 0.7, 0)));
const build = (props: Map<string, THREE.Object3D> = new Map()) =>
  buildShop(layout, cache, roomColoursFor('soft-clay', 'fashion'), props, { name: 'Test shop' }, 'fashion', thingEntry);

describe('the character and season pieces in the shop', () => {
  it('places each piece at its spot, registers its card and tells when a coat stand stands', () => {
    for (const id of ['cat', 'floor-lamp', 'quiet-shutter', 'armchair', 'staff-outfits', 'rug-rings', 'bunting', 'xmas-tree', 'snowman']) addThing(layout, id);
    const shop = build();
    const names = shop.loose.filter((t) => t.id.startsWith('acc-')).map((t) => t.name);
    expect(names).toEqual(['Shop cat', 'Floor lamp', 'Quiet-hours shutter', 'Regulars’ bench', 'Staff outfits', 'Brand rug', 'Sale bunting', 'Holiday tree', 'Snowman']);
    expect(clickables().map((c) => c.id)).toEqual(expect.arrayContaining(['cat', 'floor-lamp', 'quiet-shutter', 'armchair', 'staff-outfits', 'bunting', 'xmas-tree', 'snowman']));
    expect(coatStandBuilt()).toBe(true);
    const snowman = shop.loose.find((t) => t.name === 'Snowman')!;
    // A street piece 0.95 right of the shop at z 8.6.
    expect(snowman.cx).toBeGreaterThan(layout.shopWidth);
  });

  it('builds one van at the kerb, only with its model, and sends it on trips', () => {
    addThing(layout, 'van');
    addThing(layout, 'van');
    expect(build().van).toBeNull();
    const shop = build(new Map([['van', vanModel()]]));
    expect(shop.van).not.toBeNull();
    const vans = shop.loose.filter((t) => t.options.kerb);
    expect(vans).toHaveLength(1);
    expect(vans[0]!.options.base).toBe(-0.62);
    shop.van!.call(false);
    shop.van!.step(1.5);
    expect(shop.van!.body.position.x).toBeLessThan(-5);
    shop.van!.park(true);
    expect(shop.van!.body.position.x).toBe(0);
  });

  it('dresses the holiday season with snow and bulbs, and a scatter season with its flecks', () => {
    setSeasonView({ season: 'holidays' });
    const holiday = build().root.getObjectByName('season-dressing')!;
    expect(holiday.children.some((c) => (c as THREE.InstancedMesh).isInstancedMesh)).toBe(true);
    setSeasonView({ season: 'spring' });
    const spring = build().root.getObjectByName('season-dressing')!;
    expect(spring.children.length).toBe(2);
    setSeasonView({ season: 'summer' });
    expect(build().root.getObjectByName('season-dressing')!.children.length).toBe(0);
  });
});
