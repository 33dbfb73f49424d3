// The page's first script stays small: three.js and the stage load as a chunk of their own, so
// nothing the entry reaches through static imports may import them.
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const staticImport = /^\s*(?:import|export)\s+(?!type\b)(?:[^'"]*?\sfrom\s+)?['"]([^'"]+)['"]/gm;

/** Every module the entry reaches through static imports, with the chain that reaches it. */
function reached(entry: string): Map<string, string[]> {
  const chains = new Map<string, string[]>([[entry, [entry]]]);
  const queue = [entry];
  while (queue.length) {
    const file = queue.shift()!;
    for (const [, spec] of readFileSync(file, 'utf8').matchAll(staticImport)) {
      const chain = [...chains.get(file)!, spec!];
      if (!spec!.startsWith('.')) {
        chains.set(`package:${spec}`, chain);
        continue;
      }
      const base = resolve(dirname(file), spec!);
      const found = [base, `${base}.ts`, join(base, 'index.ts')].find((c) => c.endsWith('.ts') && existsSync(c));
      if (!found || chains.has(found)) continue;
      chains.set(found, [...chains.get(file)!, relative(process.cwd(), found)]);
      queue.push(found);
    }
  }
  return chains;
}

describe('the page’s first script', () => {
  const chains = reached(resolve('web/main.ts'));

  it('reaches the boot, the bridge and the panels', () => {
    for (const module of ['web/app/start-page.ts', 'web/bridge.ts', 'web/features/skeleton/feature.ts', 'web/features/feed/feature.ts']) {
      expect(chains.has(resolve(module))).toBe(true);
    }
  });

  it('reaches neither three.js nor the stage, which come as a chunk of their own', () => {
    const heavy = [...chains.entries()]
      .filter(([module]) => module === 'package:three' || module.startsWith('package:three/') || module === resolve('web/stage/core/stage.ts'))
      .map(([, chain]) => chain.join(' -> '));
    expect(heavy).toEqual([]);
  });
});
