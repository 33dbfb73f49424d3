// The delivery van's trips: one per order, with at most one more waiting while a trip runs.
// A trip drives off to the left, stays away, and comes back from the right; a calm trip (the
// system asks for reduced motion) only hides the van for a while.

export const tripSeconds = 13.5;
export const calmTripSeconds = 5;
const leaveSeconds = 3;
const returnSeconds = 3;

export interface VanPose {
  /** Offset along the kerb from the van's place. */
  x: number;
  /** Roll about the van's length. */
  roll: number;
  visible: boolean;
}

const home: VanPose = { x: 0, roll: 0, visible: true };

/** Where the van is `t` seconds into a trip. */
export function tripPose(t: number, calm: boolean): VanPose {
  if (calm) return t < calmTripSeconds ? { x: 0, roll: 0, visible: false } : home;
  if (t < 0 || t >= tripSeconds) return home;
  if (t < leaveSeconds) {
    const u = t / leaveSeconds;
    const roll = t < 0.4 ? 0.045 * Math.sin((Math.PI * t) / 0.4) : 0;
    return { x: -26 * u * u, roll, visible: true };
  }
  const back = tripSeconds - returnSeconds;
  if (t < 10) return { x: 0, roll: 0, visible: false };
  // i falls from 1 to 0 over the last three seconds; before that it waits at the right.
  const i = Math.min(1, (tripSeconds - t) / returnSeconds);
  const settle = t > back ? -0.035 * Math.sin(Math.PI * (1 - i)) * (1 - i) : 0;
  return { x: 22 * i * i * (1 + 0.6 * (1 - i)), roll: settle, visible: true };
}

export class VanTrips {
  /** Seconds into the trip under way, or null. */
  trip: number | null = null;
  calm = false;
  /** A trip waiting to start when this one ends, with its calm flag. */
  queued: { calm: boolean } | null = null;
  parked = false;

  get busy(): boolean {
    return this.trip !== null;
  }

  /** An order: a trip starts at once, or one more waits (the latest calm flag wins). */
  call(calm: boolean): void {
    if (this.parked) return;
    if (this.trip === null) this.start(calm);
    else this.queued = { calm };
  }

  /** Parked, the van stands at its place and makes no trips; a trip under way ends. */
  park(parked: boolean): void {
    this.parked = parked;
    if (parked) {
      this.trip = null;
      this.queued = null;
    }
  }

  step(seconds: number): void {
    if (this.trip === null || this.parked) return;
    this.trip += Math.max(0, seconds);
    if (this.trip < (this.calm ? calmTripSeconds : tripSeconds)) return;
    this.trip = null;
    const next = this.queued;
    this.queued = null;
    if (next) this.start(next.calm);
  }

  pose(): VanPose {
    return this.trip === null ? home : tripPose(this.trip, this.calm);
  }

  private start(calm: boolean): void {
    this.trip = 0;
    this.calm = calm;
  }
}
