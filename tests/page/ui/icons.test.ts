// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { pageSettings } from '../../../web/settings/page-settings';
import {
  activityIcon, iconPictureUrl, installActivityIconFallback, swapIconsIn, swapVillageIcons, swappableIconNames,
} from '../../../web/ui/activity-icon';
import { hydrateIcons, icon, iconNames, isIconName } from '../../../web/ui/icons';
import { stampHtml } from '../../../web/ui/stamp';

beforeEach(() => pageSettings().set({ look: 'soft-clay' }));

describe('icon', () => {
  it('knows the 60 glyphs and the three own icons', () => {
    expect(iconNames).toHaveLength(63);
    expect(new Set(iconNames).size).toBe(63);
    for (const name of ['move', 'chevron', 'follow', 'hammer', 'turtle', 'lipstick', 'gem']) expect(isIconName(name)).toBe(true);
  });

  it('draws a glyph filled on the 256 grid and an own icon as strokes on the 24 grid', () => {
    const cog = icon('cog', 20);
    expect(cog).toMatch(/^<svg class="i" width="20" height="20" viewBox="0 0 256 256" aria-hidden="true"/);
    expect(cog).toContain('fill="currentColor"');
    expect(cog).toContain('<path d="');
    const turtle = icon('turtle');
    expect(turtle).toContain('viewBox="0 0 24 24"');
    expect(turtle).toContain('stroke-width="1.8"');
    expect(turtle).toContain('<path d="M3.500 14.500a7 7 0 0 1 14 0z"/>');
    expect(turtle.match(/<path/g)).toHaveLength(4);
  });

  it.each(['nope', '__proto__', 'constructor', 'toString', '<img src=x onerror=alert(1)>', '', null, 7])(
    'gives an empty icon for %j',
    (name) => {
      const svg = icon(name as string);
      expect(svg).not.toContain('<path');
      expect(svg).not.toContain('onerror');
      expect(svg).toMatch(/^<svg class="i"[^>]*><\/svg>$/);
    },
  );

  it('hydrates marked elements at their size and drops the mark', () => {
    document.body.innerHTML = '<span data-icon="bell" data-size="30"></span><span data-icon="bag" data-size="big"></span><span data-icon="nothing"></span>';
    hydrateIcons();
    const spans = [...document.querySelectorAll('span')];
    expect(spans.every((s) => !s.hasAttribute('data-icon'))).toBe(true);
    expect(spans[0]!.querySelector('svg')?.getAttribute('width')).toBe('30');
    expect(spans[1]!.querySelector('svg')?.getAttribute('width')).toBe('18');
    expect(spans[2]!.querySelector('path')).toBeNull();
  });
});

describe('stampHtml', () => {
  it('draws the perforated stamp, turned, with a card and a star', () => {
    document.body.innerHTML = stampHtml(true);
    const stamp = document.querySelector('.stamp.big') as HTMLElement;
    expect(stamp).not.toBeNull();
    expect(stamp.querySelector('g')?.getAttribute('transform')).toBe('rotate(-8 32 32)');
    const outline = stamp.querySelector('path')?.getAttribute('d') ?? '';
    expect(outline.startsWith('M7 7')).toBe(true);
    expect(outline.match(/a3 3 0 0 0/g)).toHaveLength(20);
    expect(stamp.querySelector('rect')?.getAttribute('fill')).toBe('#f4fbf9');
    expect(stampHtml(false)).toMatch(/^<span class="stamp">/);
  });
});

describe('activityIcon', () => {
  it('gives a known kind its picture', () => {
    document.body.innerHTML = activityIcon('add_to_cart', 32);
    const img = document.querySelector('img') as HTMLImageElement;
    expect(img.getAttribute('src')).toBe('/icons/add_to_cart.png');
    expect(img.dataset.act).toBe('add_to_cart');
    expect(img.getAttribute('width')).toBe('32');
    expect(img.getAttribute('draggable')).toBe('false');
  });

  it.each(['add_to_cart"><script>', '../../secret', 'made_up_kind', 'toString', '', null])(
    'gives %j the drawn stand-by without a picture address',
    (kind) => {
      document.body.innerHTML = activityIcon(kind, 24);
      expect(document.querySelector('img')).toBeNull();
      expect(document.querySelector('script')).toBeNull();
      expect(document.querySelector('.act-alt svg')).not.toBeNull();
    },
  );

  it('falls back to the drawn stand-by once a kind picture failed, and stays so', () => {
    installActivityIconFallback();
    document.body.innerHTML = `<div>${activityIcon('rage_click', 25)}</div>`;
    const img = document.querySelector('img') as HTMLImageElement;
    img.dispatchEvent(new Event('error'));
    const alt = document.querySelector('.act-alt') as HTMLElement;
    expect(alt).not.toBeNull();
    expect(document.querySelector('img')).toBeNull();
    expect(alt.querySelector('svg')?.getAttribute('width')).toBe('18');
    expect(activityIcon('rage_click')).toContain('act-alt');
    expect(activityIcon('order')).toContain('<img');
  });

  it('uses the village set for swappable names in the village look only', () => {
    expect(iconPictureUrl('order', 'village')).toBe('/icons/village/order.png');
    expect(iconPictureUrl('stat-orders', 'village')).toBe('/icons/village/stat-orders.png');
    expect(iconPictureUrl('app', 'village')).toBe('/icons/app.png');
    expect(iconPictureUrl('order', 'soft-clay')).toBe('/icons/order.png');
    expect(swappableIconNames.size).toBe(44);
  });
});

describe('swapVillageIcons', () => {
  it('swaps pictures on screen, added later, and back on a look change', async () => {
    document.body.innerHTML = '<img id="a" src="/icons/order.png"><img id="b" src="/icons/app.png"><img id="f" src="/icons/face-ann.png" data-face data-face-name="ann"><img id="x" src="https://e.com/icons/order.png">';
    pageSettings().set({ look: 'village' });
    const stop = swapVillageIcons();
    const src = (id: string) => document.getElementById(id)?.getAttribute('src');
    expect(src('a')).toBe('/icons/village/order.png');
    expect(src('b')).toBe('/icons/app.png');
    expect(src('f')).toBe('/icons/village/face-ann.png');
    expect(src('x')).toBe('https://e.com/icons/order.png');
    document.body.insertAdjacentHTML('beforeend', '<div><img id="c" src="/icons/turtle.png"></div>');
    await new Promise((r) => setTimeout(r, 0));
    expect(src('c')).toBe('/icons/village/turtle.png');
    pageSettings().set({ look: 'soft-clay' });
    expect(src('a')).toBe('/icons/order.png');
    expect(src('c')).toBe('/icons/turtle.png');
    expect(src('f')).toBe('/icons/face-ann.png');
    stop();
  });

  it('leaves a face without a usable name alone', () => {
    document.body.innerHTML = '<img id="f" src="/icons/face-x.png" data-face>';
    swapIconsIn(document, 'village');
    expect(document.getElementById('f')?.getAttribute('src')).toBe('/icons/face-x.png');
  });
});
