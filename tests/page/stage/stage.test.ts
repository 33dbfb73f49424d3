import { beforeEach, describe, expect, it } from 'vitest';
import type { StageEvents } from '../../../web/app/stage-events';
import type { ShopperEvent } from '../../../web/service/events';
import { Stage } from '../../../web/stage/core/stage';
import { isBlocked, movePiece, piecePose, stationPlace } from '../../../web/stage/layout';
import { queueSpots } from '../../../web/stage/paths/spots';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import type { Person } from '../../../web/stage/people/person';
import { ev, freshPeople, stubFigure, visitor } from './people';
import { freshStageState } from '../../../web/stage/core/stageState';
import { seeded } from '../service/seeded';

interface Loads {
  calls: Array<{ look: string; resolve: (set: ModelSet) => void }>;
}

const emptySet = (tag: string): ModelSet => ({ props: new Map([[tag, null as never]]), shoppers: [], byName: new Map(), staff: null, staff2: null });

function headlessStage(heard: Array<[ShopperEvent, Person | null]>, loads: Loads): Stage {
  const events = {
    onActivity: (event: ShopperEvent, person: Person | null) => heard.push([event, person]),
    onSelect() {}, onAssistant() {}, onHover() {}, onFollow() {}, onStreetPick() {}, onSign() {}, onStation() {},
    onDelight() {}, onThing() {}, onPicked() {}, onLevel() {},
  } as unknown as StageEvents<Person>;
  return new Stage({} as HTMLElement, events, {
    headless: true,
    state: freshStageState(seeded(7)),
    reducedMotion: () => true,
    makeFigure: () => stubFigure(),
    loadModels: (look) => new Promise<ModelSet>((resolve) => loads.calls.push({ look, resolve })),
  });
}

const settle = () => new Promise((ok) => setTimeout(ok, 0));

/** A stage whose first build has finished, with what it reported and its pending model loads. */
async function readyStage(): Promise<{ stage: Stage; heard: Array<[ShopperEvent, Person | null]>; loads: Loads }> {
  const heard: Array<[ShopperEvent, Person | null]> = [];
  const loads: Loads = { calls: [] };
  const stage = headlessStage(heard, loads);
  loads.calls[0]!.resolve(emptySet('x'));
  await settle();
  return { stage, heard, loads };
}

beforeEach(() => freshPeople());

describe('building', () => {
  it('the newest of two overlapping builds wins, whatever order their models arrive in', async () => {
    const heard: Array<[ShopperEvent, Person | null]> = [];
    const loads: Loads = { calls: [] };
    const stage = headlessStage(heard, loads);
    const village = stage.build('village');
    const clay = stage.build('soft-clay');
    expect(loads.calls.map((c) => c.look)).toEqual(['soft-clay', 'village', 'soft-clay']);
    loads.calls[2]!.resolve(emptySet('newest'));
    await clay;
    loads.calls[1]!.resolve(emptySet('older'));
    loads.calls[0]!.resolve(emptySet('first'));
    await village;
    await settle();
    expect(stage.look).toBe('soft-clay');
    expect(stage.assets?.props.has('newest')).toBe(true);
    expect(stage.layout.look).toBe('soft-clay');
    expect(stage.staff).toHaveLength(3);
  });

  it('keeps events that come before the first build and acts them out in order once it is ready', async () => {
    const heard: Array<[ShopperEvent, Person | null]> = [];
    const loads: Loads = { calls: [] };
    const stage = headlessStage(heard, loads);
    const v = visitor('early');
    for (const a of ['enter', 'collection', 'search'] as const) stage.ingest(ev(v, a));
    stage.step(0.1);
    expect(stage.people.size).toBe(0);
    loads.calls[0]!.resolve(emptySet('x'));
    await settle();
    expect(stage.ready).toBe(true);
    for (let i = 0; i < 600 && heard.length < 3; i++) stage.step(0.1);
    expect(heard.map(([e]) => e.activity)).toEqual(['enter', 'collection', 'search']);
    expect(heard.every(([, p]) => p === stage.people.get('early'))).toBe(true);
  });

  it('a rebuild drops a leaving shopper, gives the others new figures, and loses no event', async () => {
    const { stage, heard, loads } = await readyStage();
    const stay = visitor('stay');
    const go = visitor('go');
    stage.ingest(ev(stay, 'enter'));
    stage.ingest(ev(stay, 'product_view'));
    stage.ingest(ev(go, 'enter'));
    stage.ingest(ev(go, 'leave'));
    stage.ingest(ev(go, 'order', { amount: 30 }));
    for (let i = 0; i < 300 && !stage.people.get('go')?.leaving; i++) stage.step(0.1);
    const before = stage.people.get('stay')!;
    const rebuild = stage.build('village');
    loads.calls[1]!.resolve(emptySet('y'));
    await rebuild;
    expect(stage.people.has('go')).toBe(false);
    expect(stage.people.get('stay')).not.toBe(before);
    for (let i = 0; i < 600 && heard.filter(([e]) => e.visitor.id === 'stay').length < 2; i++) stage.step(0.1);
    const kinds = heard.map(([e, p]) => `${e.visitor.id}:${e.activity}:${p ? 'figure' : 'none'}`).sort();
    expect(kinds).toEqual([
      'go:enter:figure', 'go:leave:figure', 'go:order:none', 'stay:enter:figure', 'stay:product_view:figure',
    ]);
  });
});

describe('two stages', () => {
  it('each keep their own claims: a window spot taken in one is free in the other', async () => {
    const one = await readyStage();
    const two = await readyStage();
    expect(one.stage.state.claims).not.toBe(two.stage.state.claims);
    for (const { stage } of [one, two]) expect(stage.staff.every((p) => p.claims === stage.state.claims)).toBe(true);
    for (const { stage } of [one, two]) {
      stage.ingest(ev(visitor('peek'), 'enter'));
      stage.ingest(ev(visitor('peek'), 'leave'));
      stage.step(0.1);
    }
    expect([one.stage.people.get('peek')!.spotKey, two.stage.people.get('peek')!.spotKey]).toEqual(['window:0', 'window:0']);
    expect([...one.stage.state.claims.spots]).toContain('window:0');
    expect([...two.stage.state.claims.spots]).toContain('window:0');
  });

  it('each keep their own floor: a piece moved in one stands where it stood in the other', async () => {
    const one = await readyStage();
    const two = await readyStage();
    expect(one.stage.layout).not.toBe(two.stage.layout);
    for (const { stage } of [one, two]) expect(stage.staff.every((p) => p.layout === stage.layout)).toBe(true);
    const counter = 12;
    const before = piecePose(two.stage.layout, counter);
    const queueBefore = queueSpots(two.stage.layout);
    movePiece(one.stage.layout, counter, 4.2, 6.2);
    expect(piecePose(one.stage.layout, counter).slice(0, 2)).toEqual([4.2, 6.2]);
    expect(piecePose(two.stage.layout, counter)).toEqual(before);
    expect(stationPlace(one.stage.layout, 'counter').spots).not.toEqual(stationPlace(two.stage.layout, 'counter').spots);
    expect(queueSpots(one.stage.layout)[0]).not.toEqual(queueBefore[0]);
    expect(queueSpots(two.stage.layout)).toEqual(queueBefore);
    expect(isBlocked(two.stage.layout, 12, 2, 0)).toBe(true);
    expect(isBlocked(one.stage.layout, 12, 2, 0)).toBe(false);
  });

  it('each keep their own look: a village build of one leaves the other in soft clay', async () => {
    const one = await readyStage();
    const two = await readyStage();
    const village = one.stage.build('village');
    one.loads.calls[1]!.resolve(emptySet('village'));
    await village;
    expect([one.stage.look, one.stage.layout.look]).toEqual(['village', 'village']);
    expect([two.stage.look, two.stage.layout.look]).toEqual(['soft-clay', 'soft-clay']);
    // The village's front table blocks its tiles and brings its station on that floor only.
    expect([isBlocked(one.stage.layout, 2, 10, 0), isBlocked(two.stage.layout, 2, 10, 0)]).toEqual([true, false]);
    expect([stationPlace(one.stage.layout, 'feature').spots.length, stationPlace(two.stage.layout, 'feature').spots.length]).toEqual([3, 0]);
  });
});

describe('intake through the stage', () => {
  it('with maxPeople 30 and 30 shoppers a 31st visitor gets no figure but every event is heard', async () => {
    const { stage, heard } = await readyStage();
    stage.maxPeople = 30;
    for (let i = 0; i < 30; i++) stage.ingest(ev(visitor(`v${i}`), 'enter'));
    const late = visitor('late');
    stage.ingest(ev(late, 'enter'));
    stage.ingest(ev(late, 'add_to_cart'));
    expect(stage.people.size).toBe(30);
    expect(heard.filter(([e, p]) => e.visitor.id === 'late' && p === null).map(([e]) => e.activity)).toEqual(['enter', 'add_to_cart']);
    stage.ingest(ev(visitor('v0'), 'collection'));
    expect(stage.people.get('v0')!.queue.at(-1)!.activity).toBe('collection');
  });

  it('notes broken links per store day and search words for the screens', async () => {
    const { stage } = await readyStage();
    const day1 = Date.UTC(2026, 5, 1, 12);
    stage.ingest(ev(visitor('a'), 'not_found', { t: day1, path: '/old' }));
    stage.ingest(ev(visitor('b'), 'not_found', { t: day1 + 1000 }));
    expect([stage.said.path, stage.said.met.size]).toEqual(['/old', 2]);
    stage.ingest(ev(visitor('c'), 'not_found', { t: day1 + 86_400_000 * 2 }));
    expect(stage.said.met.size).toBe(1);
    stage.ingest(ev(visitor('d'), 'search', { query: 'scarf', results: 7 }));
    stage.ingest(ev(visitor('e'), 'search'));
    expect([stage.said.words, stage.said.results]).toEqual(['scarf', 7]);
    stage.ingest(ev(visitor('f'), 'no_results', { detail: 'zzz' }));
    expect([stage.said.words, stage.said.results]).toEqual(['zzz', 0]);
  });
});
