// Tooltips: the style sheet draws a bubble for every `data-tip`; this keeps each bubble
// inside the window, and shows a floating tip for row texts that are cut off.

const windowMargin = 8;
let measureCanvas: HTMLCanvasElement | null = null;

/** Width of a text in a font, measured on a canvas (no layout needed). */
function textWidth(text: string, font: string): number {
  measureCanvas ??= document.createElement('canvas');
  const ctx = measureCanvas.getContext('2d');
  if (!ctx) return text.length * 7;
  ctx.font = font;
  return ctx.measureText(text).width;
}

/** Bubble font and horizontal padding as the style sheet sets them on `--tip-font`/`--tip-pad`. */
function bubbleMetrics(el: Element): { font: string; pad: number } {
  const style = getComputedStyle(el);
  const font = style.getPropertyValue('--tip-font').trim() || '600 12px "Plus Jakarta Sans", system-ui, sans-serif';
  const pad = parseFloat(style.getPropertyValue('--tip-pad')) || 10;
  return { font, pad };
}

/**
 * Where the bubble's left edge falls and the shift that keeps it `windowMargin` inside the
 * window. Pure, so the rule can be checked without a browser.
 */
export function tipShift(
  anchor: { left: number; right: number; width: number },
  bubbleWidth: number,
  align: 'centre' | 'end',
  viewportWidth: number,
): number {
  const left = align === 'end' ? anchor.right - bubbleWidth : anchor.left + anchor.width / 2 - bubbleWidth / 2;
  const right = left + bubbleWidth;
  if (left < windowMargin) return windowMargin - left;
  if (right > viewportWidth - windowMargin) return Math.max(windowMargin - left, viewportWidth - windowMargin - right);
  return 0;
}

function placeTip(el: HTMLElement): void {
  const text = el.dataset.tip;
  if (!text || el.dataset.tipFloat !== undefined) return;
  const { font, pad } = bubbleMetrics(el);
  const width = textWidth(text, font) + pad * 2 + 2;
  const at = el.dataset.tipAt;
  const inMiniFoot = at === 'top' && el.closest('#mini-foot') !== null;
  const align = at === 'end' || inMiniFoot ? 'end' : 'centre';
  const shift = tipShift(el.getBoundingClientRect(), width, align, document.documentElement.clientWidth);
  el.style.setProperty('--tip-x', `${Math.round(shift)}px`);
}

/** Runs `fn` once the page has drawn a frame, in a task of its own; never once `signal` aborts. */
function afterFirstFrame(doc: Document, fn: () => void, signal?: AbortSignal): void {
  const win = doc.defaultView ?? window;
  let frame: number | null = null;
  let timer: number | null = null;
  const run = () => {
    timer = null;
    signal?.removeEventListener('abort', cancel);
    fn();
  };
  const cancel = () => {
    if (frame !== null) win.cancelAnimationFrame(frame);
    if (timer !== null) win.clearTimeout(timer);
  };
  if (signal?.aborted) return;
  signal?.addEventListener('abort', cancel, { once: true });
  if (typeof win.requestAnimationFrame === 'function') {
    frame = win.requestAnimationFrame(() => {
      frame = null;
      timer = win.setTimeout(run, 0);
    });
  } else {
    timer = win.setTimeout(run, 0);
  }
}

/** Measures each tooltip as it is about to show so it stays inside the window. */
export function installTipPlacement(doc: Document = document, signal?: AbortSignal): void {
  // The bubble's font face loads only when first drawn; measuring before that would use a
  // fallback font of another width, so it is asked for up front. Reading the computed style
  // lays the page out there and then, so it is read once the page has drawn its first frame,
  // not in the middle of the start-up script.
  const askFont = () => {
    if (signal?.aborted) return;
    const font = getComputedStyle(doc.documentElement).getPropertyValue('--tip-font').trim();
    if (font && doc.fonts && typeof doc.fonts.load === 'function') doc.fonts.load(font).catch(() => {});
  };
  afterFirstFrame(doc, askFont, signal);
  const onEnter = (event: Event) => {
    const target = event.target instanceof Element ? event.target.closest<HTMLElement>('[data-tip]') : null;
    if (target) placeTip(target);
  };
  doc.addEventListener('mouseover', onEnter, { capture: true, signal });
  doc.addEventListener('focusin', onEnter, { capture: true, signal });
}

/** Left and top of the floating tip under an element: 6px below (above near the bottom), 8px inside. */
export function floatingTipPlace(
  anchor: { left: number; top: number; bottom: number },
  tip: { width: number; height: number },
  viewport: { width: number; height: number },
): { left: number; top: number } {
  let top = anchor.bottom + 6;
  if (top + tip.height > viewport.height - windowMargin) top = anchor.top - 6 - tip.height;
  const left = Math.max(windowMargin, Math.min(anchor.left, viewport.width - windowMargin - tip.width));
  return { left, top: Math.max(windowMargin, top) };
}

/** One floating tip for `data-tip-float` texts that are cut off. Not used in the small view. */
export function installFloatingTips(doc: Document = document, signal?: AbortSignal): HTMLElement {
  const tip = doc.createElement('div');
  tip.className = 'tip-float';
  tip.hidden = true;
  doc.body.append(tip);
  let shownFor: Element | null = null;
  const hide = () => {
    tip.hidden = true;
    shownFor = null;
  };
  doc.addEventListener('mouseover', (event) => {
    const el = event.target instanceof Element ? event.target.closest<HTMLElement>('[data-tip-float]') : null;
    if (!el) return hide();
    if (el === shownFor) return;
    const cut = el.scrollWidth - el.clientWidth > 1;
    const text = el.dataset.tip ?? '';
    if (!cut || !text) return hide();
    tip.textContent = text;
    tip.hidden = false;
    shownFor = el;
    const r = el.getBoundingClientRect();
    const size = tip.getBoundingClientRect();
    const at = floatingTipPlace(r, size, { width: doc.documentElement.clientWidth, height: doc.documentElement.clientHeight });
    tip.style.left = `${at.left}px`;
    tip.style.top = `${at.top}px`;
  }, { capture: true, signal });
  doc.addEventListener('scroll', hide, { capture: true, signal });
  doc.addEventListener('pointerdown', hide, { capture: true, signal });
  doc.documentElement.addEventListener('mouseleave', hide, { signal });
  return tip;
}
