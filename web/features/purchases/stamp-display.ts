// The stamp count in the top bar, which counts up when it grows, and the toast that gathers
// the stamps earned within 350 ms into one showing.
import type { StampLogEntry } from '../../economy/stamp-ledger';
import { escapeHtml, formatCount, reducedMotion } from '../../ui/format';
import { stampHtml } from '../../ui/stamp';
import { toastHeadline, toastTotal } from './stamp-toast-text';

export interface DisplayTimers {
  after(ms: number, fn: () => void): number;
  every(ms: number, fn: () => void): number;
  cancel(id: number): void;
  now(): number;
}

const countUpMs = 700;
const countStepMs = 40;
const gatherMs = 350;
const showMs = 4_200;

/** The cubic ease-out of the count: old + (new − old) × (1 − (1 − p)³). */
export function countAt(from: number, to: number, p: number): number {
  const q = Math.min(1, Math.max(0, p));
  return Math.round(from + (to - from) * (1 - (1 - q) ** 3));
}

export class StampCount {
  private shown: number | null = null;
  private timer: number | null = null;

  constructor(private readonly el: HTMLElement | null, private readonly timers: DisplayTimers) {}

  show(balance: number): void {
    const el = this.el;
    if (!el) return;
    if (this.timer !== null) this.timers.cancel(this.timer);
    this.timer = null;
    const from = this.shown;
    this.shown = balance;
    if (from === null || balance <= from || reducedMotion()) {
      el.textContent = formatCount(balance);
      return;
    }
    const start = this.timers.now();
    this.timer = this.timers.every(countStepMs, () => {
      const p = (this.timers.now() - start) / countUpMs;
      el.textContent = formatCount(countAt(from, balance, p));
      if (p >= 1 && this.timer !== null) {
        this.timers.cancel(this.timer);
        this.timer = null;
      }
    });
  }
}

export class StampToast {
  private queue: StampLogEntry[] = [];
  private gather: number | null = null;
  private hide: number | null = null;

  constructor(
    private readonly el: HTMLElement | null,
    private readonly doc: Document,
    private readonly timers: DisplayTimers,
  ) {}

  add(entry: StampLogEntry): void {
    this.queue.push(entry);
    if (this.gather !== null) this.timers.cancel(this.gather);
    this.gather = this.timers.after(gatherMs, () => this.showQueue());
  }

  private showQueue(): void {
    this.gather = null;
    const entries = this.queue.splice(0);
    const el = this.el;
    if (!el || !entries.length) return;
    el.innerHTML = `${stampHtml()}<div><b>${escapeHtml(toastTotal(entries))}</b><div>${escapeHtml(toastHeadline(entries))}</div></div>`;
    el.style.right = `${this.rightOffset()}px`;
    el.hidden = false;
    const button = this.doc.getElementById('stamps');
    if (!reducedMotion()) {
      el.animate?.([{ opacity: 0, transform: 'translateY(-8px)' }, { opacity: 1, transform: 'none' }], { duration: 260, easing: 'cubic-bezier(.2,.8,.2,1)' });
      button?.animate?.([{ transform: 'scale(1)' }, { transform: 'scale(1.07)' }, { transform: 'scale(1)' }], { duration: 420, easing: 'ease-out' });
    }
    if (this.hide !== null) this.timers.cancel(this.hide);
    this.hide = this.timers.after(showMs, () => {
      this.hide = null;
      el.hidden = true;
    });
  }

  /** Right of the stamps button, or clear of an open right-hand sheet. */
  private rightOffset(): number {
    const width = this.doc.documentElement.clientWidth || this.doc.defaultView?.innerWidth || 0;
    const button = this.doc.getElementById('stamps')?.getBoundingClientRect();
    let right = button && button.width > 0 ? width - button.right : 12;
    const sheet = this.doc.querySelector<HTMLElement>('.sheet.open:not(.left)');
    const box = sheet?.getBoundingClientRect();
    if (box && box.width > 0) right = Math.max(right, width - box.left + 8);
    return Math.round(Math.max(12, right));
  }
}
