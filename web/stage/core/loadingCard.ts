// The card shown over the stage while a look's models load and warm up.
export class LoadingCard {
  readonly veil: HTMLDivElement;
  private readonly name: HTMLSpanElement;
  private readonly bar: HTMLElement;
  private turn = 0;
  private progress = 0;
  private shown = false;
  private showTimer: ReturnType<typeof setTimeout> | null = null;
  /** The fade's timers, so that stopping ends them. */
  private readonly fading = new Set<ReturnType<typeof setTimeout>>();

  constructor(host: HTMLElement) {
    const doc = host.ownerDocument;
    this.veil = doc.createElement('div');
    this.veil.className = 'loading-veil';
    this.veil.hidden = true;
    this.veil.setAttribute('role', 'progressbar');
    this.veil.setAttribute('aria-valuemin', '0');
    this.veil.setAttribute('aria-valuemax', '100');
    const card = doc.createElement('div');
    card.className = 'loading-card';
    this.name = doc.createElement('span');
    this.name.className = 'loading-name';
    const track = doc.createElement('span');
    track.className = 'loading-track';
    this.bar = doc.createElement('i');
    track.append(this.bar);
    card.append(this.name, track);
    this.veil.append(card);
    host.append(this.veil);
  }

  begin(name: string, atOnce: boolean): number {
    this.turn += 1;
    this.progress = 0;
    this.set(0);
    const text = `Opening ${name}`;
    this.name.textContent = text;
    this.veil.setAttribute('aria-label', text);
    if (this.showTimer) clearTimeout(this.showTimer);
    this.showTimer = null;
    if (atOnce) this.show();
    else this.showTimer = setTimeout(() => this.show(), 250);
    return this.turn;
  }

  /** Progress only grows within a turn. */
  step(p: number): void {
    if (p <= this.progress) return;
    this.progress = p;
    this.set(p);
  }

  set(p: number): void {
    this.bar.style.transform = `scaleX(${Math.max(0.04, Math.min(1, p))})`;
    this.veil.setAttribute('aria-valuenow', String(Math.round(100 * p)));
  }

  end(turn: number): void {
    if (turn !== this.turn) return;
    if (this.showTimer) clearTimeout(this.showTimer);
    this.showTimer = null;
    if (!this.shown) return;
    this.set(1);
    this.later(180, () => {
      if (turn !== this.turn) return;
      this.veil.classList.remove('on');
      this.later(320, () => {
        if (turn !== this.turn) return;
        this.veil.hidden = true;
        this.shown = false;
      });
    });
  }

  /** Ends every timer of the card and takes it off the page. */
  stop(): void {
    this.turn += 1;
    if (this.showTimer) clearTimeout(this.showTimer);
    this.showTimer = null;
    for (const timer of this.fading) clearTimeout(timer);
    this.fading.clear();
    this.veil.remove();
  }

  private later(ms: number, run: () => void): void {
    const timer = setTimeout(() => {
      this.fading.delete(timer);
      run();
    }, ms);
    this.fading.add(timer);
  }

  /** Visible at once: a busy page may not draw a frame for a while, and the card must not wait for one. */
  private show(): void {
    this.shown = true;
    this.veil.hidden = false;
    this.veil.classList.add('on');
  }
}
