// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { addLabel, houseLabel, labelLayout, refreshLabel, type StreetHouse } from '../../../../web/stage/street/streetLabels';
import { countText, stateOf } from '../../../../web/stage/street/streetArc';
import { fitSignText } from '../../../../web/stage/street/signText';

const house = (over: Partial<StreetHouse> = {}): StreetHouse => ({
  id: 'fern', name: 'Fern', logo: null, color: null, visitors: 3, note: '4 min ago', active: false, ...over,
});

describe('house labels', () => {
  it('set the store name as text, never as markup', () => {
    const name = '<img src=x onerror="alert(1)"><b>Bold</b>';
    const label = houseLabel(document, house({ name }), () => {}, () => {});
    expect(label.el.querySelector('.lot-name')!.textContent).toBe(name);
    expect(label.el.querySelector('.lot-name')!.children).toHaveLength(0);
    expect(label.el.querySelector('img')).toBeNull();
    refreshLabel(label, house({ name }), false);
    expect(label.button.getAttribute('aria-label')).toBe(`${name}: 3 visitors now, 4 min ago`);
  });

  it.each([
    { visitors: 1234, n: '999+', cls: 'lot lit', aria: 'Fern: 999+ visitors now, 4 min ago' },
    { visitors: 1, n: '1', cls: 'lot lit', aria: 'Fern: 1 visitor now, 4 min ago' },
    { visitors: 0, n: '0', cls: 'lot zero', aria: 'Fern: 0 visitors now, 4 min ago' },
    { visitors: -2, n: '0', cls: 'lot zero', aria: 'Fern: 0 visitors now, 4 min ago' },
    { visitors: null, n: '–', cls: 'lot unknown', aria: 'Fern: not seen yet, 4 min ago' },
    { visitors: Number.NaN, n: '–', cls: 'lot unknown', aria: 'Fern: not seen yet, 4 min ago' },
  ])('$visitors visitors read "$n"', ({ visitors, n, cls, aria }) => {
    const label = houseLabel(document, house({ visitors }), () => {}, () => {});
    refreshLabel(label, house({ visitors }), false);
    expect(label.count!.textContent).toBe(n);
    expect(label.el.className).toBe(cls);
    expect(label.button.getAttribute('aria-label')).toBe(aria);
    expect(countText(visitors)).toBe(n);
  });

  it('mark the active store, and only it, and stagger when asked', () => {
    const label = houseLabel(document, house(), () => {}, () => {});
    refreshLabel(label, house({ active: true, note: 'live' }), true);
    expect(label.el.className).toBe('lot lit on up');
    expect(label.button.getAttribute('aria-current')).toBe('true');
    expect(label.button.getAttribute('aria-label')).toBe('Fern: 3 visitors now, live. You are here');
    refreshLabel(label, house({ note: null }), false);
    expect(label.button.hasAttribute('aria-current')).toBe(false);
    expect(label.button.getAttribute('aria-label')).toBe('Fern: 3 visitors now');
  });

  it('pick by click, Enter and Space; the plot picks "add"', () => {
    const picks: string[] = [];
    const label = houseLabel(document, house(), (id) => picks.push(id), () => {});
    const plot = addLabel(document, (id) => picks.push(id), () => {});
    label.button.click();
    label.button.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    label.button.dispatchEvent(new KeyboardEvent('keydown', { key: ' ' }));
    label.button.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    plot.button.click();
    expect(picks).toEqual(['fern', 'fern', 'fern', 'add']);
    expect(plot.el.className).toBe('lot add');
    expect(plot.button.getAttribute('aria-label')).toBe('Add a store');
    expect(label.button.getAttribute('role')).toBe('button');
    expect(label.button.tabIndex).toBe(0);
  });
});

describe('label layout', () => {
  it.each([
    // pixels per tile, pitch → scale, crowded, room
    { p: 20, pitch: 4.6, scale: 0.92, crowded: true, room: 128 },
    { p: 34, pitch: 4.6, scale: 1, crowded: false, room: 124 },
    { p: 60, pitch: 3.7, scale: 1.3, crowded: false, room: 139 },
    { p: 10, pitch: 3.7, scale: 0.92, crowded: true, room: 52 },
  ])('p $p, pitch $pitch', ({ p, pitch, scale, crowded, room }) => {
    const layout = labelLayout(p, pitch);
    expect(layout).toEqual({ scale, crowded, room, narrow: room < 96 });
  });
});

describe('states', () => {
  it.each([[null, 0], [undefined, 0], [Infinity, 0], [0, 1], [-1, 1], [0.4, 2], [5, 2]] as const)('%s → %s', (v, s) => {
    expect(stateOf(v as number | null)).toBe(s);
  });
});

describe('sign text', () => {
  // a font whose every character is size × 0.6 wide
  const measure = (text: string, size: number) => text.length * size * 0.6;

  it('a short name stays on one line at the start size', () => {
    expect(fitSignText('Fern', measure, 272, 89, 44)).toEqual({ size: 44, lines: ['Fern'] });
  });

  it('white space is collapsed and an empty name reads "Store"', () => {
    expect(fitSignText('  Moss \n  & Co ', measure, 272, 89, 44).lines).toEqual(['Moss & Co']);
    expect(fitSignText('   ', measure, 272, 89, 44).lines).toEqual(['Store']);
  });

  it('a longer name shrinks first', () => {
    const out = fitSignText('Harbour Candles', measure, 272, 89, 44);
    expect(out.lines).toEqual(['Harbour Candles']);
    expect(out.size).toBe(30);
  });

  it('too long: two lines at the space nearest the middle', () => {
    const out = fitSignText('The Tiny Teapot Company', measure, 272, 89, 44);
    expect(out.lines).toEqual(['The Tiny', 'Teapot Company']);
    expect(out.size).toBeLessThanOrEqual(Math.floor(89 / 2.2));
    for (const line of out.lines) expect(measure(line, out.size)).toBeLessThanOrEqual(272);
  });

  it('longer still: the second line ends in "…" and both fit', () => {
    const out = fitSignText('Tiny Teapot Company of Greater Wandsworth and Beyond the River', measure, 272, 89, 44);
    expect(out.size).toBe(15);
    expect(out.lines[1]!.endsWith('…')).toBe(true);
    for (const line of out.lines) expect(measure(line, out.size)).toBeLessThanOrEqual(272);
  });

  it('one long word breaks at its middle character', () => {
    const out = fitSignText('Supercalifragilisticexpialidociousness', measure, 272, 89, 44);
    expect(out.lines.join('')).toBe('Supercalifragilisticexpialidociousness');
    expect(out.lines[0]).toBe('Supercalifragilisti');
  });
});
