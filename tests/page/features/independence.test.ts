// Features talk over the page bus or through the service registry, never by importing each
// other: each folder under web/features imports only its own files and the shared page.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const featuresDir = join(process.cwd(), 'web', 'features');

/** The feature folder a module path lies in, or null outside web/features. */
function featureOf(path: string): string | null {
  const rel = relative(featuresDir, path);
  return rel.startsWith('..') ? null : (rel.split(/[\\/]/)[0] ?? null);
}

/** Every feature module's relative imports, resolved, that lead into another feature's folder. */
function crossImports(files: ReadonlyArray<{ path: string; text: string }>): string[] {
  const found: string[] = [];
  for (const { path, text } of files) {
    const own = featureOf(path);
    for (const [, spec] of text.matchAll(/(?:from|import)\s*\(?\s*['"](\.[^'"]+)['"]/g)) {
      const target = featureOf(resolve(dirname(path), spec as string));
      if (target !== null && target !== own) found.push(`${relative(featuresDir, path)} imports ${spec}`);
    }
  }
  return found;
}

function featureFiles(): Array<{ path: string; text: string }> {
  return readdirSync(featuresDir, { recursive: true, encoding: 'utf8' })
    .filter((name) => name.endsWith('.ts'))
    .map((name) => join(featuresDir, name))
    .map((path) => ({ path, text: readFileSync(path, 'utf8') }));
}

describe('feature independence', () => {
  it('no feature imports another feature', () => {
    expect(crossImports(featureFiles())).toEqual([]);
  });

  it('sees an import of another feature, also a type-only one, and lets shared and own imports be', () => {
    const at = (name: string) => join(featuresDir, name);
    expect(crossImports([
      { path: at('feed/feature.ts'), text: "import { createLiveFeed } from './live-feed';\nimport type { Feature } from '../../app/page-context';" },
      { path: at('feed/x.ts'), text: "import type { VisitorProfile } from '../profile/visitor-profile';" },
      { path: at('cards/y.ts'), text: "import { mainKeyAction } from \"../keyboard/keyboard\";" },
    ])).toEqual(['feed/x.ts imports ../profile/visitor-profile', 'cards/y.ts imports ../keyboard/keyboard']);
  });
});
