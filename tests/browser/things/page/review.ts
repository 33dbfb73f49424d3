// Development page for reviewing the character and season things by eye: the shop built with
// them in one look (query "look"), at day or night (query "night"), in the holiday season
// (query "season", default holidays), with the street outside. Never packaged.
import * as THREE from 'three';
import { makeLights, roomEnvironment, setToneMapping } from '../../../../web/stage/kit/lighting';
import { nightTint } from '../../../../web/stage/kit/nightAmount';
import { freshStageState } from '../../../../web/stage/core/stageState';
import { addThing, applyStationLook, freshLayout } from '../../../../web/stage/layout';
import { loadModels } from '../../../../web/stage/models/modelSet';
import { buildShop, type AccessoryEntry } from '../../../../web/stage/room/buildShop';
import { roomColoursFor } from '../../../../web/stage/room/roomColours';
import { thingBuilders } from '../../../../web/stage/seasons/thingBuilders';
import { seasonalDressing } from '../../../../web/stage/seasons/seasonalDressing';
import { buildOutside } from '../../../../web/stage/outside/streetOutside';
import { DeliveryVan } from '../../../../web/stage/outside/deliveryVan';
import { streetLevel } from '../../../../web/stage/layout/outdoor';
import type { LiveThing, ThingReads } from '../../../../web/stage/character/liveThing';
import type { TodayData } from '../../../../web/service/today-memory';

declare global {
  interface Window {
    review?: {
      ready: boolean; error?: string; things: string[]; cards: Record<string, { title: string; sub: string; rows: Array<[string, string]> }>;
      catRigged?: boolean; van?: { trip: number | null; x: number; visible: boolean }; step?: (seconds: number) => void; order?: () => void;
      setNight?: (amount: number) => void; lampLit?: boolean;
    };
  }
}

const params = new URLSearchParams(location.search);
const look = params.get('look') === 'village' ? 'village' : 'soft-clay';
let night = Number(params.get('night') ?? 0);
const season = params.get('season') ?? 'holidays';
window.review = { ready: false, things: [], cards: {} };

// Where each piece stands: its kind and default spot.
const places: Record<string, { kind: AccessoryEntry['kind']; name: string; spot?: number[]; solid?: boolean }> = {
  'cat': { kind: 'floor', name: 'Shop cat', spot: [1.55, 5.35, 0.7], solid: true },
  'floor-lamp': { kind: 'floor', name: 'Floor lamp', spot: [13.5, 8.45, 0] },
  'quiet-shutter': { kind: 'left', name: 'Quiet-hours shutter', spot: [6.2] },
  'armchair': { kind: 'floor', name: 'Regulars’ bench', spot: [12.95, 5.9, Math.PI / 2], solid: true },
  'staff-outfits': { kind: 'floor', name: 'Staff outfits', spot: [11, 1.55, 0], solid: true },
  'rug-rings': { kind: 'floor', name: 'Brand rug', spot: [10.2, 8.9, 0] },
  'bunting': { kind: 'back', name: 'Sale bunting', spot: [7.5] },
  'xmas-tree': { kind: 'floor', name: 'Holiday tree', spot: [1, 0.72, 0], solid: true },
  'wreath': { kind: 'left', name: 'Holiday wreath', spot: [6.2] },
  'gift-stack': { kind: 'floor', name: 'Gift stack', spot: [1.82, 1.68, 0], solid: true },
  'snowman': { kind: 'street', name: 'Snowman', spot: [0.95, 8.6, 1] },
  'pumpkins': { kind: 'floor', name: 'Pumpkin patch', spot: [4.6, 1.1, 0] },
  'leaf-garland': { kind: 'back', name: 'Autumn leaf garland', spot: [3.15] },
};

const today: TodayData = {
  today: '2026-12-01', visits: 40, lastWeek: null, asked: [], abandoned: 2, best: { day: null, hour: null, once: null },
  fresh: { day: false, hour: false, once: false }, orders: 7, returning: 13, recordDay: false, hours: [], days: [], monthOrders: 30,
  zones: [], here: [], present: 3, lastSeen: Date.now(), lastOrder: 1, soldOut: [], top: [], promo: 'Winter sale', busiestToday: { hour: 14, n: 9 },
};

async function main(): Promise<void> {
  const layout = freshLayout(null);
  const state = freshStageState();
  const { cache } = state;
  layout.look = look;
  applyStationLook(layout, look, 'fashion');
  for (const id of Object.keys(places)) addThing(layout, id);
  const set = await loadModels(cache, look, 'fashion');
  const live: Array<[string, LiveThing]> = [];
  const reads: ThingReads = {
    live: true, look,
    store: () => ({ name: 'Juniper & Fig', color: '#b5657a', domain: 'juniper.example' }),
    season: () => ({ season, orders: 45, day: '2026-12-01', blackFriday: '11-27' }),
    arranging: () => false, dark: () => night > 0.5, calm: () => false, outfit: () => 0, nextOutfit: () => {}, now: () => Date.now(),
    pageStart: Date.now(), hourRange: (h) => `${h}:00`, promotion: (t) => t.promo,
  };
  const catalogue = (item: string): AccessoryEntry | undefined => {
    const place = places[item];
    const builder = thingBuilders[item];
    if (!place || !builder) return undefined;
    return {
      ...place,
      build: (props) => {
        const thing = builder({ cache, props, reads }, {});
        live.push([item, thing]);
        return thing.object;
      },
    };
  };
  const store = reads.store();
  const shop = buildShop(layout, cache, roomColoursFor(look, 'fashion'), set.props, store, 'fashion', catalogue);
  const host = document.getElementById('stage')!;
  const renderer = new THREE.WebGLRenderer({ antialias: true });
  renderer.setPixelRatio(1);
  renderer.setSize(host.clientWidth, host.clientHeight);
  renderer.shadowMap.enabled = true;
  setToneMapping(renderer);
  host.appendChild(renderer.domElement);
  const scene = new THREE.Scene();
  scene.environment = roomEnvironment(renderer);
  const W = layout.shopWidth;
  const D = layout.shopDepth;
  const lights = makeLights(W, D);
  const [sky, sun] = lights;
  const base = { sky: sky.color.clone(), ground: sky.groundColor.clone(), sun: sun.color.clone() };
  const darken = () => {
    const tint = nightTint(night);
    const colour = new THREE.Color(tint.r, tint.g, tint.b);
    scene.background = new THREE.Color(night > 0.5 ? '#2a3148' : '#ecdccb');
    scene.environmentIntensity = 0.3 * ((tint.r + tint.g + tint.b) / 3);
    sky.color.copy(base.sky).multiply(colour);
    sky.groundColor.copy(base.ground).multiply(colour);
    sun.color.copy(base.sun).multiply(colour);
    state.night.set(night);
    state.night.lamps.set(night);
  };
  darken();
  scene.add(...lights, shop.root);
  const outside = buildOutside(cache, set.props, W, D, look === 'village');
  scene.add(outside.group);
  const vanModel = set.props.get('van');
  const van = vanModel ? new DeliveryVan(vanModel.clone(), store, look) : null;
  if (van) {
    van.object.position.set(9.5, streetLevel, D + 4.1);
    scene.add(van.object);
  }
  const dressing = seasonalDressing({
    season, look, w: W, d: D, upstairs: false,
    holders: layout.looseThings.map((t) => ({ id: t.id, kind: t.kind, holder: t.holder })),
    outdoor: layout.looseThings.filter((t) => t.kind === 'street').map((t) => ({ id: t.id, holder: t.holder })),
    van: !!van, calm: () => false,
  });
  scene.add(dressing.group);
  for (const [, thing] of live) thing.update?.(today);
  const step = (seconds: number) => {
    for (let t = 0; t < seconds; t += 1 / 30) {
      for (const [, thing] of live) thing.tick?.(1 / 30, false);
      van?.step(1 / 30);
      for (const bird of outside.birds) bird.step(1 / 30);
      dressing.tick(1 / 30);
    }
  };
  step(0.5);
  const aspect = host.clientWidth / host.clientHeight;
  const span = 8.2;
  const camera = new THREE.OrthographicCamera(-span * aspect, span * aspect, span, -span, 0.1, 300);
  camera.position.set(W / 2 + 34, 30, D / 2 + 40);
  camera.lookAt(W / 2, 0, D / 2 + 1.5);
  const draw = () => renderer.render(scene, camera);
  draw();
  const r = window.review!;
  r.things = live.map(([id]) => id);
  for (const [id, thing] of live) if (thing.card) r.cards[id] = thing.card();
  r.catRigged = live.some(([id, t]) => id === 'cat' && t.object.userData.catRigged === true);
  const report = () => {
    if (van) r.van = { trip: van.trip, x: van.body.position.x, visible: van.body.visible };
  };
  report();
  r.step = (seconds) => { step(seconds); report(); draw(); };
  r.order = () => {
    van?.call(false);
    for (const [, thing] of live) thing.update?.({ ...today, lastOrder: today.lastOrder + 1, orders: today.orders + 1 });
    report();
  };
  const lampLit = () => live.some(([id, t]) => id === 'floor-lamp' && t.object.children.some((c) => (c as THREE.Sprite).isSprite && c.visible));
  r.lampLit = lampLit();
  r.setNight = (amount) => {
    night = amount;
    darken();
    for (const [, thing] of live) thing.update?.(today);
    r.lampLit = lampLit();
    for (const [id, thing] of live) if (thing.card) r.cards[id] = thing.card();
    draw();
  };
  r.ready = true;
}

main().catch((error: unknown) => {
  window.review = { ready: true, things: [], cards: {}, error: String((error as Error)?.stack ?? error) };
});
