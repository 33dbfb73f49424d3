// A piece just got from the Shop drawer flies from its card's picture into the shop: a copy
// of the picture arcs to where the piece lands, and the piece appears when it arrives. With
// no picture to fly, no landing point or under reduced motion the piece appears at once.
import type { ScreenPoint } from '../../app/stage-events';

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export const flight = {
  durationMs: 560,
  easing: 'cubic-bezier(0.3, 0.6, 0.3, 1)',
  /** The page stops waiting for the flight after this long. */
  waitAtMostMs: 900,
  /** How much higher than the straight line the piece passes halfway. */
  arcPx: 70,
};

/** From the picture's place at full size, over an arc at 108 % at 45 % of the time, to the point at half size. */
export function flightKeyframes(box: Box, point: ScreenPoint): Keyframe[] {
  const dx = point.x - (box.left + box.width / 2);
  const dy = point.y - (box.top + box.height / 2);
  return [
    { offset: 0, transform: 'translate(0px, 0px) scale(1)', opacity: 1 },
    { offset: 0.45, transform: `translate(${dx / 2}px, ${dy / 2 - flight.arcPx}px) scale(1.08)`, opacity: 1 },
    { offset: 1, transform: `translate(${dx}px, ${dy}px) scale(0.5)`, opacity: 0.85 },
  ];
}

export interface FlyDeps {
  /** The box of the card's picture when it shows; null when there is none to fly. */
  pictureBox(): Box | null;
  reducedMotion(): boolean;
  /** Places the piece, held back from view while it flies; answers where it lands on screen. */
  addAccessory(id: string, hidden: boolean): Promise<ScreenPoint | null> | ScreenPoint | null;
  /** Flies a copy of the picture from the box to the point; settles when it arrived or gave up. */
  flyCopy(box: Box, point: ScreenPoint): Promise<void>;
  land(): void;
}

export type FlyOutcome = 'landed' | 'flew';

export async function fly(id: string, deps: FlyDeps): Promise<FlyOutcome> {
  const box = deps.pictureBox();
  const flying = box !== null && !deps.reducedMotion();
  const point = await deps.addAccessory(id, flying);
  if (!point || !box || !flying) {
    deps.land();
    return 'landed';
  }
  try {
    await deps.flyCopy(box, point);
  } finally {
    deps.land();
  }
  return 'flew';
}
