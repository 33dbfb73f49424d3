import { describe, expect, it } from 'vitest';
import { SteadyCrowd } from '../../../../web/features/selftest/steady-crowd';

/** A seeded generator, so journeys repeat. */
function seeded(seed: number): () => number {
  let s = seed;
  return () => {
    s = (s * 1664525 + 1013904223) % 4294967296;
    return s / 4294967296;
  };
}

describe('a steady crowd', () => {
  it.each([
    ['not in the shop (or on the way out)', null, ['enter']],
    ['in with nothing waiting', 0, ['step', 'step', 'step']],
    ['in with one event waiting', 1, ['step', 'step', 'step']],
    ['in with two events waiting', 2, []],
    ['in with many waiting', 9, []],
  ] as const)('sends a visitor %s what keeps them in and busy', (_what, queued, want) => {
    const crowd = new SteadyCrowd(1, seeded(1), () => queued);
    const made = crowd.events(5000);
    expect(made.map((e) => (e.activity === 'enter' ? 'enter' : 'step'))).toEqual(want);
    for (const e of made) expect(e.t).toBe(5000);
  });

  it('has the number of distinct visitors asked for, and never sends one away', () => {
    const crowd = new SteadyCrowd(60, seeded(2), () => 0);
    const ids = new Set<string>();
    for (let round = 0; round < 50; round++) {
      for (const e of crowd.events(round * 1000)) {
        ids.add(e.visitor.id);
        expect(e.activity).not.toBe('leave');
        expect(e.activity).not.toBe('enter');
      }
    }
    expect(ids.size).toBe(60);
  });

  it('with no visitors sends nothing', () => {
    expect(new SteadyCrowd(0, seeded(3), () => null).events(0)).toEqual([]);
  });
});
