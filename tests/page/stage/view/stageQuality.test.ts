import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { memoryStorage, type KeyValueStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { qualityKey } from '../../../../web/stage/view/renderQuality';
import { seeded } from '../../service/seeded';
import { ev, stubFigure, visitor } from '../people';
import { quietStageEvents } from '../fixtures/quietEvents';

const now = 1_800_000_000_000;
const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };
const events = quietStageEvents();

function meshFigure() {
  const figure = stubFigure();
  figure.root.add(new THREE.Mesh());
  return figure;
}

async function stageWith(storage: KeyValueStorage): Promise<Stage> {
  const stage = new Stage({} as HTMLElement, events, {
    headless: true, state: freshStageState(seeded(3)), makeFigure: () => meshFigure(),
    loadModels: async () => emptySet, storage, now: () => now, reducedMotion: () => true,
  });
  await new Promise((ok) => setTimeout(ok, 0));
  return stage;
}

const casts = (p: Person) => (p.root.children[0] as THREE.Mesh).castShadow;

describe('the stage’s render quality', () => {
  it('setQuality clamps, and saves only when asked and only where the stage keeps its level', async () => {
    const storage = memoryStorage();
    const stage = await stageWith(storage);
    stage.setQuality(2);
    expect(stage.quality).toBe(2);
    expect(storage.getItem(qualityKey)).toBeNull();
    stage.keepsQuality = true;
    stage.setQuality(7);
    expect(stage.quality).toBe(4);
    expect(JSON.parse(storage.getItem(qualityKey)!)).toEqual({ q: 4, at: now });
    stage.setQuality(-1, false);
    expect(stage.quality).toBe(0);
    expect(JSON.parse(storage.getItem(qualityKey)!)).toEqual({ q: 4, at: now });
    stage.stop();
  });

  it.each([Number.NaN, Number.POSITIVE_INFINITY, '2' as unknown as number, undefined as unknown as number])('setQuality(%s) changes nothing and saves nothing', async (level) => {
    const storage = memoryStorage();
    const stage = await stageWith(storage);
    stage.keepsQuality = true;
    stage.setQuality(3, false);
    stage.setQuality(level);
    expect(stage.quality).toBe(3);
    expect(storage.getItem(qualityKey)).toBeNull();
    stage.stop();
  });

  it.each([
    ['a level saved a day ago is applied', { q: 3, at: now - 86_400_000 }, 3],
    ['level 0 is not', { q: 0, at: now - 86_400_000 }, 0],
    ['a week-old level is not', { q: 3, at: now - 604_800_000 }, 0],
  ])('at start %s, without saving it again', async (_name, record, want) => {
    const storage = memoryStorage();
    const text = JSON.stringify(record);
    storage.setItem(qualityKey, text);
    const stage = await stageWith(storage);
    expect(stage.quality).toBe(want);
    expect(storage.getItem(qualityKey)).toBe(text);
    stage.stop();
  });

  it('shoppers drop their shadows from level 1 and get them back at level 0', async () => {
    const stage = await stageWith(memoryStorage());
    stage.ingest(ev(visitor('a'), 'enter'));
    const a = stage.people.get('a')!;
    expect(casts(a)).toBe(true);
    stage.setQuality(1);
    expect(casts(a)).toBe(false);
    stage.ingest(ev(visitor('b'), 'enter'));
    expect(casts(stage.people.get('b')!)).toBe(false);
    expect(stage.staff.every((s) => !casts(s))).toBe(false);
    stage.setQuality(0);
    expect(casts(a)).toBe(true);
    expect(casts(stage.people.get('b')!)).toBe(true);
    stage.stop();
  });

  it('holdQuality holds the automatic changes', async () => {
    const stage = await stageWith(memoryStorage());
    stage.holdQuality = true;
    expect(stage.governor.frame(100, { hidden: false, street: false, focused: true })).toBeNull();
    expect(stage.governor.slow).toBe(0);
    stage.stop();
  });
});
