// How a store's name is set on its street sign: one line shrinking from the start size down
// to 22 px; then two lines broken at the space nearest the middle, shrinking down to 15 px;
// then cut with "…" until each line fits.

export type Measure = (text: string, size: number) => number;

export interface SignText { size: number; lines: string[] }

export function signName(name: string): string {
  const clean = name.trim().replace(/\s+/g, ' ');
  return clean || 'Store';
}

function breakAt(name: string): [string, string] {
  const middle = name.length / 2;
  let best = -1;
  for (let i = 0; i < name.length; i++) {
    if (name[i] === ' ' && (best < 0 || Math.abs(i - middle) < Math.abs(best - middle))) best = i;
  }
  if (best < 0) {
    const at = Math.floor(middle);
    return [name.slice(0, at), name.slice(at)];
  }
  return [name.slice(0, best), name.slice(best + 1)];
}

export function fitSignText(rawName: string, measure: Measure, areaW: number, areaH: number, start: number): SignText {
  const name = signName(rawName);
  let size = start;
  while (measure(name, size) > areaW && size > 22) size -= 1;
  if (measure(name, size) <= areaW) return { size, lines: [name] };
  let [first, second] = breakAt(name);
  size = Math.min(start, Math.floor(areaH / 2.2));
  while ((measure(first, size) > areaW || measure(second, size) > areaW) && size > 15) size -= 1;
  if (measure(second, size) > areaW) {
    while (second.length > 0 && measure(`${second}…`, size) > areaW) second = second.slice(0, -1);
    second = `${second}…`;
  }
  while (first.length > 1 && measure(first, size) > areaW) first = first.slice(0, -1);
  return { size, lines: [first, second] };
}
