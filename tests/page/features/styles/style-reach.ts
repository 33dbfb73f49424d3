// Finds where one feature's style sheet can reach another feature's markup: the class names
// each feature writes (in its own modules and the shared helpers they import), the
// selectors of each feature's sheet, and the selectors that are neither scoped to the
// sheet's own root nor kept away from the other feature's classes.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';

export interface SourceFile {
  path: string;
  text: string;
}

/** Class names written in markup or set from code in a module's text. */
export function classesIn(text: string): Set<string> {
  const found = new Set<string>();
  const add = (list: string) => {
    // Parts built from values are not class names of their own.
    for (const name of list.replace(/\$\{[^}]*\}/g, ' ').split(/\s+/)) if (/^-?[a-z_][\w-]*$/i.test(name)) found.add(name);
  };
  for (const [, list] of text.matchAll(/class(?:Name)?=\\?["']([^"'\\]*)/g)) add(list as string);
  for (const [, list] of text.matchAll(/className\s*=\s*[`'"]([^`'"]*)[`'"]/g)) add(list as string);
  for (const [, args] of text.matchAll(/classList\.(?:add|toggle|contains)\(([^)]*)\)/g)) {
    for (const [, name] of (args as string).matchAll(/['"`]([\w-]+)['"`]/g)) add(name as string);
  }
  return found;
}

/** The selectors of a style sheet, one per entry of each selector list, outside keyframes. */
export function selectorsOf(css: string): string[] {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  const out: string[] = [];
  let depth = 0;
  let prelude = '';
  let skipping = -1;
  for (const ch of text) {
    if (ch === '{') {
      const head = prelude.trim();
      if (skipping < 0) {
        if (/^@(keyframes|font-face)/.test(head)) skipping = depth;
        else if (!head.startsWith('@')) out.push(...splitList(head));
      }
      depth += 1;
      prelude = '';
    } else if (ch === '}') {
      depth -= 1;
      if (skipping === depth) skipping = -1;
      prelude = '';
    } else if (ch === ';') {
      prelude = '';
    } else {
      prelude += ch;
    }
  }
  return out;
}

/** A selector list split at its top-level commas. */
function splitList(list: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let part = '';
  for (const ch of list) {
    if (ch === '(') depth += 1;
    if (ch === ')') depth -= 1;
    if (ch === ',' && depth === 0) {
      parts.push(part.trim());
      part = '';
    } else {
      part += ch;
    }
  }
  if (part.trim()) parts.push(part.trim());
  return parts;
}

/** Whether the selector starts at the root element: `#root`, `:where(#root)` or `:is(#root)`. */
export function scopedTo(selector: string, root: string): boolean {
  const first = selector.split(/\s*[\s>+~]\s*/)[0] ?? '';
  const id = root.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`(^|:where\\(|:is\\()#${id}(?![\\w-])`).test(first);
}

/** The class names a selector needs on elements to match, leaving out what sits inside :not(). */
export function classesNeeded(selector: string): string[] {
  const bare = selector.replace(/:not\((?:[^()]|\([^()]*\))*\)/g, '');
  return [...bare.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)].map((m) => m[1] as string);
}

export interface Feature {
  name: string;
  /** The ids of the elements the feature's markup lives in. */
  roots: string[];
  sheets: Array<{ path: string; css: string }>;
  classes: Set<string>;
}

export interface Reach {
  sheet: string;
  selector: string;
  reaches: string;
}

/** Every selector of a feature's sheet, not scoped to its roots, whose classes all occur in another feature's markup. */
export function stylesReachingOthers(features: readonly Feature[]): Reach[] {
  const found: Reach[] = [];
  for (const own of features) {
    for (const sheet of own.sheets) {
      for (const selector of selectorsOf(sheet.css)) {
        if (own.roots.some((root) => scopedTo(selector, root))) continue;
        const needed = classesNeeded(selector);
        if (needed.length === 0) continue;
        for (const other of features) {
          if (other === own || !needed.every((c) => other.classes.has(c))) continue;
          found.push({ sheet: sheet.path, selector, reaches: other.name });
        }
      }
    }
  }
  return found;
}

/** The page's features as they stand in the source tree. */
export function pageFeatures(webDir: string): Feature[] {
  const featuresDir = join(webDir, 'features');
  return readdirSync(featuresDir, { withFileTypes: true })
    .filter((d) => d.isDirectory())
    .map((d) => {
      const dir = join(featuresDir, d.name);
      const files = readdirSync(dir, { recursive: true, encoding: 'utf8' });
      const modules: SourceFile[] = files.filter((f) => f.endsWith('.ts')).map((f) => ({ path: join(dir, f), text: readFileSync(join(dir, f), 'utf8') }));
      const classes = new Set<string>();
      const roots = new Set<string>();
      const seen = new Set<string>();
      for (const module of modules) {
        for (const c of classesIn(module.text)) classes.add(c);
        for (const [, root] of module.text.matchAll(/element:\s*'([\w-]+)'/g)) roots.add(root as string);
        for (const [, root] of module.text.matchAll(/getElementById\('([\w-]+)'\)/g)) roots.add(root as string);
        // The shared helpers that write markup for the feature write its markup too.
        for (const [, spec] of module.text.matchAll(/from\s*['"](\.[^'"]+)['"]/g)) {
          const target = resolve(dirname(module.path), spec as string) + '.ts';
          if (!target.startsWith(join(webDir, 'ui')) || seen.has(target)) continue;
          seen.add(target);
          try {
            for (const c of classesIn(readFileSync(target, 'utf8'))) classes.add(c);
          } catch {
            // not a module of its own (an index or a folder): nothing to read
          }
        }
      }
      const sheets = files.filter((f) => f.endsWith('.css')).map((f) => ({ path: relative(webDir, join(dir, f)), css: readFileSync(join(dir, f), 'utf8') }));
      return { name: d.name, roots: [...roots], sheets, classes };
    });
}
