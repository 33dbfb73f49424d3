// The stage feeds today's memory: it tells the memory whose store it shows and notes every
// event it takes in, even one that finds no room in the shop.
import { beforeEach, describe, expect, it } from 'vitest';
import { Stage } from '../../../web/stage/core/stage';
import { freshStageState } from '../../../web/stage/core/stageState';
import type { ModelSet } from '../../../web/stage/models/modelSet';
import { storeDay } from '../../../web/service/store-clock';
import { TodayMemory } from '../../../web/service/today-memory';
import { memoryStorage } from '../../../web/settings/storage';
import { seeded } from '../service/seeded';
import { ev, freshPeople, stubFigure, visitor } from './people';
import { quietStageEvents } from './fixtures/quietEvents';

const noEvents = quietStageEvents();

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const settle = () => new Promise((ok) => setTimeout(ok, 0));

function stageWith(memory: TodayMemory): { stage: Stage; ready: () => void } {
  let finish: (set: ModelSet) => void = () => {};
  const stage = new Stage({} as HTMLElement, noEvents, {
    headless: true,
    state: freshStageState(seeded(3)),
    reducedMotion: () => true,
    makeFigure: () => stubFigure(),
    memory,
    loadModels: () => new Promise<ModelSet>((resolve) => { finish = resolve; }),
  });
  return { stage, ready: () => finish(emptySet) };
}

const t = Date.UTC(2026, 11, 17, 15, 0, 0);
let storage: ReturnType<typeof memoryStorage>;
let memory: TodayMemory;

beforeEach(() => {
  freshPeople();
  storage = memoryStorage();
  memory = new TodayMemory({ storage, now: () => t, setTimer: () => 0, clearTimer: () => {} });
});

describe('the stage and today’s memory', () => {
  it.each([
    { name: 'a store with a handle', store: { name: 'Acme', handle: 'acme' }, key: 'vantor.live.v1.acme' },
    { name: 'a store without a handle is keyed by its domain', store: { name: 'Acme', domain: 'https://Acme.example' }, key: 'vantor.live.v1.acme-example' },
    { name: 'the small view’s empty handle records nothing', store: { name: 'Acme', handle: '' }, key: '' },
  ])('$name', ({ store, key }) => {
    const { stage } = stageWith(memory);
    expect(memory.key).toBe('vantor.live.v1.pellax-vudi');
    stage.setStore(store);
    expect(memory.key).toBe(key);
    // Setting the record directly, as the page does before its one build, switches it too.
    stage.store = { name: 'Other', handle: 'other' };
    expect(memory.key).toBe('vantor.live.v1.other');
    // Switching with nothing noted leaves no record behind.
    expect([...storage.map.keys()]).toEqual([]);
  });

  it('notes every event once, those that waited for the first build and those that found no room', async () => {
    const { stage, ready } = stageWith(memory);
    stage.store = { name: 'Acme', handle: 'acme' };
    stage.ingest(ev(visitor('early'), 'enter', { t }));
    expect(memory.data().visits).toBe(0);
    ready();
    await settle();
    expect(memory.data().visits).toBe(1);

    stage.maxPeople = 1;
    stage.ingest(ev(visitor('crowded-out'), 'enter', { t: t + 1000 }));
    stage.ingest(ev(visitor('crowded-out'), 'order', { t: t + 2000 }));
    expect(stage.people.has('crowded-out')).toBe(false);
    const data = memory.data();
    expect([data.visits, data.orders, data.present]).toEqual([2, 1, 2]);
    memory.flush();
    expect(JSON.parse(storage.map.get('vantor.live.v1.acme') ?? '{}').days).toHaveProperty([storeDay(t)]);
  });

  it('records nothing in the small view', async () => {
    const { stage, ready } = stageWith(memory);
    stage.setStore({ name: 'Acme', handle: '' });
    ready();
    await settle();
    stage.ingest(ev(visitor('ada'), 'enter', { t }));
    expect(memory.data().visits).toBe(0);
    memory.flush();
    expect([...storage.map.keys()]).toEqual([]);
  });
});
