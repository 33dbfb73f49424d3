import { describe, expect, it } from 'vitest';
import { QuietLevel, rollPerFrame, shutterWanted, ShutterRoll, type ShutterFacts } from '../../../../web/stage/character/shutterRoll';
import { shutterCard } from '../../../../web/stage/character/characterCards';

const start = 1_000_000;
const facts = (over: Partial<ShutterFacts>): ShutterFacts => ({ present: 0, lastSeen: 0, pageStart: start, now: start, arranging: false, ...over });

describe('the quiet-hours shutter', () => {
  it.each([
    ['just after the page started', {}, false],
    ['599,999 ms after the page started', { now: start + 599_999 }, false],
    ['600,000 ms after the page started', { now: start + 600_000 }, true],
    ['a shopper in', { now: start + 900_000, present: 1 }, false],
    ['a shopper seen 5 min ago', { now: start + 900_000, lastSeen: start + 600_000 }, false],
    ['a shopper seen 10 min ago', { now: start + 1_200_000, lastSeen: start + 600_000 }, true],
    ['a shopper seen before the page started', { now: start + 600_000, lastSeen: start - 5_000_000 }, true],
    ['arranging', { now: start + 900_000, arranging: true }, false],
  ])('with %s it is down: %s', (_what, over, down) => {
    expect(shutterWanted(facts(over))).toBe(down);
  });

  it('rolls 0.012 of its travel a frame, and at once under reduced motion', () => {
    const roll = new ShutterRoll();
    const quiet = () => facts({ now: start + 700_000 });
    roll.look(quiet());
    expect(roll.tick(0.033, false, quiet)).toBeCloseTo(rollPerFrame, 9);
    for (let k = 1; k < 83; k++) roll.tick(0.033, false, quiet);
    expect(roll.amount).toBeCloseTo(0.996, 6);
    roll.tick(0.033, false, quiet);
    expect(roll.amount).toBe(1);
    const calm = new ShutterRoll();
    calm.look(quiet());
    expect(calm.tick(0.033, true, quiet)).toBe(1);
  });

  it('rolls up when arranging starts, and falls again when it ends', () => {
    const roll = new ShutterRoll();
    let arranging = false;
    const now = () => facts({ now: start + 700_000, arranging });
    roll.look(now());
    roll.tick(0, true, now);
    expect(roll.amount).toBe(1);
    arranging = true;
    roll.look(now());
    expect(roll.tick(0.033, true, now)).toBe(0);
    arranging = false;
    roll.look(now());
    expect(roll.tick(0.033, true, now)).toBe(1);
  });

  it('looks at the shop again every five seconds without an update', () => {
    const roll = new ShutterRoll();
    let now = start;
    const seen = () => facts({ now });
    roll.look(seen());
    now = start + 601_000;
    roll.tick(4.9, true, seen);
    expect(roll.amount).toBe(0);
    roll.tick(0.1, true, seen);
    expect(roll.amount).toBe(1);
  });

  it('dims by the lowest shutter of the frame', () => {
    const level = new QuietLevel();
    level.report(0.2);
    level.report(0.7);
    expect(level.endFrame()).toBe(0.7);
    expect(level.endFrame()).toBe(0);
  });

  it.each([
    [true, null, 'Down, with the lights low: nobody has been in for ten minutes. It rolls up and the lights come back when a shopper comes in.', []],
    [false, { range: '2–3 pm', n: 1234 }, 'It rolls down and the lights go low after ten minutes with nobody in the shop.', [['Busiest hour today', '2–3 pm, 1,234 visits']]],
  ])('its card when down (%s)', (down, busiest, sub, rows) => {
    expect(shutterCard(down, busiest)).toEqual({ title: 'Quiet-hours shutter', sub, rows });
  });
});
