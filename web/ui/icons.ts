// The icon builder: inline SVG markup for a known icon key. Names are checked against the
// allow-list of known keys, so a name taken from data never builds markup of its own.
import { phosphorSources } from './phosphor-glyphs';

/** Our own three icons, drawn as strokes on a 24-unit grid. */
const strokeIcons = {
  turtle: [
    'M3.500 14.500a7 7 0 0 1 14 0z',
    'M7.500 14.500a3 3 0 0 1 6 0',
    'M16.800 11.200c.5-.8 1.300-1.300 2.200-1.300a2.300 2.300 0 0 1 0 4.600h-1.500',
    'M6.500 14.500v2.700M14.500 14.500v2.700',
  ],
  lipstick: ['M8.500 13.500h7v7h-7z', 'M10 13.500V7l4-3v9.500', 'M7 13.500h10'],
  gem: ['M7 4.500h10l4 5-9 10.500L3 9.500z', 'M3 9.500h18M9.500 4.500l-1.500 5 4 10.500 4-10.500-1.500-5'],
} as const;

export type IconName = keyof typeof phosphorSources | keyof typeof strokeIcons;

/** The glyph's drawing (its path elements) without the outer <svg>. */
const glyphInner = new Map<string, string>(
  Object.entries(phosphorSources).map(([key, source]) => [key, source.replace(/^\s*<svg[^>]*>|<\/svg>\s*$/g, '')]),
);

export const iconNames: readonly IconName[] = [
  ...(Object.keys(phosphorSources) as IconName[]),
  ...(Object.keys(strokeIcons) as IconName[]),
];

export function isIconName(name: unknown): name is IconName {
  return typeof name === 'string' && (glyphInner.has(name) || Object.prototype.hasOwnProperty.call(strokeIcons, name));
}

function sizeOf(size: unknown): number {
  return typeof size === 'number' && Number.isFinite(size) && size > 0 ? size : 18;
}

/** Inline SVG of a named icon, hidden from assistive technology; an unknown name is empty. */
export function icon(name: unknown, size: number = 18): string {
  const px = sizeOf(size);
  const open = (box: number, paint: string) =>
    `<svg class="i" width="${px}" height="${px}" viewBox="0 0 ${box} ${box}" aria-hidden="true" focusable="false" ${paint}>`;
  if (!isIconName(name)) return `${open(24, 'fill="none"')}</svg>`;
  const glyph = glyphInner.get(name);
  if (glyph !== undefined) return `${open(256, 'fill="currentColor"')}${glyph}</svg>`;
  const paths = strokeIcons[name as keyof typeof strokeIcons].map((d) => `<path d="${d}"/>`).join('');
  return `${open(24, 'fill="none" stroke="currentColor" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"')}${paths}</svg>`;
}

/** Every element with `data-icon` gets its icon at `data-size` (18 by default) and loses the mark. */
export function hydrateIcons(root: ParentNode = document): void {
  for (const el of Array.from(root.querySelectorAll<HTMLElement>('[data-icon]'))) {
    const size = Number(el.dataset.size);
    el.innerHTML = icon(el.dataset.icon, Number.isFinite(size) && size > 0 ? size : 18);
    el.removeAttribute('data-icon');
  }
}
