import { describe, expect, it } from 'vitest';
import type { SoundName } from '../../../web/settings/settings';
import { Synth } from '../../../web/settings/synth';
import { FakeAudioContext, FakeGain, type ResumeAnswer } from './fake-audio';

/** A synthesiser on fake contexts (each new one in `made`) and a clock the test moves. */
function rig(opts: { state?: string; nextState?: string; resume?: ResumeAnswer } = {}) {
  const made: FakeAudioContext[] = [];
  let failMaking = false;
  const clock = { now: 1000 };
  const synth = new Synth({
    makeContext: () => {
      if (failMaking) throw new Error('no audio');
      const ctx = new FakeAudioContext(made.length === 0 ? (opts.state ?? 'running') : (opts.nextState ?? 'running'));
      if (opts.resume) ctx.resumeAnswer = opts.resume;
      made.push(ctx);
      return ctx;
    },
    now: () => clock.now,
    random: () => 0.999,
  });
  return {
    synth,
    made,
    clock,
    failNext: () => void (failMaking = true),
    /** Oscillators started in the current context. */
    played: () => synth.context ? (synth.context as FakeAudioContext).oscillators().length : 0,
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('before the first press', () => {
  it('plays nothing and queues nothing', () => {
    const r = rig();
    r.synth.playSound('pop');
    r.synth.playChirp();
    r.synth.tone(440, 0, 0.1);
    r.synth.noiseBurst(0, 0.05, 0.3, 900);
    expect(r.made).toEqual([]);
    r.synth.unlockAudio();
    expect(r.played()).toBe(0);
  });

  it('a page without audio stays silent', () => {
    const r = rig();
    r.failNext();
    r.synth.unlockAudio();
    r.synth.previewSound('bell');
    expect(r.synth.context).toBeNull();
  });
});

describe('each sound at most once per 350 ms', () => {
  it.each<[string, Array<[number, SoundName]>, number]>([
    ['five add-to-cart within 300 ms', [[0, 'pop'], [60, 'pop'], [120, 'pop'], [200, 'pop'], [300, 'pop']], 1],
    ['an add-to-cart and a checkout at once', [[0, 'pop'], [0, 'tick']], 2],
    ['the same sound 349 ms later', [[0, 'pop'], [349, 'pop']], 1],
    ['the same sound 350 ms later', [[0, 'pop'], [350, 'pop']], 2],
    ['a held-back play does not restart the wait', [[0, 'pop'], [300, 'pop'], [360, 'pop']], 2],
  ])('%s', (_name, plays, times) => {
    const r = rig();
    r.synth.unlockAudio();
    for (const [at, name] of plays) {
      r.clock.now = 1000 + at;
      r.synth.playSound(name);
    }
    // pop and tick are one oscillator each
    expect(r.played()).toBe(times);
  });

  it('the chirp waits 300 ms between plays and ignores the per-sound switches', () => {
    const r = rig();
    r.synth.unlockAudio();
    for (const name of ['bell', 'coin', 'pop', 'tick', 'oops', 'empty', 'bye'] as const) r.synth.setSoundMuted(name, true);
    r.synth.playChirp();
    r.clock.now += 299;
    r.synth.playChirp();
    r.clock.now += 1;
    r.synth.playChirp();
    expect(r.played()).toBe(4);
  });
});

describe('switches and volume', () => {
  it.each<[string, (s: Synth) => void, 'bell' | 'chirp', number]>([
    ['sound off silences a sound', (s) => s.setSoundOn(false), 'bell', 0],
    ['sound off silences the chirp', (s) => s.setSoundOn(false), 'chirp', 0],
    ['a switched-off bell keeps the door silent', (s) => s.setSoundMuted('bell', true), 'bell', 0],
    ['switched back on it rings', (s) => { s.setSoundMuted('bell', true); s.setSoundMuted('bell', false); }, 'bell', 2],
  ])('%s', (_name, setup, what, oscillators) => {
    const r = rig();
    r.synth.unlockAudio();
    setup(r.synth);
    if (what === 'chirp') r.synth.playChirp();
    else r.synth.playSound('bell');
    expect(r.played()).toBe(oscillators);
  });

  it('with the bell switched off a bird still chirps', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.setSoundMuted('bell', true);
    r.synth.playSound('bell');
    r.synth.playChirp();
    const freqs = (r.synth.context as FakeAudioContext).oscillators().map((o) => o.frequency.calls[0]?.value);
    expect(freqs).toEqual([3400, 4200]);
  });

  it('the preview plays with its switch and sound off, unlocking first, and is not throttled', () => {
    const r = rig();
    r.synth.setSoundOn(false);
    r.synth.setSoundMuted('tick', true);
    r.synth.previewSound('tick');
    r.synth.previewSound('tick');
    expect(r.made).toHaveLength(1);
    expect(r.played()).toBe(2);
  });

  it.each([
    [0.3, 0.3],
    [0, 0],
    [1.5, 1],
    [-2, 0],
    [Number.NaN, 0.7],
  ])('volume %s becomes %s on the master gain, gliding', (asked, kept) => {
    const r = rig();
    r.synth.unlockAudio();
    const master = (r.synth.context as FakeAudioContext).master();
    expect(master.gain.value).toBe(0.7);
    r.synth.setVolume(asked);
    expect(master.gain.calls.at(-1)).toEqual({ op: 'target', value: kept, time: 10 });
    r.synth.rebuildAudio();
    expect((r.synth.context as FakeAudioContext).master().gain.value).toBe(kept);
  });

  it('every note goes through the master gain, which goes to the output', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.synthSound('coin');
    const ctx = r.synth.context as FakeAudioContext;
    const master = ctx.master();
    expect(master.outputs).toEqual([ctx.destination]);
    const levels = ctx.nodes.filter((n) => n instanceof FakeGain && n !== master);
    expect(levels).toHaveLength(11);
    for (const level of levels) expect(level.outputs).toEqual([master]);
  });
});

describe('the notes', () => {
  it('a tone rises in 12 ms, falls by its length, glides and stops 50 ms after', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.tone(330, 0.2, 0.3, 'triangle', 0.09, 180);
    const ctx = r.synth.context as FakeAudioContext;
    const [osc] = ctx.oscillators();
    const gain = ctx.nodes[2] as FakeGain;
    expect(osc?.type).toBe('triangle');
    expect(osc?.frequency.calls).toEqual([{ op: 'set', value: 330, time: 10.2 }, { op: 'ramp', value: 180, time: 10.5 }]);
    expect(gain.gain.calls.map((c) => [c.op, c.value, +c.time.toFixed(3)])).toEqual([
      ['set', 0.0001, 10.2], ['ramp', 0.09, 10.212], ['ramp', 0.0001, 10.5],
    ]);
    expect([osc?.started, +(osc?.stopped ?? 0).toFixed(3)]).toEqual([10.2, 10.55]);
  });

  it('the coin: two noise bursts and nine oscillators in their order', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.synthSound('coin');
    const ctx = r.synth.context as FakeAudioContext;
    const oscs = ctx.oscillators().map((o) => {
      const gain = ctx.nodes[ctx.nodes.indexOf(o) + 1] as FakeGain;
      return [+(o.frequency.calls[0]?.value ?? 0).toFixed(2), +((o.started - 10)).toFixed(2), +(gain.gain.calls[1]?.value ?? 0).toFixed(4),
        +((o.stopped - o.started - 0.05)).toFixed(4)];
    });
    expect(oscs).toEqual([
      [150, 0, 0.16, 0.09],
      [1760, 0.11, 0.12, 1.254],
      [4857.6, 0.11, 0.06, 1.1378],
      [9504, 0.11, 0.0336, 0.9636],
      [15716.8, 0.11, 0.0168, 0.7306],
      [2093, 0.2, 0.07, 1.026],
      [5776.68, 0.2, 0.035, 0.931],
      [11302.2, 0.2, 0.0196, 0.7884],
      [18690.49, 0.2, 0.0098, 0.5978],
    ]);
    expect(ctx.oscillators()[0]?.frequency.calls[1]).toEqual({ op: 'ramp', value: 80, time: 10.09 });
    const bursts = ctx.sources().map((s) => [s.buffer?.data.length, +(s.started - 10).toFixed(2), +(s.stopped - s.started).toFixed(2)]);
    expect(bursts).toEqual([[70, 0, 0.09], [30, 0.05, 0.05]]);
    const filters = ctx.nodes.filter((n) => n.made === 'filter') as unknown as Array<{ type: string; frequency: { value: number }; Q: { value: number } }>;
    expect(filters.map((f) => [f.type, f.frequency.value, f.Q.value])).toEqual([['bandpass', 900, 0.8], ['bandpass', 3200, 2]]);
  });

  it('a noise burst fades as the square of what is left', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.noiseBurst(0, 0.01, 0.3, 900);
    const data = (r.synth.context as FakeAudioContext).sources()[0]?.buffer?.data as Float32Array;
    // random 0.999 → 0.998, times (1 − i / 10)²
    expect(Array.from(data, (x) => +x.toFixed(4))).toEqual([0.998, 0.8084, 0.6387, 0.489, 0.3593, 0.2495, 0.1597, 0.0898, 0.0399, 0.01]);
  });

  it.each<[SoundName, number[]]>([
    ['bell', [1568, 2093]],
    ['pop', [520]],
    ['tick', [880]],
    ['oops', [330, 247]],
    ['empty', [440]],
    ['bye', [660]],
  ])('%s plays its tones', (name, freqs) => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.synthSound(name);
    expect((r.synth.context as FakeAudioContext).oscillators().map((o) => o.frequency.calls[0]?.value)).toEqual(freqs);
  });
});

describe('the context’s life', () => {
  it('unlocking makes the context once and asks a suspended one to resume', () => {
    const r = rig({ state: 'suspended', resume: 'stays' });
    r.synth.unlockAudio();
    r.synth.unlockAudio();
    expect(r.made).toHaveLength(1);
    expect((r.made[0] as FakeAudioContext).resumes).toBe(2);
  });

  it.each([
    ['runs within 1,500 ms', 1499, true, 1],
    ['runs too late', 1500, true, 0],
  ])('resume %s', async (_name, wait, runs, oscillators) => {
    const r = rig({ state: 'running' });
    r.synth.unlockAudio();
    const ctx = r.made[0] as FakeAudioContext;
    ctx.state = 'suspended';
    ctx.resumeAnswer = 'held';
    r.synth.playSound('pop');
    expect(ctx.resumes).toBe(1);
    expect(ctx.oscillators()).toHaveLength(0);
    r.clock.now += wait;
    ctx.finishResume?.(runs);
    await settle();
    expect(ctx.oscillators()).toHaveLength(oscillators);
  });

  it('a resume that leaves the context stopped rebuilds it; the sound waits for the new one', async () => {
    const r = rig({ state: 'running', nextState: 'running' });
    r.synth.unlockAudio();
    const old = r.made[0] as FakeAudioContext;
    old.state = 'suspended';
    old.resumeAnswer = 'fails';
    r.synth.playSound('pop');
    await settle();
    expect(r.made).toHaveLength(2);
    expect(old.closed).toBe(true);
    expect((r.made[1] as FakeAudioContext).oscillators()).toHaveLength(1);
  });

  it.each([
    ['ten seconds hidden', 10_000, 2],
    ['1.6 seconds hidden', 1_600, 2],
    ['one second hidden', 1_000, 1],
  ])('back from %s: contexts made', (_name, hiddenFor, contexts) => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.pageHidden(r.clock.now);
    r.clock.now += hiddenFor;
    r.synth.pageShown(r.clock.now);
    expect(r.made).toHaveLength(contexts);
    expect((r.made[0] as FakeAudioContext).closed).toBe(contexts === 2);
  });

  it('after a long hide the first sound plays through the new context', () => {
    const r = rig();
    r.synth.unlockAudio();
    r.synth.playSound('pop');
    r.synth.pageHidden(r.clock.now);
    r.clock.now += 10_000;
    r.synth.pageShown(r.clock.now);
    r.synth.playSound('pop');
    expect((r.made[1] as FakeAudioContext).oscillators()).toHaveLength(1);
  });

  it('a rebuild clears the throttle, asks a stopped new context to resume, and keeps the old one when it cannot make one', () => {
    const r = rig({ nextState: 'suspended' });
    r.synth.unlockAudio();
    r.synth.playSound('pop');
    r.synth.rebuildAudio();
    const fresh = r.made[1] as FakeAudioContext;
    expect(fresh.resumes).toBe(1);
    r.synth.playSound('pop');
    expect(fresh.oscillators()).toHaveLength(1);
    r.failNext();
    r.synth.rebuildAudio();
    expect(r.synth.context).toBe(fresh);
  });

  it('a closed context is not resumed', () => {
    const r = rig();
    r.synth.unlockAudio();
    const ctx = r.made[0] as FakeAudioContext;
    ctx.state = 'closed';
    expect(r.synth.resumeAudio()).toBeNull();
    expect(ctx.resumes).toBe(0);
  });
});
