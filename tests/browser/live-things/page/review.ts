// Development page for reviewing the shop's live things by eye: the real stage with every live
// thing placed, fed a busy day, in one look (query "look"), by day or at night (query "night",
// or `setNight` once built). Clicks show nothing; the cards a click would show are kept for the
// test. Never packaged.
import * as THREE from 'three';
import type { StageEvents } from '../../../../web/app/stage-events';
import type { TodayData } from '../../../../web/service/today-memory';
import { Stage } from '../../../../web/stage/core/stage';
import { addThing } from '../../../../web/stage/layout';
import type { Person } from '../../../../web/stage/people/person';
import { clickables } from '../../../../web/stage/things/displayPass';
import { liveThingEntries } from '../../../../web/stage/things/live/liveThings';
import { setThingCardHandler, type ThingCardText } from '../../../../web/stage/things/thingCardHandler';
import { setThingsSource } from '../../../../web/stage/things/thingViews';

declare global {
  interface Window {
    review?: {
      ready: boolean;
      error?: string;
      cards: ThingCardText[];
      /** Where a clickable thing shows on screen, in page pixels. */
      pointOf(id: string): { x: number; y: number } | null;
      /** Night or day at once, without easing. */
      setNight(on: boolean): void;
      /** Frames the stage has drawn. */
      frames(): number;
    };
  }
}

const params = new URLSearchParams(location.search);
const look = params.get('look') === 'village' ? 'village' : 'soft-clay';
const night = params.get('night') === '1';

const hours = Array.from({ length: 24 }, (_, h) => Math.round(40 * Math.exp(-((h - 14) ** 2) / 10) + 12 * Math.exp(-((h - 20) ** 2) / 4)));
const today = new Date();
const key = (d: Date) => d.toISOString().slice(0, 10);
const days = Array.from({ length: today.getDate() }, (_, i) => {
  const d = new Date(today.getFullYear(), today.getMonth(), i + 1, 12);
  return { day: key(d), v: 20 + ((i * 37) % 90), o: (i * 7) % 5 };
});
const busyDay: TodayData = {
  today: key(new Date(today.getFullYear(), today.getMonth(), today.getDate(), 12)),
  visits: 86, lastWeek: { n: 71, day: 'Thu' },
  asked: [{ words: 'linen shirt', n: 14, none: false }, { words: 'velvet scrunchie in sage', n: 9, none: true }, { words: 'gift card', n: 5, none: false }],
  abandoned: 7, best: { day: [days[2]!.day, 131], hour: [days[4]!.day, 14, 22], once: [days[1]!.day, 9] },
  fresh: { day: false, hour: true, once: false }, orders: 6, returning: 12, recordDay: false, hours, days,
  monthOrders: 38, zones: [{ zone: 'America/New_York', n: 41 }, { zone: 'Europe/London', n: 23 }, { zone: 'Australia/Sydney', n: 8 }],
  here: [[40.7, -74], [51.5, -0.1], [48.9, 2.35], [-33.9, 151.2], [35.7, 139.7], [40.7, -74]], present: 5, lastSeen: Date.now(),
  lastOrder: Date.now(), soldOut: [], top: [], promo: null, busiestToday: { hour: 14, n: 22 },
};

const noop = () => {};
const events: StageEvents<Person> = {
  onActivity: noop, onSelect: noop, onAssistant: noop, onHover: noop, onFollow: noop, onStreetPick: noop, onSign: noop,
  onStation: noop, onDelight: noop, onThing: noop, onPicked: noop, onLevel: noop,
};

window.review = {
  ready: false,
  cards: [],
  pointOf: () => null,
  setNight: () => {},
  frames: () => 0,
};

async function main(): Promise<void> {
  const host = document.getElementById('stage')!;
  const stage = new Stage(host, events);
  setThingsSource({ today: { version: 1, data: () => busyDay, touch: noop } });
  setThingCardHandler((card) => window.review!.cards.push(card));
  for (const id of Object.keys(liveThingEntries)) addThing(stage.layout, id);
  stage.setDaylight(night ? 21 : null);
  await stage.build(look);
  window.review!.pointOf = (id) => {
    const thing = clickables().find((c) => c.id === id);
    const camera = (stage as unknown as { camera: THREE.Camera | null }).camera;
    if (!thing || !camera) return null;
    const centre = new THREE.Box3().setFromObject(thing.root).getCenter(new THREE.Vector3()).project(camera);
    const rect = host.getBoundingClientRect();
    return { x: rect.left + ((centre.x + 1) / 2) * rect.width, y: rect.top + ((1 - centre.y) / 2) * rect.height };
  };
  window.review!.setNight = (on) => {
    stage.setDaylight(on ? 21 : null);
    stage.night = stage.nightTo;
  };
  window.review!.frames = () => stage.frames;
  window.review!.ready = true;
}

main().catch((error: unknown) => {
  window.review!.error = String(error);
  window.review!.ready = true;
});
