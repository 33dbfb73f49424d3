// @vitest-environment happy-dom
// The drawing stage lays the teal ring under the selected shopper, and takes it away again.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { StageEvents } from '../../../../web/app/stage-events';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { seeded } from '../../service/seeded';
import { fakeGraphics } from '../fixtures/fakeGraphics';
import { ev, stubFigure, visitor } from '../people';
import { leaveDrawingWorld, useDrawingWorld } from '../fixtures/drawnStage';

const emptySet = (): ModelSet => ({ props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null });
const noEvents = new Proxy({}, { get: () => () => {} }) as unknown as StageEvents<Person>;

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

async function oneFrame(stage: Stage): Promise<void> {
  const frames = stage.frames;
  while (stage.frames === frames) await vi.advanceTimersByTimeAsync(5);
}

describe('the selection ring', () => {
  it('lies under the selected shopper while selected, and is hidden otherwise', async () => {
    const host = document.createElement('div');
    document.body.append(host);
    const stage = new Stage(host, noEvents, {
      graphics: fakeGraphics().graphics, state: freshStageState(seeded(3)), reducedMotion: () => true,
      loadModels: () => Promise.resolve(emptySet()), makeFigure: () => stubFigure(),
    });
    await vi.advanceTimersByTimeAsync(3000);
    stage.ingest(ev(visitor('a'), 'enter'));
    for (let i = 0; i < 40; i++) stage.step(0.1);
    await oneFrame(stage);
    const ring = stage.selectionRing!;
    expect(ring.visible).toBe(false);
    const a = stage.people.get('a')!;
    stage.select(a);
    await oneFrame(stage);
    expect(ring.visible).toBe(true);
    expect(ring.position.x).toBeCloseTo(a.root.position.x, 6);
    expect(ring.position.z).toBeCloseTo(a.root.position.z, 6);
    expect(ring.position.y - a.root.position.y).toBeCloseTo(a.root.position.x < 0 ? 0.05 : 0.03, 6);
    expect(ring.scale.x).toBeGreaterThan(0.96);
    expect(ring.scale.x).toBeLessThan(1.04);
    stage.select(null);
    await oneFrame(stage);
    expect(ring.visible).toBe(false);
    stage.stop();
  });
});
