// The notes of every sound as data: tones and filtered noise bursts, times in seconds from
// the moment the sound plays. The synthesiser plays them; nothing here touches audio.
import type { SoundName } from './settings';

export interface ToneNote {
  kind: 'tone';
  freq: number;
  delay: number;
  length: number;
  wave: 'sine' | 'triangle';
  peak: number;
  /** The frequency it glides to by its end, exponentially. */
  glide?: number;
}

export interface NoiseNote {
  kind: 'noise';
  delay: number;
  length: number;
  gain: number;
  band: number;
  q: number;
}

export type Note = ToneNote | NoiseNote;

const tone = (freq: number, delay: number, length: number, wave: ToneNote['wave'], peak: number, glide?: number): ToneNote =>
  glide === undefined ? { kind: 'tone', freq, delay, length, wave, peak } : { kind: 'tone', freq, delay, length, wave, peak, glide };

const noise = (delay: number, length: number, gain: number, band: number, q: number): NoiseNote =>
  ({ kind: 'noise', delay, length, gain, band, q });

/** A bell-like strike: four partials (ratio, amplitude), the higher ones dying sooner. */
const partials = [[1, 1], [2.76, 0.5], [5.4, 0.28], [8.93, 0.14]] as const;

export function struckChord(delay: number, base: number, peak: number, length: number): ToneNote[] {
  return partials.map(([ratio, amp]) => tone(base * ratio, delay, length * (1.2 - ratio * 0.06), 'sine', peak * amp));
}

/** A muffled clink and thump, then two bright strikes: a coin landing in the till. */
export const coinSound: readonly Note[] = [
  noise(0, 0.07, 0.35, 900, 0.8),
  tone(150, 0, 0.09, 'sine', 0.16, 80),
  noise(0.05, 0.03, 0.25, 3200, 2),
  ...struckChord(0.11, 1760, 0.12, 1.1),
  ...struckChord(0.2, 2093, 0.07, 0.9),
];

export const soundRecipes: Readonly<Record<SoundName, readonly Note[]>> = {
  bell: [tone(1568, 0, 0.5, 'sine', 0.1), tone(2093, 0.09, 0.6, 'sine', 0.08)],
  coin: coinSound,
  pop: [tone(520, 0, 0.12, 'sine', 0.1, 900)],
  tick: [tone(880, 0, 0.06, 'triangle', 0.07)],
  oops: [tone(330, 0, 0.22, 'triangle', 0.09, 220), tone(247, 0.2, 0.3, 'triangle', 0.09, 180)],
  empty: [tone(440, 0, 0.3, 'sine', 0.08, 300)],
  bye: [tone(660, 0, 0.18, 'sine', 0.05, 440)],
};

/** Not one of the seven: a bird's two quick notes, played when the merchant clicks a bird. */
export const chirpRecipe: readonly Note[] = [
  tone(3400, 0, 0.07, 'sine', 0.035, 4600),
  tone(4200, 0.09, 0.09, 'sine', 0.03, 3300),
];
