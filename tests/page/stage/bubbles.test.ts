// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { bubblePicture, renderBubble } from '../../../web/stage/core/speechBubbles';

describe('speech bubbles', () => {
  it('keeps an outside label as text, never markup', () => {
    const label = 'Searched: <img src=x onerror=alert(1)>';
    const view = renderBubble(document, null, { icon: 'search', label }, null, false);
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
  ])('a bubble %j shows picture %j', (fields, want) => {
    const pics = new Map<string, string | null>([['hat', 'https://cdn.shopify.com/hat.jpg'], ['bad', 'data:image/png;base64,AAAA'], ['none', null]]);
    expect(bubblePicture({ icon: 'product_view', label: 'Opened a product', ...fields }, pics)).toBe(want);
  });

  it('shows the product picture with the kind as a badge, and is rebuilt only when it changed', () => {
    const bubble = { icon: 'product_view', label: 'Opened a product' };
    const first = renderBubble(document, null, bubble, 'https://cdn.shopify.com/a.jpg', true);
    expect(first.el.querySelector('.talk-in.pic.still .talk-pic')).not.toBeNull();
    expect(first.el.querySelector('.talk-badge')).not.toBeNull();
    const inner = first.el.firstElementChild;
    expect(renderBubble(document, first, bubble, 'https://cdn.shopify.com/a.jpg', true).el.firstElementChild).toBe(inner);
    expect(renderBubble(document, first, { ...bubble, label: 'Other' }, null, true).el.querySelector('.talk-pic')).toBeNull();
  });
});
