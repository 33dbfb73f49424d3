// The armchairs' seats: two per chair the merchant placed on the ground floor, each with the
// point the body sits on and the point the shopper stands on before sitting down.
import { doorZ, type Point } from '../layout/layoutTables';
import type { LayoutState } from '../layout/layoutState';
import { freeFloorPoint, queueSpots } from '../paths/spots';
import { stairLanding } from '../paths/stairs';
import type { Seat } from './claims';

/** A placed armchair: its thing id, middle, facing and floor. */
export interface Chair {
  id: string;
  x: number;
  z: number;
  yaw: number;
  floor: number;
}

const seatOffsets = {
  village: { across: 0.34, back: 0.08, front: 0.66, height: 0.42 },
  other: { across: 0.32, back: 0.08, front: 0.66, height: 0.38 },
};

function inChairFrame(chair: Chair, x: number, z: number): Point {
  const c = Math.cos(chair.yaw);
  const s = Math.sin(chair.yaw);
  // A yaw of 0 faces +z: local x stays x, local z is forward.
  return [chair.x + x * c + z * s, chair.z - x * s + z * c];
}

/** Whether (x, z) lies on a tile the chair covers by at least 0.2 each way. */
function onChairTile(chair: Chair, x: number, z: number): boolean {
  const tx = Math.floor(x);
  const tz = Math.floor(z);
  const half = 0.45;
  const coverX = Math.min(tx + 1, chair.x + half) - Math.max(tx, chair.x - half);
  const coverZ = Math.min(tz + 1, chair.z + half) - Math.max(tz, chair.z - half);
  return coverX >= 0.2 && coverZ >= 0.2;
}

export function seatsOf(layout: LayoutState, chairs: readonly Chair[], look: string): Seat[] {
  const o = look === 'village' ? seatOffsets.village : seatOffsets.other;
  const w = layout.shopWidth;
  const d = layout.shopDepth;
  const queue = queueSpots(layout);
  const seats: Seat[] = [];
  for (const chair of chairs) {
    if (chair.floor !== 0) continue;
    [-1, 1].forEach((s, index) => {
      const at = inChairFrame(chair, s * o.across, o.back);
      const front = inChairFrame(chair, 0.8 * s * o.across, o.front);
      const [fx, fz] = front;
      const inside = fx >= 0.55 && fx <= w - 0.35 && fz >= 0.55 && fz <= d - 0.35;
      const byDoor = fx < 1.4 && Math.abs(fz - doorZ) <= 1;
      const [lx, lz] = stairLanding(layout, 0);
      const byStairs = layout.upstairs && Math.hypot(fx - lx, fz - lz) < 1.8;
      const standable = freeFloorPoint(layout, fx, fz, 0) || (inside && !byDoor && !byStairs && onChairTile(chair, fx, fz));
      if (!standable) return;
      if (queue.some(([qx, qz]) => Math.hypot(qx - fx, qz - fz) < 0.7)) return;
      seats.push({ key: `${chair.id}:${index}`, at, front, yaw: chair.yaw, y: o.height });
    });
  }
  return seats;
}

/** The nearest seat nobody holds whose front point lies within 8 of the person. */
export function nearestFreeSeat(seats: readonly Seat[], taken: ReadonlySet<string>, from: Point): Seat | null {
  let best: Seat | null = null;
  let bestDistance = 8;
  for (const seat of seats) {
    if (taken.has(seat.key)) continue;
    const distance = Math.hypot(seat.front[0] - from[0], seat.front[1] - from[1]);
    if (distance <= bestDistance) {
      best = seat;
      bestDistance = distance;
    }
  }
  return best;
}
