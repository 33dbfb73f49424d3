// The clay figures that stroll along the street when it has no shopper models: their
// colours, and how legs, arms and body move with the distance walked.

export const walkerTops = ['#d9685c', '#f2e2c4', '#3f8f8a', '#e7a9b8', '#6d7fa6', '#e8b93a'] as const;
export const walkerLegs = ['#4a5a78', '#5a4640', '#3a4a4a', '#7a6a8a', '#4f4441', '#6a5a4a'] as const;
export const walkerSkins = ['#f0c9a8', '#d9a57e', '#b9805c', '#f3d3b8', '#c98f63', '#e6b894'] as const;
export const walkerHair = ['#5a4038', '#a5583a', '#2f2a30', '#c9a26a', '#6b4a3a', '#3a3338'] as const;

/** The figure's scale on the street. */
export const walkerScale = 1.3;

/** Where the parts hang, in the figure's own units: hips and shoulders are the swing points. */
export const walkerBody = { y: 0.56 } as const;
export const walkerHead = { y: 0.93, radius: 0.15 } as const;
export const walkerHips = { x: 0.066, y: 0.34 } as const;
export const walkerShoulders = { x: 0.19, y: 0.74 } as const;

export interface WalkerColours { top: string; legs: string; skin: string; hair: string }

export function walkerColours(e: number): WalkerColours {
  const i = ((e % 6) + 6) % 6;
  return { top: walkerTops[i]!, legs: walkerLegs[i]!, skin: walkerSkins[i]!, hair: walkerHair[i]! };
}

export interface WalkerStride {
  /** Lift of the whole figure. */
  bob: number;
  /** Swing of the left and right leg about the hips (radians, forward positive). */
  legs: [number, number];
  /** Swing of the left and right arm about the shoulders, against the legs. */
  arms: [number, number];
}

/** The stride after d tiles walked. */
export function walkerStride(d: number): WalkerStride {
  const phase = 7.4 * d;
  const leg = 0.55 * Math.sin(phase);
  const arm = 0.42 * Math.sin(phase);
  return { bob: 0.03 * Math.abs(Math.cos(phase)), legs: [leg, -leg], arms: [-arm, arm] };
}

/**
 * Which way a walker faces, from the arc's yaw at its place: along the street in its direction
 * of travel, turning with the half turns at the ends.
 */
export function walkerFacing(arcYaw: number, dir: number, turn: number): number {
  return arcYaw + (dir > 0 ? -Math.PI / 2 : Math.PI / 2) + turn;
}
