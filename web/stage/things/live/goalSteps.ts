// The monthly order goal of the thermometer: its sizes, the next one after a second click, and
// the level the orders reach.
export const goalSizes = [25, 50, 100, 250, 500, 1000] as const;
export const defaultGoal = 50;

/** A stored goal that is not one of the sizes reads as the default. */
export function goalOf(stored: unknown): number {
  return (goalSizes as readonly unknown[]).includes(stored) ? (stored as number) : defaultGoal;
}

/** The size after the stored one (nothing stored reads as the default); after the largest, or after a size not in the list, 25. */
export function nextGoal(stored: unknown): number {
  const i = (goalSizes as readonly unknown[]).indexOf(stored === undefined ? defaultGoal : stored);
  return i >= 0 && i < goalSizes.length - 1 ? goalSizes[i + 1]! : goalSizes[0];
}

export function goalLevel(orders: number, goal: number): number {
  if (!(goal > 0) || !(orders > 0)) return 0;
  return Math.min(1, orders / goal);
}

/** The scale marks: 0, a quarter, a half, three quarters and all of the goal. */
export function goalMarks(goal: number): string[] {
  return [0, 0.25, 0.5, 0.75, 1].map((f) => Math.round(goal * f).toLocaleString('en-US'));
}

/** One frame of the level easing toward where it should be: 8 % of the way, or at once when calm. */
export function easeLevel(shown: number, target: number, calm: boolean): number {
  if (calm) return target;
  const next = shown + (target - shown) * 0.08;
  return Math.abs(target - next) < 0.0005 ? target : next;
}
