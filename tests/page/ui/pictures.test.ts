// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { eventPicture, faceHtml, faceTint, fillPictures, installPictureListeners, setFaceCharacter, thumbHtml } from '../../../web/ui/pictures';
import { visitor } from './fixtures';

describe('row pictures', () => {
  it('shows an accepted picture sized, with the kind badge and plain icon', () => {
    document.body.innerHTML = eventPicture('row-ic', { activity: 'order', image: 'https://cdn.shopify.com/a.jpg' });
    const slot = document.querySelector('.row-ic.pic') as HTMLElement;
    expect(slot.querySelector('img.thumb')?.getAttribute('src')).toBe('https://cdn.shopify.com/a.jpg?width=96');
    expect(slot.querySelector('img.thumb')?.getAttribute('referrerpolicy')).toBe('no-referrer');
    expect(slot.querySelector('.pic-badge img')?.getAttribute('width')).toBe('16');
    expect(slot.querySelector('.pic-plain img')?.getAttribute('width')).toBe('26');
  });

  it.each(['http://x.com/a.jpg', 'javascript:alert(1)', 'data:image/png;base64,AA'])('refuses %s and shows the kind icon', (image) => {
    document.body.innerHTML = eventPicture('row-ic', { activity: 'order', image });
    expect(document.querySelector('.thumb')).toBeNull();
    expect(document.querySelector('img.act')).not.toBeNull();
    expect(thumbHtml(image)).toBe('');
  });

  it('waits for a handle, then fills the picture or falls back and remembers the miss', () => {
    installPictureListeners();
    document.body.innerHTML = eventPicture('row-ic', { activity: 'product_view', handle: 'red-hat' }, 64) +
      eventPicture('row-ic', { activity: 'product_view', handle: 'blue_hat' });
    expect(document.querySelectorAll('.pic.waiting')).toHaveLength(2);
    fillPictures('red-hat', 'https://cdn.shopify.com/r.jpg');
    const filled = document.querySelector('[data-pic-handle="red-hat"]') as HTMLElement;
    expect(filled.classList.contains('waiting')).toBe(false);
    expect(filled.querySelector('img.thumb')?.getAttribute('src')).toBe('https://cdn.shopify.com/r.jpg?width=64');
    fillPictures('blue_hat', null);
    const missing = document.querySelector('[data-pic-handle="blue_hat"]') as HTMLElement;
    expect(missing.classList.contains('plain')).toBe(true);
    expect(missing.querySelector('.thumb')).toBeNull();
    expect(eventPicture('x', { activity: 'product_view', handle: 'blue_hat' })).not.toContain('waiting');
    const img = filled.querySelector('img.thumb') as HTMLImageElement;
    img.dispatchEvent(new Event('load'));
    expect(img.classList.contains('loading')).toBe(false);
    img.dispatchEvent(new Event('error'));
    expect(filled.classList.contains('plain')).toBe(true);
    expect(filled.querySelector('img.thumb')).toBeNull();
  });

  it('does not wait on a handle outside letters, digits, "-" and "_"', () => {
    expect(eventPicture('x', { activity: 'product_view', handle: 'a"b' })).not.toContain('data-pic-handle');
  });
});

describe('faces', () => {
  it.each([
    ['#5b7fbf', '#ced2dd'],
    ['#fff', '#fff9f0'],
    ['red', faceTint('#e9a98c')],
    [undefined, faceTint('#e9a98c')],
  ])('tints the face for the top colour %s as %s', (top, want) => {
    expect(faceTint(top)).toBe(want);
  });

  it('marks the face picture with the character for a later look swap', () => {
    setFaceCharacter(() => 'ann"><b');
    document.body.innerHTML = faceHtml(visitor('v'));
    const img = document.querySelector('.face img') as HTMLImageElement;
    expect(img.getAttribute('data-face-name')).toBe('annb');
    expect(img.getAttribute('src')).toBe('/icons/face-annb.png');
    setFaceCharacter(() => null);
    expect(faceHtml(visitor('v'))).toContain('<svg');
  });
});
