// Reads the host's side of the page contract from the repository: the command table
// from the native sources, the events the page may emit from the packaged
// configuration, and the events the host sends from the native sources.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';

export interface SourceFile {
  path: string;
  text: string;
}

/** Every C++ source and header under `dir`, with paths relative to `root`. */
export function nativeSources(root: string, dir = 'src'): SourceFile[] {
  const found: SourceFile[] = [];
  const walk = (at: string) => {
    for (const entry of readdirSync(at, { withFileTypes: true })) {
      const full = join(at, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (/\.(cpp|cc|hpp|h)(\.in)?$/.test(entry.name)) found.push({ path: relative(root, full), text: readFileSync(full, 'utf8') });
    }
  };
  walk(join(root, dir));
  return found.sort((a, b) => a.path.localeCompare(b.path));
}

// One row of the table: a name as a plain string literal and its mode.
const entryPattern = /\{\s*"([^"\\]*)"\s*,\s*CommandMode::(?:quick|task)\s*\}/g;
// The two ways the table may be declared, each ending at its closing brace and ";":
//   std::array<Entry, 25> kCommands{{ {"open_url", CommandMode::quick}, … }};
//   Entry kCommands[25] = { {"open_url", CommandMode::quick}, … };   (size optional)
const tablePatterns = [
  /std::array<\s*[\w:]+\s*,\s*(\d+)\s*>\s*(\w+)\s*\{\{([\s\S]*?)\}\}\s*;/g,
  /[\w:]+\s+(\w+)\s*\[\s*(\d*)\s*\]\s*=?\s*\{([\s\S]*?)\}\s*;/g,
];

function withoutComments(text: string): string {
  return text.replace(/\/\*[\s\S]*?\*\//g, ' ').replace(/\/\/[^\n]*/g, ' ');
}

/**
 * The names of the host's command table, in its order. The table is the one array in
 * the native sources whose rows are `{"name", CommandMode::quick}` or
 * `{"name", CommandMode::task}`. Throws, saying what it found, when there is no such
 * table or more than one, when the table holds anything but such rows, when its
 * declared size differs from its rows, or when such rows stand outside it: a table
 * that this reader cannot see must fail the contract rather than pass it empty.
 */
export function commandTable(files: readonly SourceFile[]): { path: string; names: string[] } {
  const tables: Array<{ path: string; size: number | null; body: string }> = [];
  let rowsEverywhere = 0;
  for (const file of files) {
    const text = withoutComments(file.text);
    rowsEverywhere += [...text.matchAll(entryPattern)].length;
    const [arrayForm, plainForm] = tablePatterns;
    for (const m of text.matchAll(arrayForm!)) {
      if (m[3]!.includes('CommandMode::')) tables.push({ path: file.path, size: Number(m[1]), body: m[3]! });
    }
    for (const m of text.matchAll(plainForm!)) {
      if (m[3]!.includes('CommandMode::')) tables.push({ path: file.path, size: m[2] ? Number(m[2]) : null, body: m[3]! });
    }
  }
  if (tables.length !== 1) {
    const where = tables.map((t) => t.path).join(', ') || 'none';
    throw new Error(`expected one command table of {"name", CommandMode::…} rows in the native sources, found ${tables.length} (${where})`);
  }
  const table = tables[0]!;
  const names = [...table.body.matchAll(entryPattern)].map((m) => m[1]!);
  const leftover = table.body.replace(entryPattern, '').replace(/[\s,]/g, '');
  if (leftover !== '') throw new Error(`the command table in ${table.path} holds something other than {"name", CommandMode::…} rows: ${leftover.slice(0, 80)}`);
  if (table.size !== null && table.size !== names.length) {
    throw new Error(`the command table in ${table.path} declares ${table.size} rows but holds ${names.length}`);
  }
  if (rowsEverywhere !== names.length) {
    throw new Error(`${rowsEverywhere - names.length} {"name", CommandMode::…} rows stand outside the command table in ${table.path}`);
  }
  return { path: table.path, names };
}

/** The events the packaged configuration lets the page emit; throws when the list is missing or not a list of names. */
export function pageMayEmit(configText: string): string[] {
  const config = JSON.parse(configText) as { permissions?: { events?: { pageMayEmit?: unknown } } };
  const list = config.permissions?.events?.pageMayEmit;
  if (!Array.isArray(list) || !list.every((e) => typeof e === 'string')) {
    throw new Error('the packaged configuration has no list of names at permissions.events.pageMayEmit');
  }
  return list;
}

/**
 * The events the host sends: every string literal in the native sources that is
 * exactly an event name of this application ("vantor-…" or "pellax-…"). The host
 * names each event it sends once as such a literal, either at the emit or in a
 * constant beside it.
 */
export function hostEventLiterals(files: readonly SourceFile[]): string[] {
  const names = new Set<string>();
  for (const file of files) {
    for (const m of withoutComments(file.text).matchAll(/"((?:vantor|pellax)-[a-z-]+)"/g)) names.add(m[1]!);
  }
  return [...names].sort();
}

/** What one side names and the other does not. */
export function drift(page: readonly string[], host: readonly string[]): { onlyInPage: string[]; onlyInHost: string[] } {
  return {
    onlyInPage: page.filter((n) => !host.includes(n)).sort(),
    onlyInHost: host.filter((n) => !page.includes(n)).sort(),
  };
}
