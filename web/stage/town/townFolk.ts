// The townspeople as data: who stands or walks where, and where each one is at a moment.
// The backdrop gives each a posed figure; this file decides nothing about drawing.
import type { Visitor } from '../../service/events';
import { streetLevel } from '../layout/outdoor';
import { clearSpots, type TownPlan } from './townPlan';

export interface Folk {
  id: string;
  /** Index into the shopper characters. */
  character: number;
  scale: number;
  from: [number, number];
  /** Where a walker turns back; none for someone standing. */
  to: [number, number] | null;
  /** Tiles a second. */
  speed: number;
  /** 0..2: out along the first half, back along the second. */
  at: number;
  clock: number;
  pose: string;
  y: number;
  yaw: number | null;
}

/** Where and how one townsperson shows now. */
export interface FolkPlace { x: number; y: number; z: number; yaw: number; pose: string }

/** The visitor record a townsperson's figure is drawn from. */
export function townsperson(id: string): Visitor {
  return {
    id, name: null, email: null, returning: false, device: 'desktop', source: 'direct', vip: false, lifetimeSpend: 0, orders: 0,
    look: { skin: '#f0c9a8', hair: '#5a4038', hairStyle: 0, top: '#3f8f8a', bottom: '#4a5a78' },
  };
}

// The four townspeople of a town of model houses (those have no shop fronts to stand at).
const fixed: ReadonlyArray<Pick<Folk, 'from' | 'to' | 'speed' | 'pose'>> = [
  { from: [12.8, -3.3], to: [19.2, -3.3], speed: 0.62, pose: 'walk' },
  { from: [-5.85, 12.4], to: [-5.85, 3], speed: 0.55, pose: 'walk' },
  { from: [24.6, -4.6], to: null, speed: 0, pose: 'look' },
  { from: [-6.9, 9.6], to: null, speed: 0, pose: 'phone' },
];

/** The townspeople of a planned town drawn with `characters` shopper characters (none without any). */
export function planFolk(plan: TownPlan, characters: number): Folk[] {
  if (characters <= 0) return [];
  const modelHouses = plan.houses.some((h) => h.model !== null);
  if (modelHouses) {
    return fixed.map((f, i) => ({
      id: `townsperson-${i}`, character: (3 * i + 1) % characters, scale: 1.05,
      from: f.from, to: f.to, speed: f.speed, at: 0.7 * i, clock: 1.3 * i, pose: f.pose, y: streetLevel, yaw: null,
    }));
  }
  return clearSpots(plan).map((s, e) => ({
    id: `townsperson-${e}`, character: (3 * e + 2) % characters, scale: 1,
    from: [s.x, s.z], to: null, speed: 0, at: 0, clock: 1.3 * e, pose: s.pose, y: s.y, yaw: s.yaw,
  }));
}

/**
 * Moves one townsperson on by `dt` seconds and tells where it shows. A walker goes back and
 * forth between its two points facing the way it goes.
 */
export function stepFolk(folk: Folk, dt: number): FolkPlace {
  folk.clock += dt;
  const y = folk.y + 0.01;
  const [fx, fz] = folk.from;
  if (!folk.to) {
    const yaw = folk.yaw ?? (folk.pose === 'look' ? Math.PI : 0.4);
    return { x: fx, y, z: fz, yaw, pose: folk.pose };
  }
  const [tx, tz] = folk.to;
  const length = Math.hypot(tx - fx, tz - fz);
  if (length > 0) folk.at = (folk.at + (dt * folk.speed) / length) % 2;
  const out = folk.at < 1;
  const t = out ? folk.at : 2 - folk.at;
  const [dx, dz] = out ? [tx - fx, tz - fz] : [fx - tx, fz - tz];
  return { x: fx + (tx - fx) * t, y, z: fz + (tz - fz) * t, yaw: Math.atan2(dx, dz), pose: 'walk' };
}
