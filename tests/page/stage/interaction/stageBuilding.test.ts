import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../../web/settings/storage';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import { freeFloorPoint } from '../../../../web/stage/paths/spots';
import type { WorkEntry } from '../../../../web/stage/interaction/buildingWork';
import { seeded } from '../../service/seeded';
import { ev, stubFigure, visitor } from '../people';
import { quietStageEvents } from '../fixtures/quietEvents';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };

async function readyStage(levels: number[] = []): Promise<Stage> {
  const events = quietStageEvents({ onLevel: (level: number) => levels.push(level) });
  const stage = new Stage({} as HTMLElement, events, {
    headless: true, state: freshStageState(seeded(9)), makeFigure: () => stubFigure(),
    loadModels: async () => emptySet, storage: memoryStorage(), reducedMotion: () => true,
  });
  await new Promise((ok) => setTimeout(ok, 0));
  return stage;
}

describe('building work on the stage', () => {
  it('builds the upper floor once, then taking it out lands its people on free ground-floor points', async () => {
    const levels: number[] = [];
    const stage = await readyStage(levels);
    expect(stage.canBuild('upstairs')).toBe(true);
    expect(await stage.build_('upstairs')).toBe(true);
    expect(stage.hasUpstairs).toBe(true);
    expect(await stage.build_('upstairs')).toBe(false);
    const [w] = stage.size;
    const up: Array<[string, number, number]> = [['a', 5.5, 5.5], ['b', 5.6, 5.5], ['c', 7.5, 4.5], ['d', w - 0.5, 2]];
    for (const [id, x, z] of up) {
      stage.ingest(ev(visitor(id), 'enter'));
      stage.people.get(id)!.place(x, z, [x, z + 1], 1);
    }
    stage.ingest(ev(visitor('out'), 'enter'));
    stage.people.get('out')!.place(-2, 6, [-1, 6], 0);
    stage.setLevel(1);
    expect(stage.level).toBe(1);
    expect(await stage.unbuild_('upstairs')).toBe(true);
    expect(stage.hasUpstairs).toBe(false);
    expect(stage.level).toBe(0);
    for (const [id] of up) {
      const p = stage.people.get(id)!;
      expect(p.floor).toBe(0);
      expect(freeFloorPoint(stage.layout, p.pos[0], p.pos[1]), `${id} at ${p.pos}`).toBe(true);
    }
    expect(stage.people.get('out')!.pos).toEqual([-2, 6]);
    expect(levels.at(-1)).toBe(0);
    expect(await stage.unbuild_('upstairs')).toBe(false);
    stage.stop();
  });

  it('a strip is laid and taken out; the catalogue follows', async () => {
    const stage = await readyStage();
    expect(stage.catalogue().slice(0, 3).map((e) => e.id)).toEqual(['tiles-wide', 'tiles-deep', 'upstairs']);
    expect(await stage.unbuild_('tiles-deep')).toBe(false);
    expect(await stage.build_('tiles-deep')).toBe(true);
    expect(stage.size[1]).toBe(12);
    expect((stage.catalogue()[1] as WorkEntry).removal?.ask).toBe('Take out 14 tiles?');
    expect(await stage.unbuild_('tiles-deep')).toBe(true);
    expect(stage.size[1]).toBe(11);
    expect(await stage.build_('nonsense')).toBe(false);
    stage.stop();
  });

  it('a refund takes out what is no longer paid', async () => {
    const stage = await readyStage();
    await stage.build_('tiles-wide');
    expect(await stage.revoke('tiles-wide')).toBe(true);
    expect(stage.size[0]).toBe(14);
    expect(await stage.revoke('tiles-wide')).toBe(false);
    stage.stop();
  });

  it('a piece given back is no longer owned; one never owned changes nothing', async () => {
    const stage = await readyStage();
    stage.unlock('van');
    stage.unlock('world-map');
    expect(await stage.revoke('world-map')).toBe(true);
    expect(stage.layout.owned.has('world-map')).toBe(false);
    expect(stage.layout.owned.has('van')).toBe(true);
    expect(await stage.revoke('world-map')).toBe(false);
    expect(await stage.revoke('cat')).toBe(false);
    stage.stop();
  });
});

describe('floors and selection', () => {
  it('the upper floor shows only when there is one; a shopper downstairs is deselected', async () => {
    const levels: number[] = [];
    const stage = await readyStage(levels);
    stage.setLevel(1);
    expect(stage.level).toBe(0);
    await stage.build_('upstairs');
    stage.ingest(ev(visitor('a'), 'enter'));
    const a = stage.people.get('a')!;
    a.place(5, 5, [5, 6], 0);
    stage.select(a);
    expect(stage.selected).toBe(a);
    stage.setLevel(1);
    expect(stage.selected).toBeNull();
    expect(levels.at(-1)).toBe(1);
    stage.stop();
  });

  it('solo view needs a selected shopper, and ends with the selection', async () => {
    const stage = await readyStage();
    stage.showAlone(true);
    expect(stage.alone).toBe(false);
    stage.ingest(ev(visitor('a'), 'enter'));
    stage.select(stage.people.get('a')!);
    stage.showAlone(true);
    expect(stage.alone).toBe(true);
    stage.select(null);
    expect(stage.alone).toBe(false);
    stage.stop();
  });
});
