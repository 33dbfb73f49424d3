import { describe, expect, it } from 'vitest';
import { LiveRounds } from '../../../../web/stage/things/liveRounds';

describe('live rounds', () => {
  it('runs at once after a build, then only on a new version and at most every 250 ms', () => {
    const rounds = new LiveRounds();
    expect(rounds.due(3, 0)).toBe(true);
    rounds.ran(3, 0, false);
    expect(rounds.due(3, 10_000)).toBe(false);
    expect(rounds.due(4, 249)).toBe(false);
    expect(rounds.due(4, 250)).toBe(true);
    rounds.reset();
    expect(rounds.due(4, 260)).toBe(true);
  });

  it('redoes 5 s after a round with a fresh record', () => {
    const rounds = new LiveRounds();
    rounds.ran(1, 1000, true);
    expect(rounds.due(1, 5999)).toBe(false);
    expect(rounds.due(1, 6000)).toBe(true);
    rounds.ran(1, 6000, false);
    expect(rounds.due(1, 20_000)).toBe(false);
  });
});
