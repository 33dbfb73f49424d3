// The stamp picture: a perforated teal stamp with a star, drawn inline.

/** One side of the perforated edge: five teeth of a straight 2, a half-circle notch inwards over 6, a straight 2. */
function side(dx: number, dy: number): string {
  const step = (n: number) => `${n * dx} ${n * dy}`;
  const tooth = `l${step(2)}a3 3 0 0 0 ${step(6)}l${step(2)}`;
  return tooth.repeat(5);
}

const outline = `M7 7${side(1, 0)}${side(0, 1)}${side(-1, 0)}${side(0, -1)}z`;
const star = 'M32 19.5l3.9 7.9 8.7 1.3-6.3 6.1 1.5 8.7-7.8-4.1-7.8 4.1 1.5-8.7-6.3-6.1 8.7-1.3z';

const stampSvg =
  '<svg viewBox="0 0 64 64" aria-hidden="true" focusable="false"><g transform="rotate(-8 32 32)">' +
  `<path d="${outline}" fill="#256560" transform="translate(0 2.4)"/>` +
  `<path d="${outline}" fill="#3f8f8a"/>` +
  '<rect x="14.5" y="14.5" width="35" height="35" rx="2.5" fill="#f4fbf9" stroke="#2b736f" stroke-opacity=".28" stroke-width="1.5"/>' +
  `<path d="${star}" fill="#256560" fill-opacity=".35" transform="translate(0 1.2)"/>` +
  `<path d="${star}" fill="#3f8f8a"/>` +
  '</g></svg>';

export function stampHtml(big = false): string {
  return `<span class="stamp${big ? ' big' : ''}">${stampSvg}</span>`;
}
