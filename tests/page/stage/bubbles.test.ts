// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { bubblePicture, bubbleTransform, placeBubble, renderBubble } from '../../../web/stage/core/speechBubbles';

describe('speech bubbles', () => {
  it('keeps an outside label as text, never markup', () => {
    const label = 'Searched: <img src=x onerror=alert(1)>';
    const view = renderBubble(document, null, { icon: 'search', label }, null, false, new Set());
    expect(view.el.querySelectorAll('img')).toHaveLength(1);
    expect(view.el.querySelector('.talk-in')!.getAttribute('aria-label')).toBe(label);
  });

  it.each([
    [{ image: 'https://cdn.shopify.com/a.jpg' }, 'https://cdn.shopify.com/a.jpg'],
    [{ image: '/stores/demo/hat.jpg' }, '/stores/demo/hat.jpg'],
    [{ image: 'javascript:alert(1)' }, null],
    [{ image: 'http://plain.example/a.jpg' }, null],
    [{ handle: 'hat' }, 'https://cdn.shopify.com/hat.jpg'],
    [{ handle: 'bad' }, null],
    [{ handle: 'none' }, null],
    [{ handle: 'not-looked-up' }, '?'],
    [{ handle: 'torn' }, null],
    [{ image: 'https://cdn.shopify.com/torn.jpg', handle: 'hat' }, null],
  ])('a bubble %j shows picture %j', (fields, want) => {
    const pics = new Map<string, string | null>([
      ['hat', 'https://cdn.shopify.com/hat.jpg'], ['bad', 'data:image/png;base64,AAAA'], ['none', null], ['torn', 'https://cdn.shopify.com/torn.jpg'],
    ]);
    const broken = new Set(['https://cdn.shopify.com/torn.jpg']);
    expect(bubblePicture({ icon: 'product_view', label: 'Opened a product', ...fields }, pics, broken)).toBe(want);
  });

  it('shows the product picture with the kind as a badge, and is rebuilt only when it changed', () => {
    const bubble = { icon: 'product_view', label: 'Opened a product' };
    const first = renderBubble(document, null, bubble, 'https://cdn.shopify.com/a.jpg', true, new Set());
    expect(first.el.querySelector('.talk-in.pic.still .talk-pic')).not.toBeNull();
    expect(first.el.querySelector('.talk-badge')).not.toBeNull();
    const inner = first.el.firstElementChild;
    expect(renderBubble(document, first, bubble, 'https://cdn.shopify.com/a.jpg', true, new Set()).el.firstElementChild).toBe(inner);
    expect(renderBubble(document, first, { ...bubble, label: 'Other' }, null, true, new Set()).el.querySelector('.talk-pic')).toBeNull();
  });

  it.each([
    // ndc x, ndc y, width, height, zoom, transform
    [0, 0, 800, 600, 1, 'translate(400.0px, 300.0px) scale(0.855)'],
    [-1, 1, 800, 600, 1, 'translate(0.0px, 0.0px) scale(0.855)'],
    [0.5, -0.5, 1000, 820, 1, 'translate(750.0px, 615.0px) scale(1.000)'],
    [0.12345, 0, 1000, 820, 0.1, 'translate(561.7px, 410.0px) scale(0.800)'],
    [0, 0, 1000, 820, 10, 'translate(500.0px, 410.0px) scale(1.900)'],
  ])('puts a bubble at ndc (%d, %d) in %dx%d at zoom %d with %s', (x, y, w, h, zoom, want) => {
    expect(bubbleTransform(x, y, w, h, zoom)).toBe(want);
  });

  it('writes a bubble\'s place and mark only when they changed', () => {
    const built = renderBubble(document, null, { icon: 'search', label: 'Searched' }, null, true, new Set());
    const writes: string[] = [];
    const marks: boolean[] = [];
    // An element that records what is written to it.
    const el = {
      style: { set transform(value: string) { writes.push(value); } },
      classList: { toggle: (name: string, on: boolean) => { if (name === 'on') marks.push(on); } },
    } as unknown as HTMLDivElement;
    const view = { ...built, el };
    placeBubble(view, 'translate(1.0px, 2.0px) scale(1.000)', false);
    placeBubble(view, 'translate(1.0px, 2.0px) scale(1.000)', false);
    expect(writes).toEqual(['translate(1.0px, 2.0px) scale(1.000)']);
    expect(marks).toEqual([false]);
    placeBubble(view, 'translate(3.0px, 2.0px) scale(1.000)', true);
    placeBubble(view, 'translate(3.0px, 2.0px) scale(1.000)', true);
    expect(writes).toEqual(['translate(1.0px, 2.0px) scale(1.000)', 'translate(3.0px, 2.0px) scale(1.000)']);
    expect(marks).toEqual([false, true]);
  });

  it('marks a rebuilt bubble afresh: rebuilding clears its mark', () => {
    const view = renderBubble(document, null, { icon: 'search', label: 'Searched' }, null, true, new Set());
    placeBubble(view, 'translate(3.0px, 2.0px) scale(1.000)', true);
    expect(view.el.classList.contains('on')).toBe(true);
    const rebuilt = renderBubble(document, view, { icon: 'product_view', label: 'Other' }, null, true, new Set());
    expect(rebuilt.el.classList.contains('on')).toBe(false);
    placeBubble(rebuilt, 'translate(3.0px, 2.0px) scale(1.000)', true);
    expect(rebuilt.el.classList.contains('on')).toBe(true);
  });
});
