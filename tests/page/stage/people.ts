// Shared fixtures for the shop's people: visitors, events, stub figures and a seeded chance.
import * as THREE from 'three';
import type { ActivityKey } from '../../../web/service/activity-kinds';
import type { ShopperEvent, Visitor } from '../../../web/service/events';
import type { Claims } from '../../../web/stage/people/claims';
import { freshStageState, type StageState } from '../../../web/stage/core/stageState';
import type { PersonFigure } from '../../../web/stage/people/figure';
import { Person } from '../../../web/stage/people/person';
import type { StartedBy } from '../../../web/stage/people/personState';

type Started = StartedBy<Person>;
import { seeded } from '../service/seeded';

export function visitor(id: string, over: Partial<Visitor> = {}): Visitor {
  return {
    id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0,
    look: { skin: '#f3d2b4', hair: '#2d2a30', hairStyle: 0, top: '#5b7fbf', bottom: '#3d4a5c' }, ...over,
  };
}

export function ev(v: Visitor, activity: ActivityKey, over: Partial<ShopperEvent> = {}): ShopperEvent {
  return { t: 1_700_000_000_000, visitor: v, activity, ...over };
}

export interface StubFigure extends PersonFigure {
  carried: Record<string, boolean>;
  poses: string[];
}

export function stubFigure(): StubFigure {
  const carried: Record<string, boolean> = {};
  const poses: string[] = [];
  return {
    root: new THREE.Group(), hip: 0.4, carried, poses,
    pose(name) { poses.push(name); },
    carry(what, on) { carried[what] = on; },
  };
}

export function shopper(id: string, over: Partial<Visitor> = {}): Person & { figure: StubFigure } {
  return new Person(visitor(id, over), stubFigure(), state) as Person & { figure: StubFigure };
}

/** The stage state the fixtures' people share (claims, chance and floor); `freshPeople` replaces it. */
export let state: StageState = freshStageState(seeded(7));
export let claims: Claims = state.claims;

/** A fresh stage state with a seeded chance before each test. */
export function freshPeople(seed = 7): Claims {
  state = freshStageState(seeded(seed));
  claims = state.claims;
  return claims;
}

/** Steps people together until a test holds or the time runs out; answers the time taken. */
export function run(people: Person[], seconds: number, started: Started, until: () => boolean = () => false, dt = 0.1, from = 0): number {
  let now = from;
  while (now - from < seconds) {
    now += dt;
    for (const p of people) p.update(dt, now, started);
    if (until()) break;
  }
  return now;
}
