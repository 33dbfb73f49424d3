// Sixty shoppers for ten minutes of shop time: nobody stuck, nobody inside another for long,
// nobody off the floor. Positions only; nothing is drawn.
import { describe, expect, it } from 'vitest';
import { DemoSource } from '../../../../web/service/demo-source';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import type { Person } from '../../../../web/stage/people/person';
import { seeded } from '../../service/seeded';
import { stubFigure } from '../people';
import { quietStageEvents } from '../fixtures/quietEvents';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };

function onFloor(p: Person, w: number, d: number): boolean {
  const [x, z] = p.pos;
  if (!Number.isFinite(x) || !Number.isFinite(z)) return false;
  if (p.leaving || p.onStairs || p.seated) return true;
  const e = 1e-9;
  if (p.floor === 1) return x >= 0.45 - e && x <= w - 0.35 + e && z >= 0.3 - e && z <= d - 0.35 + e;
  if (x > 0.3) return x <= w - 0.35 + e && z >= 0.55 - e && z <= d - 0.35 + e && (x >= 0.55 - e || Math.abs(z - 9.5) <= 0.8);
  if (x > -0.6) return z >= 9 - e && z <= 10 + e;
  return x > -4 && z > 0 && z < d + 3;
}

describe('a busy shop', () => {
  it('sixty shoppers for ten minutes: none stuck, none overlapping for long, none off the floor', async () => {
    const events = quietStageEvents();
    const random = seeded(11);
    const stage = new Stage({} as HTMLElement, events, {
      headless: true, state: freshStageState(random), reducedMotion: () => true,
      makeFigure: () => stubFigure(), loadModels: async () => emptySet,
    });
    await new Promise((ok) => setTimeout(ok, 0));
    expect(stage.ready).toBe(true);
    stage.maxPeople = 60;
    const source = new DemoSource('demo', seeded(5));
    source.busy = 60;
    const [w, d] = stage.size;
    const dt = 0.1;
    let clock = 1_700_000_000_000;
    const still = new Map<Person, { x: number; z: number; since: number }>();
    const close = new Map<string, number>();
    let most = 0;
    let worstStill = 0;
    let worstClose = 0;
    for (let step = 0; step < 6000; step++) {
      clock += dt * 1000;
      if (step % 5 === 0) for (const event of await source.poll(clock)) stage.ingest(event);
      stage.step(dt);
      if (step % 2 !== 0) continue;
      const now = stage.now;
      const people = [...stage.people.values()];
      most = Math.max(most, people.length);
      for (const p of people) {
        expect(onFloor(p, w, d), `${p.visitor.id} at ${p.pos} floor ${p.floor}`).toBe(true);
        const [x, z] = p.pos;
        const seen = still.get(p);
        if (!p.walking || !seen || Math.hypot(x - seen.x, z - seen.z) > 0.35) still.set(p, { x, z, since: now });
        else worstStill = Math.max(worstStill, now - seen.since);
      }
      const inside = people.filter((p) => !p.leaving && !p.onStairs && p.pos[0] > 0.3);
      const seenClose = new Set<string>();
      for (let i = 0; i < inside.length; i++) {
        for (let j = i + 1; j < inside.length; j++) {
          const a = inside[i]!;
          const b = inside[j]!;
          if (a.floor !== b.floor || Math.hypot(a.pos[0] - b.pos[0], a.pos[1] - b.pos[1]) >= 0.3) continue;
          const key = `${a.visitor.id}|${b.visitor.id}`;
          seenClose.add(key);
          if (!close.has(key)) close.set(key, now);
          worstClose = Math.max(worstClose, now - close.get(key)!);
        }
      }
      for (const key of [...close.keys()]) if (!seenClose.has(key)) close.delete(key);
      for (const p of [...still.keys()]) if (!stage.people.has(p.visitor.id)) still.delete(p);
    }
    expect(most).toBeGreaterThanOrEqual(40);
    // A walker held in place is stopped within 2.5 s (a greeting wave of 1.6 s may come on top of
    // it); a pair inside each other parts within a second.
    expect(worstStill).toBeLessThan(4.5);
    expect(worstClose).toBeLessThan(1.5);
    stage.stop();
  }, 180_000);
});
