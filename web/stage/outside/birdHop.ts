// A street bird's hop when poked: a crouch, a jump with a turn and fluttering wings, a landing
// squash and a few tail flicks while it turns back. A calm hop is only a short bob.

export const hopSeconds = 1.7;
export const calmHopSeconds = 0.3;
const pokeGap = 0.9;

export interface BirdPose {
  /** Height above its perch. */
  y: number;
  /** Turn away from its resting heading. */
  turn: number;
  /** Vertical squash (1 at rest). */
  squashY: number;
  /** Wing flutter angle. */
  wing: number;
  /** Tail flick angle. */
  tail: number;
}

export const restingBird: BirdPose = { y: 0, turn: 0, squashY: 1, wing: 0, tail: 0 };

export function hopPose(t: number, calm: boolean): BirdPose {
  if (calm) {
    if (t < 0 || t >= calmHopSeconds) return restingBird;
    return { ...restingBird, y: 0.04 * Math.sin((Math.PI * t) / calmHopSeconds) };
  }
  if (t < 0 || t >= hopSeconds) return restingBird;
  if (t < 0.12) return { ...restingBird, squashY: 1 - 0.25 * (t / 0.12) };
  if (t < 0.78) {
    const u = (t - 0.12) / 0.66;
    return { y: 0.42 * Math.sin(Math.PI * u), turn: 1.1 * u, squashY: 1.05, wing: 0.9 * Math.abs(Math.sin(t * 40)), tail: 0 };
  }
  if (t < 0.95) {
    const u = (t - 0.78) / 0.17;
    return { y: 0, turn: 1.1, squashY: 1 - 0.22 * Math.sin(Math.PI * u), wing: 0, tail: 0 };
  }
  const u = (t - 0.95) / (hopSeconds - 0.95);
  return { y: 0, turn: 1.1 * (1 - u * u * (3 - 2 * u)), squashY: 1, wing: 0, tail: 0.35 * Math.sin(u * Math.PI * 6) * (1 - u) };
}

export class BirdHop {
  /** Seconds since the last hop began, or null before the first. */
  since: number | null = null;
  calm = false;

  get busy(): boolean {
    return this.since !== null && this.since < (this.calm ? calmHopSeconds : hopSeconds);
  }

  /** Starts a hop unless one began less than 0.9 s ago; answers whether it did. */
  poke(calm: boolean): boolean {
    if (this.since !== null && this.since < pokeGap) return false;
    this.since = 0;
    this.calm = calm;
    return true;
  }

  step(seconds: number): void {
    if (this.since !== null) this.since += Math.max(0, seconds);
  }

  pose(): BirdPose {
    return this.since === null ? restingBird : hopPose(this.since, this.calm);
  }
}
