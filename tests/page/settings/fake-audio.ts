// A recording stand-in for the audio context: every node it makes, every value scheduled on
// its parameters, and a state moved by resume and close as the test says.
import type { AudioContextLike, BufferLike, NodeLike } from '../../../web/settings/synth';

export interface ParamCall {
  op: 'set' | 'ramp' | 'target';
  value: number;
  time: number;
}

export class FakeParam {
  value = 0;
  calls: ParamCall[] = [];
  setValueAtTime(value: number, time: number) { this.calls.push({ op: 'set', value, time }); }
  exponentialRampToValueAtTime(value: number, time: number) { this.calls.push({ op: 'ramp', value, time }); }
  setTargetAtTime(value: number, time: number) { this.calls.push({ op: 'target', value, time }); }
}

export class FakeNode {
  outputs: NodeLike[] = [];
  constructor(readonly made: string) {}
  connect(destination: NodeLike) { this.outputs.push(destination); }
}

export class FakeOscillator extends FakeNode {
  type = 'sine';
  frequency = new FakeParam();
  started = NaN;
  stopped = NaN;
  start(t: number) { this.started = t; }
  stop(t: number) { this.stopped = t; }
}

export class FakeGain extends FakeNode {
  gain = new FakeParam();
}

export class FakeFilter extends FakeNode {
  type = 'lowpass';
  frequency = new FakeParam();
  Q = new FakeParam();
}

export class FakeBufferSource extends FakeNode {
  buffer: (BufferLike & { data: Float32Array }) | null = null;
  started = NaN;
  stopped = NaN;
  start(t: number) { this.started = t; }
  stop(t: number) { this.stopped = t; }
}

/** How the fake answers resume: run, stay suspended, fail, or wait for `finishResume`. */
export type ResumeAnswer = 'runs' | 'stays' | 'fails' | 'held';

export class FakeAudioContext implements AudioContextLike {
  state: string;
  currentTime = 10;
  sampleRate = 1000;
  destination = new FakeNode('destination');
  nodes: FakeNode[] = [];
  resumeAnswer: ResumeAnswer = 'runs';
  resumes = 0;
  closed = false;

  constructor(state = 'running') {
    this.state = state;
  }

  createGain() { return this.keep(new FakeGain('gain')); }
  createOscillator() { return this.keep(new FakeOscillator('oscillator')); }
  createBiquadFilter() { return this.keep(new FakeFilter('filter')); }
  createBufferSource() { return this.keep(new FakeBufferSource('buffer-source')); }
  createBuffer(_channels: number, length: number) {
    const data = new Float32Array(length);
    return { data, getChannelData: () => data };
  }

  /** Ends a held resume: the context runs, or stays suspended. */
  finishResume: ((runs: boolean) => void) | null = null;

  resume(): Promise<void> {
    this.resumes += 1;
    if (this.resumeAnswer === 'held') {
      return new Promise((resolve) => {
        this.finishResume = (runs) => {
          if (runs) this.state = 'running';
          resolve();
        };
      });
    }
    if (this.resumeAnswer === 'fails') return Promise.reject(new Error('refused'));
    if (this.resumeAnswer === 'runs') this.state = 'running';
    return Promise.resolve();
  }

  close(): Promise<void> {
    this.closed = true;
    this.state = 'closed';
    return Promise.resolve();
  }

  oscillators(): FakeOscillator[] { return this.nodes.filter((n): n is FakeOscillator => n instanceof FakeOscillator); }
  sources(): FakeBufferSource[] { return this.nodes.filter((n): n is FakeBufferSource => n instanceof FakeBufferSource); }
  master(): FakeGain { return this.nodes[0] as FakeGain; }

  private keep<T extends FakeNode>(node: T): T {
    this.nodes.push(node);
    return node;
  }
}
