import * as THREE from 'three';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../../web/settings/storage';
import type { TodayData } from '../../../../web/service/today-memory';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { addThing, freshLayout, loadLayout, useLayoutStorage } from '../../../../web/stage/layout';
import type { LayoutState } from '../../../../web/stage/layout/layoutState';
import { buildShop } from '../../../../web/stage/room/buildShop';
import { roomColoursFor } from '../../../../web/stage/room/roomColours';
import { clickables } from '../../../../web/stage/things/displayPass';
import { liveThingEntries } from '../../../../web/stage/things/live/liveThings';
import { clickThing } from '../../../../web/stage/things/thingCards';
import { setThingCardHandler, type ThingCardText } from '../../../../web/stage/things/thingCardHandler';
import { thingEntry } from '../../../../web/stage/things/thingCatalogue';
import { setThingsSource, setThingsView } from '../../../../web/stage/things/thingViews';
import { installCanvas } from '../fixtures/canvasShim';

beforeAll(installCanvas);

const quiet: TodayData = {
  today: '2026-12-17', visits: 0, lastWeek: null, asked: [], abandoned: 0, best: { day: null, hour: null, once: null },
  fresh: { day: false, hour: false, once: false }, orders: 0, returning: 0, recordDay: false, hours: new Array(24).fill(0), days: [],
  monthOrders: 0, zones: [], here: [], present: 0, lastSeen: 0, lastOrder: 0, soldOut: [], top: [], promo: null, busiestToday: null,
};
const busy: TodayData = {
  ...quiet, visits: 7, lastWeek: { n: 3, day: 'Thu' }, abandoned: 8, present: 1, monthOrders: 30,
  asked: [{ words: 'red shoes', n: 4, none: false }, { words: 'unicorn', n: 2, none: true }],
  best: { day: ['2026-12-17', 7], hour: ['2026-12-17', 14, 3], once: ['2026-12-17', 2] }, fresh: { day: true, hour: false, once: false },
  hours: Array.from({ length: 24 }, (_, h) => (h === 14 ? 5 : h === 10 ? 2 : 0)), zones: [{ zone: 'Europe/Paris', n: 5 }], here: [[48.9, 2.35]],
  days: [{ day: '2026-12-17', v: 7, o: 1 }],
};
let today = { version: 0, current: quiet, data() { return this.current; }, touch() { this.version++; } };
let storage = memoryStorage();

const model = (w: number, h: number, d: number) => {
  const g = new THREE.Group();
  const mesh = new THREE.Mesh(new THREE.BoxGeometry(w, h, d), new THREE.MeshStandardMaterial());
  mesh.position.y = h / 2;
  g.add(mesh);
  return g;
};
const props = new Map<string, THREE.Object3D>([
  ['footfall', model(0.4, 0.6, 0.2)], ['asked-board', model(0.9, 1.45, 0.3)], ['record-board', model(1.1, 0.82, 0.1)],
  ['cart-rack', model(1.3, 0.69, 0.4)], ['basket-full', model(0.3, 0.34, 0.25)],
]);

let layout: LayoutState;
beforeEach(() => {
  storage = memoryStorage();
  today = { version: 0, current: quiet, data() { return this.current; }, touch() { this.version++; } };
  setThingsSource({ today, storage: () => storage });
  layout = freshLayout();
  useLayoutStorage(layout, null);
  loadLayout(layout, 'test');
});
afterEach(() => setThingCardHandler(null));

const build = (look: string) => {
  layout.look = look;
  for (const id of Object.keys(liveThingEntries)) addThing(layout, id);
  return buildShop(layout, freshStageState().cache, roomColoursFor(look, 'fashion'), props, { name: 'Test', handle: 'test-shop' }, 'fashion', thingEntry);
};

const meshesOf = (root: THREE.Object3D) => {
  const list: THREE.Mesh[] = [];
  root.traverse((n) => (n as THREE.Mesh).isMesh && list.push(n as THREE.Mesh));
  return list;
};

describe.each(['soft-clay', 'village'])('the live things in %s', (look) => {
  it('are all placed, with cards for the ones that have them', () => {
    const shop = build(look);
    expect(shop.loose.map((t) => t.name)).toEqual(expect.arrayContaining(Object.values(liveThingEntries).map((e) => e.name)));
    expect(clickables().map((c) => c.id).sort()).toEqual(['calendar', 'garland', 'goal', 'neon-open', 'rush-clock', 'world-clocks', 'world-map']);
    expect(shop.live.length).toBeGreaterThan(0);
    expect(shop.trash.length).toBeGreaterThan(0);
  });

  it('follow today’s data: baskets, tag and lit bulbs', () => {
    const shop = build(look);
    const rack = shop.loose.find((t) => t.name === 'Cart rack')!.holder;
    const visibleBaskets = () => rack.children[0]!.children.filter((c) => c.type === 'Group' && c.visible).length;
    const hooks = look === 'village' ? 6 : 5;
    expect(visibleBaskets()).toBe(0);
    today.current = busy;
    for (const d of shop.live) d.update(busy);
    expect(visibleBaskets()).toBe(hooks);
    const garland = shop.loose.find((t) => t.name === 'Garland of lights')!.holder;
    const lit = meshesOf(garland).filter((m) => (m.material as THREE.MeshStandardMaterial).emissiveIntensity === 1.4);
    expect(lit).toHaveLength(1);
  });
});

describe('cards of the live things', () => {
  const cardsAfter = (id: string, clicks: number[]): ThingCardText[] => {
    const shown: ThingCardText[] = [];
    setThingCardHandler((card) => shown.push(card));
    const thing = clickables().find((c) => c.id === id)!;
    for (const t of clicks) clickThing(thing, { x: 0, y: 0, box: null }, t);
    return shown;
  };

  it('three quick clicks on the open sign show it, then change the word twice; the choice is kept per store', () => {
    build('soft-clay');
    const cards = cardsAfter('neon-open', [100_000, 102_000, 104_000]);
    expect(cards.map((c) => c.rows[0])).toEqual([['Word', '“open”'], ['Word', '“welcome”'], ['Word', '“come in”']]);
    expect(cards[0]!.sub).toBe('Dark: nobody is in your shop right now. It lights up when someone comes in.');
    expect(JSON.parse(storage.map.get('vantor.acc.v1.test-shop')!)).toEqual({ word: 2 });
  });

  it('cycles the goal on second clicks and says when it is reached', () => {
    build('village');
    today.current = busy;
    const cards = cardsAfter('goal', [200_000, 201_000, 202_000]);
    expect(cards.map((c) => c.sub)).toEqual([
      '30 of 50 orders this month.', '30 of 100 orders this month.', '30 of 250 orders this month.',
    ]);
    storage.map.set('vantor.acc.v1.test-shop', JSON.stringify({ goal: 25 }));
    expect(cardsAfter('goal', [300_000])[0]!.sub).toBe('30 of 25 orders this month: goal reached.');
  });

  it('keep the world map’s pins and rows back while customer details are hidden', () => {
    build('soft-clay');
    today.current = busy;
    expect(cardsAfter('world-map', [400_000])[0]!.rows).toEqual([['Shoppers placed', '1']]);
    setThingsView({ hidden: true });
    const card = cardsAfter('world-map', [500_000])[0]!;
    setThingsView({ hidden: false });
    expect(card).toEqual({ title: 'World map', sub: 'Pins are hidden while customer details are hidden (Settings).', rows: [] });
  });

  it.each([
    ['rush-clock', quiet, { sub: 'Your busy hours shade in as the app watches your store.', rows: [] }],
    ['rush-clock', busy, { rows: [['Busiest', '2–3 pm, 5 visits'], ['Next', '10–11 am, 2 visits']] }],
    ['world-clocks', quiet, { sub: 'The clocks set themselves to where your visitors are, once a few have come in.', rows: [] }],
    ['calendar', busy, { rows: [['Busiest day', '17 December, 7 visits']] }],
    ['calendar', quiet, { rows: [] }],
    ['garland', busy, { title: 'Garland of lights', rows: [['In the shop now', '1']] }],
  ] as const)('%s card', (id, data, expected) => {
    build('soft-clay');
    today.current = data;
    expect(cardsAfter(id, [600_000])[0]).toMatchObject(expected);
  });
});
