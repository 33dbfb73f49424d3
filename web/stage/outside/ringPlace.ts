// Where the selection ring lies: under the selected shopper's feet while that shopper is shown
// on the floor shown, a little higher on the pavement outside than on the shop's floor, and
// breathing gently in size.

export interface RingSubject {
  x: number;
  /** Height of the feet. */
  y: number;
  z: number;
  /** Shown now (solo view and floors allowing). */
  shown: boolean;
  floor: number;
  onStairs: boolean;
}

export interface RingPlace {
  visible: boolean;
  x: number;
  y: number;
  z: number;
  scale: number;
}

export function ringPlace(subject: RingSubject | null, level: number, now: number): RingPlace {
  if (!subject || !subject.shown || !(subject.onStairs || subject.floor === level)) return { visible: false, x: 0, y: 0, z: 0, scale: 1 };
  return {
    visible: true, x: subject.x, y: subject.y + (subject.x < 0 ? 0.05 : 0.03), z: subject.z,
    scale: 1 + 0.035 * Math.sin(3.2 * now),
  };
}
