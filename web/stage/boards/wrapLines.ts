// Breaks a text into lines that fit a width, for boards that show outside text.

export type Measure = (text: string) => number;

function pieces(text: string, marks: boolean): string[] {
  const out: string[] = [];
  const splitter = marks ? /[^\s/_-]*[\s/_-]+|[^\s/_-]+$/g : /\S*\s+|\S+$/g;
  for (const m of text.match(splitter) ?? []) if (m) out.push(m);
  return out;
}

/** Cuts characters from the end, keeping "…", until it fits or two characters are left. */
function cutToFit(measure: Measure, line: string, width: number): string {
  if (measure(line) <= width) return line;
  let body = line.endsWith('…') ? line.slice(0, -1) : line;
  while (body.length > 2 && measure(`${body.trimEnd()}…`) > width) body = body.slice(0, -1);
  return `${body.trimEnd()}…`;
}

/**
 * Lines of the text within the width, at most `most` of them; with `marks`, a line may also
 * break after "/", "-" and "_". A text that needs more lines ends its last kept line in "…".
 */
export function wrapLines(measure: Measure, text: string, width: number, most: number, marks = false): string[] {
  const lines: string[] = [];
  let line = '';
  for (const piece of pieces(text.trim(), marks)) {
    const tried = line + piece;
    if (!line || measure(tried.trimEnd()) <= width) line = tried;
    else {
      lines.push(line.trimEnd());
      line = piece;
    }
  }
  if (line.trim()) lines.push(line.trimEnd());
  const limit = Math.max(1, Math.floor(most));
  if (lines.length > limit) {
    lines.length = limit;
    lines[limit - 1] = `${lines[limit - 1]!.replace(/[\s/_-]+$/, '')}…`;
  }
  return lines.map((l) => cutToFit(measure, l, width));
}
