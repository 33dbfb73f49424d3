// The live things of the Shop catalogue: each shows today's store activity as it happens.
import * as THREE from 'three';
import { doorZ } from '../../layout/layoutTables';
import { piecePlaceholder } from '../../room/pieceBuilders';
import type { ThingEntry } from '../thingCatalogue';
import { thingsStore } from '../thingViews';
import { buildCalendarWall } from './calendarWall';
import { cartRack } from './cartRack';
import { buildGarland } from './garland';
import { buildGoalThermometer } from './goalThermometer';
import { liveBoard } from './liveBoard';
import { buildOpenSign } from './openSign';
import { buildRushClock } from './rushClock';
import { buildWorldClocks } from './worldClocks';
import { buildWorldMap } from './worldMap';

/** A wall model with its back on the wall and its bottom at a height, in a holder the builder may place. */
function onWall(model: THREE.Object3D, bottom: number): THREE.Object3D {
  const box3 = new THREE.Box3().setFromObject(model);
  model.position.set(0, bottom, box3.isEmpty() ? 0.05 : -box3.min.z + 0.01);
  const g = new THREE.Group();
  g.add(model);
  return g;
}

export const liveThingEntries: Readonly<Record<string, ThingEntry>> = {
  'neon-open': { kind: 'left', name: 'Open sign', spot: [6.2], build: (_props, site) => buildOpenSign(site.cache) },
  footfall: {
    kind: 'left', name: 'Footfall counter', spot: [doorZ + 0.42],
    build: (props, site) => {
      const model = liveBoard('footfall', props);
      return model ? onWall(model, 2.6) : piecePlaceholder(site.cache, 'footfall');
    },
  },
  'asked-board': {
    kind: 'floor', name: '“Most asked” board', spot: [12.45, 7.75, 0], solid: true,
    build: (props, site) => liveBoard('asked', props) ?? piecePlaceholder(site.cache, 'asked-board'),
  },
  'record-board': {
    kind: 'back', name: 'Record board', spot: [10.68],
    build: (props, site) => {
      const model = liveBoard('record', props);
      return model ? onWall(model, 1.18) : piecePlaceholder(site.cache, 'record-board');
    },
  },
  'cart-rack': {
    kind: 'floor', name: 'Cart rack', spot: [10.5, 6.2, Math.PI / 2], solid: true,
    build: (props, site) => cartRack(props) ?? piecePlaceholder(site.cache, 'cart-rack'),
  },
  'rush-clock': { kind: 'left', name: 'Rush-hour clock', spot: [0.85], build: (_props, site) => buildRushClock(site.cache) },
  'world-map': { kind: 'back', name: 'World map wall', spot: [2.6], build: (_props, site) => buildWorldMap(site.cache) },
  'world-clocks': { kind: 'left', name: 'World clocks', spot: [3.7], build: () => buildWorldClocks() },
  calendar: { kind: 'back', name: 'Calendar wall', spot: [1.15], build: (_props, site) => buildCalendarWall(site.cache, thingsStore().color ?? null) },
  goal: { kind: 'back', name: 'Goal thermometer', spot: [13.45], build: (_props, site) => buildGoalThermometer(site.cache) },
  garland: { kind: 'back', name: 'Garland of lights', spot: [3.15], build: (_props, site) => buildGarland(site.upstairs) },
};
