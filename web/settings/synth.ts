// The page's sounds, made on the spot from oscillators and filtered noise. One per window.
// The audio context comes from the first pointer press (browsers refuse sound before one),
// is resumed on demand and rebuilt when it will not run again after the page was hidden.
import type { SoundName } from './settings';
import { chirpRecipe, soundRecipes, type Note } from './sound-recipes';

// The slice of Web Audio the synthesiser uses, so tests can hand it a fake.
export interface ParamLike {
  value: number;
  setValueAtTime(value: number, time: number): unknown;
  exponentialRampToValueAtTime(value: number, time: number): unknown;
  setTargetAtTime(target: number, time: number, constant: number): unknown;
}
export interface NodeLike {
  connect(destination: NodeLike): unknown;
}
export interface GainLike extends NodeLike {
  gain: ParamLike;
}
export interface OscillatorLike extends NodeLike {
  type: string;
  frequency: ParamLike;
  start(when: number): void;
  stop(when: number): void;
}
export interface FilterLike extends NodeLike {
  type: string;
  frequency: ParamLike;
  Q: ParamLike;
}
export interface BufferLike {
  getChannelData(channel: number): Float32Array;
}
export interface BufferSourceLike extends NodeLike {
  buffer: BufferLike | null;
  start(when: number): void;
  stop(when: number): void;
}
export interface AudioContextLike {
  readonly state: string;
  readonly currentTime: number;
  readonly sampleRate: number;
  readonly destination: NodeLike;
  createGain(): GainLike;
  createOscillator(): OscillatorLike;
  createBiquadFilter(): FilterLike;
  createBuffer(channels: number, length: number, sampleRate: number): BufferLike;
  createBufferSource(): BufferSourceLike;
  resume(): Promise<void>;
  close(): Promise<void>;
}

export interface SynthDeps {
  /** A new audio context; throws where the page has no audio. */
  makeContext(): AudioContextLike;
  /** The page's monotonic clock in ms. */
  now(): number;
  random(): number;
}

/** Each sound plays at most once in this many ms; a replayed backlog would stack copies. */
export const soundGapMs = 350;
export const chirpGapMs = 300;
/** A sound asked for while the context resumes plays only if it runs within this; also the hide that earns a new context. */
export const resumeWindowMs = 1500;

const silent = 0.0001;

export class Synth {
  private ctx: AudioContextLike | null = null;
  private master: GainLike | null = null;
  private on = true;
  private volume = 0.7;
  private readonly muted = new Set<SoundName>();
  private readonly lastPlayed = new Map<SoundName, number>();
  private lastChirp = -Infinity;
  private hiddenAt = 0;

  constructor(private readonly deps: SynthDeps) {}

  get context(): AudioContextLike | null {
    return this.ctx;
  }

  setSoundOn(on: boolean): void {
    this.on = on;
  }

  setVolume(value: number): void {
    this.volume = Number.isFinite(value) ? Math.min(1, Math.max(0, value)) : this.volume;
    // A short glide rather than a jump, so a moving slider does not click.
    if (this.master && this.ctx) this.master.gain.setTargetAtTime(this.volume, this.ctx.currentTime, 0.02);
  }

  setSoundMuted(name: SoundName, muted: boolean): void {
    if (muted) this.muted.add(name);
    else this.muted.delete(name);
  }

  tone(freq: number, delay: number, length: number, wave: 'sine' | 'triangle' = 'sine', peak = 0.12, glide?: number): void {
    const ctx = this.ctx;
    if (!ctx) return;
    const start = ctx.currentTime + delay;
    const osc = ctx.createOscillator();
    osc.type = wave;
    osc.frequency.setValueAtTime(freq, start);
    if (glide !== undefined) osc.frequency.exponentialRampToValueAtTime(glide, start + length);
    const gain = ctx.createGain();
    gain.gain.setValueAtTime(silent, start);
    gain.gain.exponentialRampToValueAtTime(peak, start + 0.012);
    gain.gain.exponentialRampToValueAtTime(silent, start + length);
    osc.connect(gain);
    gain.connect(this.master ?? ctx.destination);
    osc.start(start);
    osc.stop(start + length + 0.05);
  }

  noiseBurst(delay: number, length: number, gain: number, band: number, q = 1): void {
    const ctx = this.ctx;
    if (!ctx) return;
    const n = Math.max(1, Math.ceil(ctx.sampleRate * length));
    const buffer = ctx.createBuffer(1, n, ctx.sampleRate);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < n; i++) data[i] = (this.deps.random() * 2 - 1) * (1 - i / n) ** 2;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    const filter = ctx.createBiquadFilter();
    filter.type = 'bandpass';
    filter.frequency.value = band;
    filter.Q.value = q;
    const level = ctx.createGain();
    const start = ctx.currentTime + delay;
    level.gain.setValueAtTime(gain, start);
    source.connect(filter);
    filter.connect(level);
    level.connect(this.master ?? ctx.destination);
    source.start(start);
    source.stop(start + length + 0.02);
  }

  synthSound(name: SoundName): void {
    this.playNotes(soundRecipes[name] ?? []);
  }

  playSound(name: SoundName): void {
    const ctx = this.ctx;
    if (!this.on || this.muted.has(name) || !ctx) return;
    if (ctx.state !== 'running') {
      const asked = this.deps.now();
      void this.resumeAudio()?.then(() => {
        if (this.ctx?.state === 'running' && this.deps.now() - asked < resumeWindowMs) this.playSound(name);
      });
      return;
    }
    const now = this.deps.now();
    const last = this.lastPlayed.get(name);
    if (last !== undefined && now - last < soundGapMs) return;
    this.lastPlayed.set(name, now);
    this.synthSound(name);
  }

  /** The settings' preview: plays at once, whatever the switches and throttle say. */
  previewSound(name: SoundName): void {
    this.unlockAudio();
    this.synthSound(name);
  }

  playChirp(): void {
    if (!this.on || !this.ctx || this.ctx.state !== 'running') return;
    const now = this.deps.now();
    if (now - this.lastChirp < chirpGapMs) return;
    this.lastChirp = now;
    this.playNotes(chirpRecipe);
  }

  unlockAudio(): void {
    if (!this.ctx) {
      try {
        this.adopt(this.deps.makeContext());
      } catch {
        return;
      }
    }
    if (this.ctx?.state === 'suspended') this.askResume(this.ctx);
  }

  /** Answers the pending attempt, or null when there is nothing to resume. */
  resumeAudio(): Promise<void> | null {
    const ctx = this.ctx;
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed') return null;
    return this.askResume(ctx).then(() => {
      if (this.ctx === ctx && ctx.state !== 'running') this.rebuildAudio();
    });
  }

  rebuildAudio(): void {
    const old = this.ctx;
    if (!old) return;
    try {
      this.adopt(this.deps.makeContext());
    } catch {
      return;
    }
    this.lastPlayed.clear();
    try {
      void old.close().catch(() => {});
    } catch {
      // an old context that will not close is dropped all the same
    }
    if (this.ctx && this.ctx.state !== 'running') this.askResume(this.ctx);
  }

  pageHidden(now: number): void {
    this.hiddenAt = now;
  }

  /** A long hide often leaves a context that claims to run but stays silent: it is replaced. */
  pageShown(now: number): void {
    const hiddenFor = this.hiddenAt > 0 ? now - this.hiddenAt : 0;
    this.hiddenAt = 0;
    if (this.ctx && hiddenFor > resumeWindowMs) this.rebuildAudio();
    else void this.resumeAudio();
  }

  /** Lets the context go for good; the page is stopping. */
  close(): void {
    const ctx = this.ctx;
    this.ctx = null;
    this.master = null;
    try {
      void ctx?.close().catch(() => {});
    } catch {
      // nothing more to do
    }
  }

  private adopt(ctx: AudioContextLike): void {
    const master = ctx.createGain();
    master.gain.value = this.volume;
    master.connect(ctx.destination);
    this.ctx = ctx;
    this.master = master;
  }

  private askResume(ctx: AudioContextLike): Promise<void> {
    try {
      return ctx.resume().catch(() => {});
    } catch {
      return Promise.resolve();
    }
  }

  private playNotes(notes: readonly Note[]): void {
    for (const note of notes) {
      if (note.kind === 'tone') this.tone(note.freq, note.delay, note.length, note.wave, note.peak, note.glide);
      else this.noiseBurst(note.delay, note.length, note.gain, note.band, note.q);
    }
  }
}
