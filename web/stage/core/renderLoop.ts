// The stage's heartbeat: a frame loop that catches the shop up and draws it about 30 times a
// second while the page is shown, and a slow timer that keeps the shop's time going when the
// frames stop (a hidden page). The governor hears each drawn frame's gap and work.
import type { FrameScene, QualityGovernor } from '../view/renderQuality';

const frameGap = (0.95 / 30) * 1000;

export interface RenderLoopNeeds {
  /** The page's document: its visibility and focus. */
  doc: Document;
  /** Catches the shop up on the wall time since the last advance. */
  advance(): void;
  /** Seconds of shop time still to catch up on. */
  behind(): number;
  /** Draws a frame; answers whether there was one to draw. */
  draw(): boolean;
  governor: QualityGovernor;
  setQuality(level: number): void;
  street(): boolean;
  stopped(): boolean;
}

export class RenderLoop {
  /** Frames drawn so far. */
  frames = 0;
  /** Milliseconds a drawn frame's work takes, smoothed. */
  drawMs = 0;
  private lastFrame = 0;
  private frameHandle = 0;
  private timer: ReturnType<typeof setInterval> | null = null;
  /** Whether the last frame went to a catch-up's slice instead of a draw. */
  private sliceFrame = false;

  constructor(private readonly needs: RenderLoopNeeds) {}

  /** Starts the timer and the frames, which rest while the page is hidden; answers how to unhook from the page. */
  startClock(): () => void {
    const doc = this.needs.doc;
    const visibility = () => {
      if (doc.visibilityState === 'hidden') this.stopLoop();
      else this.startLoop();
    };
    doc.addEventListener('visibilitychange', visibility);
    this.timer = setInterval(() => this.needs.advance(), 500);
    this.startLoop();
    return () => doc.removeEventListener('visibilitychange', visibility);
  }

  startLoop(): void {
    if (this.frameHandle || this.needs.stopped()) return;
    const loop = (t: number) => {
      this.frameHandle = requestAnimationFrame(loop);
      if (t - this.lastFrame < frameGap) return;
      const started = performance.now();
      // A catch-up and a draw never share a frame: a frame that leaves the shop behind was the
      // catch-up's, and the next one draws without simulating, so a machine too slow to catch
      // up still draws every other frame.
      if (this.needs.behind() > 0 && this.sliceFrame) this.sliceFrame = false;
      else {
        this.needs.advance();
        this.sliceFrame = this.needs.behind() > 0;
        if (this.sliceFrame) return;
      }
      const gap = this.lastFrame ? t - this.lastFrame : 0;
      this.lastFrame = t;
      if (!this.needs.draw()) return;
      this.frames += 1;
      const work = performance.now() - started;
      this.drawMs += (work - this.drawMs) * 0.1;
      const doc = this.needs.doc;
      const scene: FrameScene = { hidden: doc.visibilityState === 'hidden', street: this.needs.street(), focused: doc.hasFocus() };
      const changed = this.needs.governor.frame(gap, scene, work);
      if (changed !== null) this.needs.setQuality(changed);
    };
    this.frameHandle = requestAnimationFrame(loop);
  }

  stopLoop(): void {
    if (this.frameHandle) cancelAnimationFrame(this.frameHandle);
    this.frameHandle = 0;
    this.lastFrame = 0;
  }

  /** Stops the slow timer. */
  stopClock(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }
}
