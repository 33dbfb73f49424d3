// The main view's sounds: a shopper's notable step, the door bell and the birds. The context
// is unlocked by the first pointer press, resumed on focus and on every press, and replaced
// after a long hide. Other features play sounds through the `sounds` service.
import type { Feature } from '../../app/page-context';
import { kindOf } from '../../service/activity-kinds';
import { soundNames, type Settings, type SoundName } from '../../settings/settings';
import { Synth, type AudioContextLike } from '../../settings/synth';

export interface SoundService {
  /** The ordinary way: switches, throttle and an unlocked context apply. */
  play(name: SoundName): void;
  /** Unlocks and plays at once, whatever the switches say. */
  preview(name: SoundName): void;
  chirp(): void;
}

declare module '../../app/page-services' {
  interface PageServices {
    sounds: SoundService;
  }
}

type AudioContextClass = new () => AudioContextLike;

function audioContextClass(win: Window): AudioContextClass | null {
  const w = win as unknown as { AudioContext?: AudioContextClass; webkitAudioContext?: AudioContextClass };
  return w.AudioContext ?? w.webkitAudioContext ?? null;
}

export function applySoundSettings(synth: Synth, settings: Settings): void {
  synth.setSoundOn(settings.sound);
  synth.setVolume(settings.volume);
  for (const name of soundNames) synth.setSoundMuted(name, !settings.sounds[name]);
}

export const sounds: Feature = {
  name: 'sounds',
  start(ctx) {
    const { win, doc, settings, services, life } = ctx;
    const synth = new Synth({
      makeContext: () => {
        const Context = audioContextClass(win);
        if (!Context) throw new Error('no audio here');
        return new Context();
      },
      now: () => win.performance.now(),
      random: Math.random,
    });
    life.onStop(() => synth.close());
    applySoundSettings(synth, settings.get());
    ctx.on('settings-changed', ({ settings: now, changed }) => {
      if (changed.has('sound') || changed.has('volume') || changed.has('sounds')) applySoundSettings(synth, now);
    });

    let unlocked = false;
    // Seen before any element handles the press, so a click that plays a sound finds the context running.
    life.listen(win, 'pointerdown', () => {
      if (!unlocked) {
        unlocked = true;
        synth.unlockAudio();
      }
      void synth.resumeAudio();
    }, { capture: true });
    life.listen(win, 'focus', () => void synth.resumeAudio());
    life.listen(doc, 'visibilitychange', () => {
      const now = win.performance.now();
      if (doc.visibilityState === 'hidden') synth.pageHidden(now);
      else synth.pageShown(now);
    });

    ctx.on('activity', ({ event }) => {
      const sound = kindOf(event.activity)?.sound;
      if (sound) synth.playSound(sound);
    });
    ctx.on('delight', (what) => {
      if (what === 'bell') synth.playSound('bell');
      else if (what === 'chirp') synth.playChirp();
    });

    life.onStop(services.provide('sounds', {
      play: (name) => synth.playSound(name),
      preview: (name) => synth.previewSound(name),
      chirp: () => synth.playChirp(),
    }));
  },
};
