// The stage's render quality, 0 (fullest) to 4 (cheapest): it steps to a cheaper level when
// frames come too slowly for long and back after a minute of good frames, and a cheaper level
// is remembered for a week so a slow machine does not start at full quality every time.
import { parseJson, readStored, writeStored, type KeyValueStorage } from '../../settings/storage';

export const qualityKey = 'vantor.quality.v2';
export const lowestQuality = 4;
const weekMs = 604_800_000;
const slowLimitMs = 6_000;
const steadyLimitMs = 60_000;
const settleMs = 8_000;
export const rebuildSettleMs = 15_000;

export const clampQuality = (level: number): number =>
  Number.isFinite(level) ? Math.max(0, Math.min(lowestQuality, Math.round(level))) : 0;

/** What a level draws with. */
export function qualityLook(level: number, devicePixelRatio: number): { figureShadows: boolean; shadowMaps: boolean; pixelRatio: number } {
  const cap = level >= 4 ? 1.25 : level >= 3 ? 1.5 : 2;
  return {
    figureShadows: level < 1,
    shadowMaps: level < 2,
    pixelRatio: Math.min(devicePixelRatio > 0 && Number.isFinite(devicePixelRatio) ? devicePixelRatio : 1, cap),
  };
}

export interface FrameScene {
  hidden: boolean;
  street: boolean;
  focused: boolean;
}

export class QualityGovernor {
  quality = 0;
  slow = 0;
  steady = 0;
  settled = 0;
  hold = false;

  /**
   * One drawn frame, its gap and the work it took itself (ms); answers the new level when it
   * changes. A long gap alone is a stall or a return from elsewhere; a long gap whose frame
   * itself took 45 ms or more is a machine too slow for the level, and counts whole as slow.
   */
  frame(gap: number, scene: FrameScene, work = 0): number | null {
    if (this.hold || scene.hidden || scene.street || !scene.focused || !Number.isFinite(gap) || gap < 0) return null;
    if (this.settled > 0) {
      this.settled = Math.max(0, this.settled - gap);
      return null;
    }
    if ((gap >= 45 && gap <= 250) || (gap > 250 && work >= 45)) {
      this.slow += gap;
      this.steady = 0;
    } else {
      this.slow = Math.max(0, this.slow - gap / 2);
      this.steady += gap;
    }
    if (this.slow > slowLimitMs && this.quality < lowestQuality) {
      this.quality += 1;
      this.slow = 0;
      this.settled = settleMs;
      return this.quality;
    }
    if (this.steady > steadyLimitMs && this.quality > 0) {
      this.quality -= 1;
      this.steady = 0;
      this.settled = settleMs;
      return this.quality;
    }
    return null;
  }

  /** After a rebuild nothing changes for a while. */
  rebuilt(): void {
    this.settled = Math.max(this.settled, rebuildSettleMs);
  }
}

/** The level saved by an earlier run: a whole level 1 to 4 saved less than a week ago. */
export function savedQuality(storage: KeyValueStorage | null, now: number): number | null {
  const record = parseJson(readStored(storage, qualityKey));
  if (!record || typeof record !== 'object') return null;
  const { q, at } = record as { q?: unknown; at?: unknown };
  if (typeof q !== 'number' || !Number.isInteger(q) || q < 1 || q > lowestQuality) return null;
  if (typeof at !== 'number' || !Number.isFinite(at) || at > now || now - at >= weekMs) return null;
  return q;
}

export function saveQuality(storage: KeyValueStorage | null, level: number, now: number): void {
  writeStored(storage, qualityKey, JSON.stringify({ q: level, at: now }));
}
