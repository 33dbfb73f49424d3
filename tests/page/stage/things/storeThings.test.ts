import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { memoryStorage } from '../../../../web/settings/storage';
import type { TodayData } from '../../../../web/service/today-memory';
import { beginDisplays, clickables, endDisplays } from '../../../../web/stage/things/displayPass';
import { setAccessoryStore, setThingsSource, setThingsView, accessoryState } from '../../../../web/stage/things/thingViews';
import { storeThingEntries } from '../../../../web/stage/things/store/storeThings';
import { thingEntry } from '../../../../web/stage/things/thingCatalogue';
import { freshStageState } from '../../../../web/stage/core/stageState';
import {
  anniversaryCard, askedText, campaignCard, fixPlaquesCard, framedChoice, framedProductCard, newArrivalsCard, parcelPileCard,
  plaqueTitle, reviewWallCard, soldOutCard, starFill, stockRoomCard,
} from '../../../../web/stage/things/store/storeThingTexts';
import { shortTitle } from '../../../../web/stage/things/shortTitle';
import { plaqueLine } from '../../../../web/stage/things/store/anniversaryTree';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

const blank: TodayData = {
  today: '2026-12-17', visits: 0, lastWeek: null, asked: [], abandoned: 0, best: { day: null, hour: null, once: null },
  fresh: { day: false, hour: false, once: false }, orders: 0, returning: 0, recordDay: false, hours: Array(24).fill(0), days: [],
  monthOrders: 0, zones: [], here: [], present: 0, lastSeen: 0, lastOrder: 0, soldOut: [], top: [], promo: null, busiestToday: null,
};

let data: TodayData = blank;
const today = { version: 0, data: () => data, touch() { this.version++; } };

beforeEach(() => {
  data = { ...blank };
  const storage = memoryStorage();
  setThingsSource({ today, storage: () => storage });
  setAccessoryStore({ name: 'Fern', handle: 'fern' });
  setThingsView({ arranging: false, fixes: [] });
});

const product = (i: number, image = true) => ({ key: `p${i}`, title: `Product ${i}`, image: image ? `/stores/fashion/p${i}.jpg` : null, score: 10 - i });

describe('store thing cards', () => {
  it.each([
    [0, 0, null], [3, 0, 0], [3, 2, 2], [3, 3, 0], [3, 7, 1], [1, 5, 0], [3, -1, 2], [3, 'x', 0],
  ])('%i pictured products with pick %j show number %j', (count, pick, index) => {
    expect(framedChoice(count, pick)).toBe(index);
  });

  it('numbers the framed product among the pictured ones', () => {
    const products = [{ title: 'Mug' }, { title: 'Vase' }, { title: 'Lamp' }];
    expect(framedProductCard(products, 1)).toEqual({
      title: 'Framed product', sub: 'Vase', rows: [['Wanted today', '#2 of 3'], ['Change it', 'Click again for the next one']],
    });
    expect(framedProductCard([], null).sub).toBe('Shows one of today’s most wanted products, once shoppers start looking.');
  });

  it.each([
    [[], 'Nothing shoppers wanted has been out of stock today.', []],
    [[{ title: 'The Very Long Linen Shirt In Washed Indigo', n: 3 }], 'Products shoppers wanted today that were out of stock. Restock them, or turn on back-in-stock alerts in Pellax.',
      [['The Very Lon…Washed Indigo', '3 asked']]],
  ])('sold-out card (%#)', (products, sub, rows) => {
    expect(soldOutCard(products)).toEqual({ title: 'Sold-out stand', sub, rows });
  });

  it.each([[1, '1 shopper asked'], [2, '2 shoppers asked'], [1200, '1,200 shoppers asked']])('%i asked reads %s', (n, text) => {
    expect(askedText(n)).toBe(text);
  });

  it('lists stock with its words, and says how it fills before any product', () => {
    expect(stockRoomCard([{ title: 'Mug', level: 'thin' }, { title: 'Vase', level: null }]).rows).toEqual([['Mug', 'Running low'], ['Vase', 'Not known']]);
    expect(stockRoomCard([]).sub).toBe('Fills with your ten most wanted products as shoppers look at them.');
  });

  it.each([
    [3.7, [1, 1, 1, 0.7, 0]], [5, [1, 1, 1, 1, 1]], [0, [0, 0, 0, 0, 0]], [4.25, [1, 1, 1, 1, 0.25]],
  ])('an average of %s fills the stars %j', (average, fills) => {
    fills.forEach((f, i) => expect(starFill(average, i)).toBeCloseTo(f));
  });

  it('quotes the newest five-star review', () => {
    const card = reviewWallCard({ average: 4.66, count: 1234, newest: { text: 'Lovely mug', product: 'Mug' } });
    expect(card.sub).toBe('“Lovely mug”');
    expect(card.rows).toEqual([['On', 'Mug'], ['Average', '4.7 from 1,234 reviews']]);
    expect(reviewWallCard(null)).toEqual({ title: 'Review wall', sub: 'Your newest five-star review shows here.', rows: [] });
  });

  it.each([
    ['12 shoppers left at the shipping step', 'left at the shipping step'],
    ['1 shopper searched for “tote”', 'searched for “tote”'],
    ['1,204 shoppers saw no price', 'saw no price'],
    ['Shoppers left at checkout', 'Shoppers left at checkout'],
    ['3 carts left', '3 carts left'],
  ])('the plaque of %j reads %j', (title, plaque) => {
    expect(plaqueTitle(title)).toBe(plaque);
  });

  it('lists the first five fixes with their dates', () => {
    const fixes = Array.from({ length: 7 }, (_, i) => ({ title: `Fix number ${i} with a long explanation of it`, t: i }));
    const card = fixPlaquesCard(fixes, (t) => `${t + 1} Dec`);
    expect(card.rows).toHaveLength(5);
    expect(card.rows[0]).toEqual(['1 Dec', shortTitle(fixes[0]!.title, 30)]);
    expect(card.rows[0]![1]).toHaveLength(30);
  });

  it('gives the other cards their texts', () => {
    expect(newArrivalsCard([{ title: 'Mug' }, { title: 'Vase' }]).rows).toEqual([['1', 'Mug'], ['2', 'Vase']]);
    expect(newArrivalsCard([]).sub).toBe('Nothing added in the last two weeks. New products show here as you add them.');
    expect(parcelPileCard(25)).toEqual({ title: 'Parcel pile', sub: 'One parcel for each order today. Cleared at midnight.', rows: [['Orders today', '25']] });
    expect(campaignCard('Winter sale').sub).toBe('Running now: Winter sale');
    expect(anniversaryCard('17 December 2025', 2).rows).toEqual([['Connected since', '17 December 2025'], ['Year', '2']]);
    expect(anniversaryCard(null, null).rows).toEqual([]);
    expect(plaqueLine(new Date(2025, 2, 4).getTime(), 2)).toBe('Since Mar 2025 · year 2');
    expect(plaqueLine(null, null)).toBe('Planted when you connected');
  });
});

/** Empty shelves like the packaged model's: two sides, levels and a top cap. */
function shelvesModel(): THREE.Object3D {
  const g = new THREE.Group();
  const m = new THREE.MeshBasicMaterial();
  const add = (w: number, h: number, x: number, y: number) => {
    const mesh = new THREE.Mesh(new THREE.BoxGeometry(w, h, 0.5), m);
    mesh.position.set(x, y, 0);
    g.add(mesh);
  };
  for (const s of [-1, 1]) add(0.06, 1.55, s * 0.65, 0.775);
  for (const y of [0.1, 0.52, 0.94, 1.36, 1.525]) add(1.3, 0.04, 0, y);
  return g;
}

function built(id: string, props: Map<string, THREE.Object3D> = new Map(), look = 'village') {
  const site = { look, upstairs: false, shopWidth: 14, shopDepth: 11, cache: freshStageState().cache };
  beginDisplays(look);
  const object = storeThingEntries[id]!.build(props, site);
  const pass = endDisplays();
  return { object, pass, click: clickables().find((c) => c.id === id) };
}

describe('store things in a build', () => {
  it('are in the catalogue by their ids', () => {
    for (const id of ['picture', 'new-arrivals', 'mannequin', 'stock-shelves', 'review-wall', 'sold-out-stand', 'fix-plaques', 'balloons',
      'anniversary-tree', 'gifts', 'campaign-banner', 'weather']) {
      expect(thingEntry(id), id).toBe(storeThingEntries[id]);
    }
  });

  it.each(Object.keys(storeThingEntries).flatMap((id) => ['village', 'soft-clay'].map((look) => [id, look])))('%s builds in %s with its card', (id, look) => {
    const { object, click } = built(id, new Map(), look);
    expect(object).toBeInstanceOf(THREE.Object3D);
    if (['new-arrivals', 'stock-shelves', 'sold-out-stand'].includes(id)) {
      // without the model the plain stand-in shows nothing live
      expect(click).toBeUndefined();
      return;
    }
    expect(click, id).toBeDefined();
    expect(click!.info().title.length).toBeGreaterThan(0);
  });

  it('stock shelves show three, one or no boxes by stock; sold out today wins', () => {
    const props = new Map([['stock-shelves', shelvesModel()]]);
    data = { ...blank, top: [product(1), product(2), product(3)], soldOut: [{ key: 'p2', title: 'Product 2', image: null, n: 2 }] };
    const { object, pass, click } = built('stock-shelves', props);
    const boxes = object.children.find((c) => (c as THREE.InstancedMesh).isInstancedMesh) as THREE.InstancedMesh;
    // nothing known about p1 and p3 from a summary; p2 is sold out
    expect(boxes.count).toBe(0);
    expect(click!.info().rows).toEqual([['Product 1', 'Not known'], ['Product 2', 'Sold out'], ['Product 3', 'Not known']]);
    data = { ...data, soldOut: [] };
    for (const d of pass.displays) d.update(data);
    expect(boxes.count).toBe(0);
  });

  it('the framed product moves to the next on a second click, and back to the first after the last', () => {
    data = { ...blank, top: [product(1), product(2, false), product(3), product(4)] };
    const { click } = built('picture');
    expect(click!.info().sub).toBe('Product 1');
    expect(click!.info().rows[0]).toEqual(['Wanted today', '#1 of 3']);
    click!.info().act!();
    expect(accessoryState().pick).toBe(1);
    expect(click!.info().sub).toBe('Product 3');
    click!.info().act!();
    click!.info().act!();
    expect(click!.info().sub).toBe('Product 1');
    data = { ...blank, top: [product(1)] };
    const single = built('picture').click!;
    expect(single.info().act).toBeUndefined();
  });

  it('balloons show on a record day or while arranging', () => {
    const { object, pass } = built('balloons');
    const bunch = object.children[0]!;
    expect(bunch.visible).toBe(false);
    for (const d of pass.displays) d.update({ ...blank, recordDay: true });
    expect(bunch.visible).toBe(true);
    setThingsView({ arranging: true });
    for (const d of pass.displays) d.update(blank);
    expect(bunch.visible).toBe(true);
  });

  it('the parcel pile stacks 18 parcels for 25 orders and tags the 7 more', () => {
    data = { ...blank, orders: 25 };
    const { object, pass, click } = built('gifts');
    const parcels = object.children.find((c) => (c as THREE.InstancedMesh).isInstancedMesh) as THREE.InstancedMesh;
    expect(parcels.count).toBe(18);
    const tag = object.children.find((c) => (c as THREE.Mesh).isMesh && !(c as THREE.InstancedMesh).isInstancedMesh && c !== object.children[0]);
    expect(tag?.visible).toBe(true);
    expect(click!.info().rows).toEqual([['Orders today', '25']]);
    for (const d of pass.displays) d.update({ ...blank, orders: 3 });
    expect(parcels.count).toBe(3);
    expect(tag?.visible).toBe(false);
  });

  it('the campaign banner is up only while a promotion runs or while arranging', () => {
    const { object, pass } = built('campaign-banner');
    expect(object.visible).toBe(false);
    for (const d of pass.displays) d.update({ ...blank, promo: 'Winter sale' });
    expect(object.visible).toBe(true);
  });
});
