import { describe, expect, it } from 'vitest';
import { calmTripSeconds, tripPose, tripSeconds, VanTrips } from '../../../../web/stage/outside/vanTrips';

function run(van: VanTrips, seconds: number, dt = 0.1): number {
  // Counts the trips that start during the run.
  let starts = 0;
  let was = van.trip;
  for (let t = 0; t < seconds; t += dt) {
    van.step(dt);
    if (van.trip !== null && (was === null || van.trip < was)) starts++;
    was = van.trip;
  }
  return starts;
}

describe('the delivery van', () => {
  it.each([
    // t, x, visible
    [0, 0, true],
    [1.5, -26 * 0.25, true],
    [2.999, -26 * (2.999 / 3) ** 2, true],
    [3, 0, false],
    [9.99, 0, false],
    [10.2, 22 * 1 * 1, true],
    [12, 22 * 0.25 * 1.3, true],
    [13.49, 22 * (0.01 / 3) ** 2 * (1 + 0.6 * (1 - 0.01 / 3)), true],
    [13.5, 0, true],
  ])('at %s s of a trip it stands %s along the kerb (shown: %s)', (t, x, visible) => {
    const pose = tripPose(t, false);
    expect(pose.x).toBeCloseTo(x, 6);
    expect(pose.visible).toBe(visible);
  });

  it('rolls only in the first 0.4 s when setting off', () => {
    expect(tripPose(0.2, false).roll).not.toBe(0);
    expect(tripPose(0.5, false).roll).toBe(0);
  });

  it.each([
    [0, false],
    [4.9, false],
    [5, true],
  ])('a calm trip at %s s shows the van: %s, never moving it', (t, visible) => {
    const pose = tripPose(t, true);
    expect(pose.visible).toBe(visible);
    expect(pose.x).toBe(0);
  });

  it.each([
    // orders during the first trip, trips in all
    [0, 1],
    [1, 2],
    [3, 2],
  ])('%s more orders during a trip give %s trips', (more, trips) => {
    const van = new VanTrips();
    van.call(false);
    let starts = 1;
    for (let k = 0; k < more; k++) {
      starts += run(van, 2);
      van.call(false);
    }
    starts += run(van, 3 * tripSeconds);
    expect(starts).toBe(trips);
    expect(van.busy).toBe(false);
  });

  it('a queued trip starts at once when the trip ends, with the latest calm flag', () => {
    const van = new VanTrips();
    van.call(false);
    van.call(false);
    van.call(true);
    van.step(tripSeconds);
    expect(van.trip).toBe(0);
    expect(van.calm).toBe(true);
    van.step(calmTripSeconds);
    expect(van.busy).toBe(false);
  });

  it('parked, it ends its trip, forgets the queue and takes no calls', () => {
    const van = new VanTrips();
    van.call(false);
    van.call(false);
    van.park(true);
    expect(van.busy).toBe(false);
    expect(van.pose()).toEqual({ x: 0, roll: 0, visible: true });
    van.call(false);
    expect(van.busy).toBe(false);
    van.park(false);
    van.call(false);
    expect(van.busy).toBe(true);
  });
});
